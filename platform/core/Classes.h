#pragma once

#include <cstdint>
#include <functional>

// The layer's own small types, the same for every backend.

// The base of every control and of the timer: what a handler gets as its Sender.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// The keys and mouse buttons held down during an input event.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle };
class TShiftState {
 public:
  TShiftState() = default;
  TShiftState& operator<<(TShiftStateItem Item) {
    bits_ |= 1u << Item;
    return *this;
  }
  bool Contains(TShiftStateItem Item) const { return (bits_ & (1u << Item)) != 0; }
  bool operator==(const TShiftState& Other) const { return bits_ == Other.bits_; }
  bool operator!=(const TShiftState& Other) const { return bits_ != Other.bits_; }

 private:
  unsigned bits_ = 0;
};

// A key as OnKeyDown reports it.
using Word = std::uint16_t;
constexpr Word VK_RETURN = 0x0D;  // Return, or Enter on the keypad
// The function keys, F1 to F24 in a row.
constexpr Word VK_F1 = 0x70, VK_F2 = 0x71, VK_F8 = 0x77, VK_F24 = 0x87;

// Where a label's text lies in its box: across, and from top to bottom.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// What a control runs when the user acts on it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

// What closing a form comes to: OnClose may keep it (caNone) or let it go (caHide; the main form's
// going ends the program).
enum TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// What a message box answers.
enum { IDOK = 1 };
