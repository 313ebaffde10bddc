#pragma once

// Text, errors, conversions and the clock of the web backend. Text is UTF-16, as the core's rules
// and the page's own strings are; it crosses to the page as UTF-8.

#include <cstdint>
#include <exception>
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

// The base of every error a handler may raise; the application object reports it.
class Exception : public std::exception {
 public:
  explicit Exception(String message) : Message(std::move(message)), utf8_(Utf8(Message)) {}
  const char* what() const noexcept override { return utf8_.c_str(); }

  const String Message;

 private:
  std::string utf8_;
};

class EConvertError : public Exception {
  using Exception::Exception;
};

class EStringListError : public Exception {
  using Exception::Exception;
};

// The number of UTF-16 units in S.
int Length(const String& S);
// Count units of S from the Index-th (counted from 1); as many as there are.
String Copy(const String& S, int Index, int Count);
// S without its leading blanks and control characters.
String TrimLeft(const String& S);

// Signed 32-bit: leading blanks, an optional sign, then decimal digits or a hexadecimal
// number introduced by "$", "x" or "0x". Anything else raises EConvertError.
int StrToInt(const String& S);
String IntToStr(int Value);
// The text with every letter of the Latin alphabets in upper case.
String UpperCase(const String& S);

// Text from the user, made safe to embed in a text of the program's own (core::BidiIsolate).
String BidiIsolate(const String& Text);

// Milliseconds since an arbitrary start, 32 bits, wrapping.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t Milliseconds);
