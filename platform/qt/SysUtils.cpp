#include "SysUtils.h"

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

int StrToInt(const String& S) {
  if (const std::optional<std::int32_t> value = core::ParseInt32(View(S)))
    return *value;
  throw EConvertError("'" + BidiIsolate(S) + "' is not a valid integer value");
}

String IntToStr(int Value) {
  return FromCore(core::DecimalText(Value));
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
