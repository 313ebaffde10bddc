#pragma once

#include <QString>

#include <cstdint>
#include <exception>

using String = QString;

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

// Signed 32-bit: leading blanks, an optional sign, then decimal digits or a hexadecimal
// number introduced by "$", "x" or "0x". Anything else raises EConvertError.
int StrToInt(const String& S);
String IntToStr(int Value);

// Milliseconds since an arbitrary start, 32 bits, wrapping.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t Milliseconds);
