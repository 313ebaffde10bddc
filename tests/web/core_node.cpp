// The backend-free logic as the page runs it, compiled by emscripten and run under Node: the
// integer conversions, the isolation of user text, and the web backend's own UTF-8 crossing.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "SysUtils.h"

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL: %s\n", what.c_str());
  }
}

struct Accepted {
  const char* text;
  int value;
};

const std::vector<Accepted> kAccepted = {
    {"0", 0},
    {"123", 123},
    {"-5", -5},
    {"+7", 7},
    {" 42", 42},
    {"   -8", -8},
    {"$1F", 31},
    {"x10", 16},
    {"X10", 16},
    {"0x10", 16},
    {"0XFF", 255},
    {"-$10", -16},
    {"-0x1A", -26},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"$7FFFFFFF", INT_MAX},
    {"-$80000000", INT_MIN},
    {"0000000042", 42},
};

const std::vector<const char*> kRejected = {
    "",    "   ", "5 ", "1 2", "\t5", "abc",        "12a",         "1.5",       "-",          "+",
    "--5", "- 5", "$",  "x",   "0x",  "2147483648", "-2147483649", "$80000000", "$100000000", "５",
};

}  // namespace

int main() {
  for (const Accepted& a : kAccepted) {
    bool ok = false;
    try {
      ok = StrToInt(a.text) == a.value;
    } catch (const EConvertError&) {
    }
    Check(ok, std::string("StrToInt(\"") + a.text + "\")");
  }
  for (const char* text : kRejected) {
    std::string message;
    try {
      StrToInt(text);
    } catch (const EConvertError& E) {
      message = E.what();
    }
    Check(message == std::string("'") + text + "' is not a valid integer value",
          std::string("StrToInt(\"") + text + "\") raises the conversion error");
  }
  for (const int v : {0, 1, -1, 463, INT_MAX, INT_MIN})
    Check(Utf8(IntToStr(v)) == std::to_string(v), "IntToStr(" + std::to_string(v) + ")");

  // Right-to-left text in an error message is isolated, so that it cannot reorder the rest.
  const String hebrew = FromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // shalom
  Check(BidiIsolate(hebrew) ==
            String(std::u16string(u"\u2068")) + hebrew + String(std::u16string(u"\u2069")),
        "BidiIsolate");
  Check(BidiIsolate("463") == String("463"), "BidiIsolate leaves plain text alone");
  try {
    StrToInt(hebrew);
  } catch (const EConvertError& E) {
    Check(E.Message == "'" + String(std::u16string(u"\u2068")) + hebrew +
                           String(std::u16string(u"\u2069")) + "' is not a valid integer value",
          "the conversion error isolates the text");
  }

  // UTF-8 both ways, with the Slovak letters, a character beyond 16 bits and broken input.
  for (const char* text : {"Nájdi minimum", "NAPLŇ", "čšťžýáíéúäôň", "\xF0\x9F\x98\x80", ""})
    Check(Utf8(FromUtf8(text)) == text, std::string("UTF-8 round trip of \"") + text + "\"");
  Check(FromUtf8("a\xFF"
                 "b") == String(std::u16string(u"a\uFFFDb")),
        "a broken byte becomes U+FFFD");
  Check(Utf8(String(std::u16string(1, char16_t(0xD800)))) == "\xEF\xBF\xBD",
        "a lone surrogate becomes U+FFFD");
  Check(String("abcdef").mid(2) == String("cdef") && String("abc").mid(5).isEmpty(), "mid");

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
