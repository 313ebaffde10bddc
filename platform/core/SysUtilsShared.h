#pragma once

// The part of SysUtils.h that is the same for every backend: its errors and the declarations of
// its functions, over the backend's own text. Each backend's SysUtils.h includes it once it has
// declared `String` and `std::string Utf8(const String&)`.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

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

// Text from the user, made safe to embed in a text of the program's own (core::BidiIsolate).
String BidiIsolate(const String& Text);

// Milliseconds since an arbitrary start, 32 bits, wrapping.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t Milliseconds);
