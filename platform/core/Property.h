#pragma once

#include <functional>
#include <utility>

// A named property that reads and writes through its owner, so that code can say
// `Button1->Enabled = false` and `if (Timer1->Enabled)`.
template <typename T>
class Property {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Property(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  // One that only forwards to a getter and a setter of `Owner`, which may be a base class's; an
  // overloaded setter is picked with a cast.
  template <class Owner, class GetterClass, class Result, class SetterClass, class Argument>
  Property(Owner* owner, Result (GetterClass::*read)() const, void (SetterClass::*write)(Argument))
      : get_([owner, read] { return T((owner->*read)()); }),
        set_([owner, write](const T& value) { (owner->*write)(value); }) {}
  Property(const Property&) = delete;

  Property& operator=(const T& value) {
    set_(value);
    return *this;
  }
  // `a->Caption = b->Caption` copies the value, not the binding.
  Property& operator=(const Property& other) { return *this = other.get(); }

  operator T() const { return get_(); }
  T get() const { return get_(); }

 private:
  Getter get_;
  Setter set_;
};
