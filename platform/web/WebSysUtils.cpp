// Text, conversions and the clock of the web backend.
#include <cstdint>

#include "Errors.h"
#include "SysUtils.h"
#include "Text.h"
#include "Web.h"

// A null pointer becomes the empty text, because building a string_view from null is undefined.
String::String(const char* Utf8) : String(FromUtf8(Utf8 ? Utf8 : "")) {}

// A Position at or past the end gives an empty text, where substr would throw beyond the end. A
// negative Length means the rest, and one that is too long is clipped by substr. Position must not
// be negative.
String String::mid(int Position, int Length) const {
  if (Position >= size())
    return {};
  return String(s_.substr(static_cast<size_t>(Position),
                          Length < 0 ? std::u16string::npos : static_cast<size_t>(Length)));
}

std::string Utf8(const String& S) {
  const std::u16string& u = S.units();
  std::string out;
  out.reserve(u.size());
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    // Joins a surrogate pair into one code point, and ++i consumes the low half so that the loop
    // does not meet it again: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
    // below as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

String FromUtf8(std::string_view Utf8) {
  std::u16string out;
  out.reserve(Utf8.size());
  for (size_t i = 0; i < Utf8.size();) {
    const auto b = static_cast<unsigned char>(Utf8[i]);
    // The lead byte's high bits tell the sequence's length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const int length = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool valid = length > 0 && i + length <= Utf8.size();
    // Each continuation byte adds six bits: E2 82 AC starts with 2, then becomes 0x82, then
    // 0x20AC.
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(Utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Steps over one byte only, so decoding picks up again at the next lead byte. E2 82 at the end
    // of the text gives two U+FFFD, one for each byte.
    if (!valid) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    i += length;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return String(std::move(out));
}

int Length(const String& S) {
  return core::Length(S.view());
}

String Copy(const String& S, int Index, int Count) {
  return String(core::Copy(S.view(), Index, Count));
}

String TrimLeft(const String& S) {
  return String(core::TrimLeft(S.view()));
}

int StrToInt(const String& S) {
  return core::StrToInt(S.view());
}

// Turns the core's error kinds into this backend's exception classes. General leaves the switch
// for the throw at the end, so no path returns to the caller.
void core::Raise(ErrorKind Kind, const std::u16string& Message) {
  switch (Kind) {
    case ErrorKind::StringList:
      throw EStringListError(Message);
    case ErrorKind::Convert:
      throw EConvertError(Message);
    case ErrorKind::General:
      break;
  }
  throw Exception(Message);
}

String IntToStr(int Value) {
  return String(core::DecimalText(Value));
}

// The browser's own upper case: like Qt's, it knows every script and the letters that become two
// ("ß" is "SS").
String UpperCase(const String& S) {
  // The length comes back separately because upper case can be longer than the text passed in.
  int length = 0;
  char16_t* units = mm_upper(S.units().data(), static_cast<int>(S.units().size()), &length);
  return web::TakeText(units, length);
}

String BidiIsolate(const String& Text) {
  return String(core::BidiIsolate(Text.view()));
}

// Goes through 64 bits because converting a double too large for 32 bits is undefined. The count
// therefore wraps to 0 after 2^32 ms, about 49.7 days; an unsigned difference of two counts stays
// right across one wrap.
std::uint32_t GetTickCount() {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(mm_now()));
}

void Sleep(std::uint32_t Milliseconds) {
  // A browser's timers wait at least 4 ms once nested; giving up the processor once through a
  // message channel is the page's shortest sleep, and what a sleep of 1 ms is for: letting the
  // browser draw and take input.
  if (Milliseconds <= 1)
    mm_yield();
  else
    mm_sleep(static_cast<int>(Milliseconds));
}
