// The page's own text crossing, UTF-8 both ways, and its String (the web backend only).
#include <string>

#include "Check.h"
#include "SysUtils.h"

using suite::Check;

SUITE_CASE(Utf8BothWays) {
  // The Slovak letters, a character beyond 16 bits and broken input.
  for (const char* text : {"Nájdi minimum", "NAPLŇ", "čšťžýáíéúäôň", "\xF0\x9F\x98\x80", ""})
    Check(Utf8(FromUtf8(text)) == text, std::string("UTF-8 round trip of \"") + text + "\"");
  Check(FromUtf8("a\xFF"
                 "b") == String(std::u16string(u"a\uFFFDb")),
        "a broken byte becomes U+FFFD");
  Check(Utf8(String(std::u16string(1, char16_t(0xD800)))) == "\xEF\xBF\xBD",
        "a lone surrogate becomes U+FFFD");
}

SUITE_CASE(StringMid) {
  Check(String("abcdef").mid(2) == String("cdef") && String("abc").mid(5).isEmpty(), "mid");
}
