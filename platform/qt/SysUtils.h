#pragma once

#include <QString>

#include <cstdint>
#include <exception>

using String = QString;
using Word = std::uint16_t;

// The base of every error a handler may raise; the application object reports it.
class Exception : public std::exception {
 public:
  explicit Exception(String message) : Message(std::move(message)), utf8_(Message.toUtf8()) {}
  const char* what() const noexcept override { return utf8_.constData(); }

  const String Message;

 private:
  QByteArray utf8_;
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
// The text with every letter in upper case.
String UpperCase(const String& S);

// Text from the user, made safe to embed in a text of the program's own: when it holds anything
// that could reorder what surrounds it (right-to-left letters, directional marks or embeddings),
// it comes back inside a first-strong isolate, with any isolate it left open closed first (and
// any closer it holds without an opener given one), so it keeps its own direction and leaves the
// surrounding text's alone. Each paragraph of it is isolated on its own. Other text comes back
// as is.
String BidiIsolate(const String& Text);

// Milliseconds since an arbitrary start, 32 bits, wrapping.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t Milliseconds);
