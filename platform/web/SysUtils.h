#pragma once

// Text, errors, conversions and the clock of the web backend. Text is UTF-16, as the core's rules
// and the page's own strings are; it crosses to the page as UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

class String {
 public:
  String() = default;
  String(const char* Utf8);  // NOLINT: texts in the code are written as they read
  String(std::u16string Units) : s_(std::move(Units)) {}
  String(std::u16string_view Units) : s_(Units) {}

  bool isEmpty() const { return s_.empty(); }
  int size() const { return static_cast<int>(s_.size()); }
  char16_t operator[](int i) const { return s_[static_cast<size_t>(i)]; }
  // From unit `Position` to the end, or `Length` units of it.
  String mid(int Position, int Length = -1) const;
  const std::u16string& units() const { return s_; }
  std::u16string_view view() const { return s_; }

  String& operator+=(const String& o) {
    s_ += o.s_;
    return *this;
  }
  friend String operator+(String a, const String& b) { return a += b; }
  friend String operator+(String a, const char* b) { return a += String(b); }
  friend String operator+(const char* a, const String& b) { return String(a) += b; }
  friend bool operator==(const String& a, const String& b) { return a.s_ == b.s_; }
  friend bool operator!=(const String& a, const String& b) { return a.s_ != b.s_; }
  friend bool operator<(const String& a, const String& b) { return a.s_ < b.s_; }

 private:
  std::u16string s_;
};

std::string Utf8(const String& S);
String FromUtf8(std::string_view Utf8);

#include "SysUtilsShared.h"

// The text with every letter of the Latin alphabets in upper case.
String UpperCase(const String& S);
