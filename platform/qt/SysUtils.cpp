/*
 * Lets QString use the core's text rules: a view of the caller's string goes in, and a text result
 * is copied out into a new QString. core::Raise is the way back for errors, turning an error kind
 * into an exception class of this layer. Case conversion and UTF-8 are left to Qt, the clock and
 * the pause to the standard library.
 */
#include "SysUtils.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "Errors.h"
#include "Text.h"

std::string Utf8(const String& S) {
  return S.toStdString();
}

// The view borrows the buffer of S, so it is good only while S lives unchanged.
std::u16string_view CoreText(const String& S) {
  return {reinterpret_cast<const char16_t*>(S.utf16()), static_cast<std::size_t>(S.size())};
}

String FromCore(std::u16string_view S) {
  // Every unit as it is: fromUtf16 would take a leading U+FEFF for a byte order mark and drop it.
  return String(reinterpret_cast<const QChar*>(S.data()), static_cast<qsizetype>(S.size()));
}

int Length(const String& S) {
  return core::Length(CoreText(S));
}

String Copy(const String& S, int Index, int Count) {
  return FromCore(core::Copy(CoreText(S), Index, Count));
}

String TrimLeft(const String& S) {
  return FromCore(core::TrimLeft(CoreText(S)));
}

int StrToInt(const String& S) {
  return core::StrToInt(CoreText(S));
}

void core::Raise(ErrorKind Kind, const std::u16string& Message) {
  switch (Kind) {
    case ErrorKind::StringList:
      throw EStringListError(FromCore(Message));
    case ErrorKind::Convert:
      throw EConvertError(FromCore(Message));
    case ErrorKind::General:
      // Leaves the switch for the plain Exception below, so the function never returns.
      break;
  }
  throw Exception(FromCore(Message));
}

String IntToStr(int Value) {
  return FromCore(core::DecimalText(Value));
}

String UpperCase(const String& S) {
  return S.toUpper();
}

String BidiIsolate(const String& Text) {
  return FromCore(core::BidiIsolate(CoreText(Text)));
}

std::uint32_t GetTickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits: the count wraps to 0 after 4294967295 ms, about 49.7 days.
  return static_cast<std::uint32_t>(ms);
}

void Sleep(std::uint32_t Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
