#include "SysUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Text.h"

namespace {

std::u16string_view View(const String& S) {
  return {reinterpret_cast<const char16_t*>(S.utf16()), static_cast<std::size_t>(S.size())};
}

// Every unit as it is: fromUtf16 would take a leading U+FEFF for a byte order mark and drop it.
String FromCore(const std::u16string& S) {
  return String(reinterpret_cast<const QChar*>(S.data()), static_cast<qsizetype>(S.size()));
}

}  // namespace

int Length(const String& S) {
  return static_cast<int>(S.size());
}

String Copy(const String& S, int Index, int Count) {
  if (Count <= 0 || Index > Length(S))
    return {};
  const int from = std::max(Index, 1) - 1;
  return S.mid(from, std::min(Count, Length(S) - from));
}

String TrimLeft(const String& S) {
  qsizetype i = 0;
  while (i < S.size() && S[i] <= u' ')
    ++i;
  return S.mid(i);
}

int StrToInt(const String& S) {
  if (const std::optional<std::int32_t> value = core::ParseInt32(View(S)))
    return *value;
  throw EConvertError("'" + BidiIsolate(S) + "' is not a valid integer value");
}

String IntToStr(int Value) {
  return FromCore(core::DecimalText(Value));
}

String UpperCase(const String& S) {
  return S.toUpper();
}

String BidiIsolate(const String& Text) {
  return FromCore(core::BidiIsolate(View(Text)));
}

std::uint32_t GetTickCount() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

void Sleep(std::uint32_t Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
