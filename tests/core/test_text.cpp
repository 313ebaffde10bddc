// The integer conversions every list entry goes through and the text functions the window's code
// uses in place of a toolkit's string methods, over the backend's own String.
#include <climits>
#include <string>
#include <vector>

#include "Check.h"
#include "SysUtils.h"

using suite::Check;
using suite::Raised;

namespace {

struct Accepted {
  const char* name;
  const char* text;
  int value;
};

// The sign stands before the prefix, and x alone is a prefix like $ and 0x, so "-x1a" is minus 26.
// The magnitude of the smallest value, 2147483648, does not fit a positive int, yet "-2147483648"
// and "-$80000000" must be accepted.
const std::vector<Accepted> kAccepted = {
    {"zero", "0", 0},
    {"decimal", "123", 123},
    {"minus", "-5", -5},
    {"plus", "+7", 7},
    {"minus zero", "-0", 0},
    {"one leading blank", " 42", 42},
    {"many leading blanks", "      42", 42},
    {"blanks then sign", "   -8", -8},
    {"blank then plus", " +9", 9},
    {"leading zeros", "0000000000000000000000000000042", 42},
    {"leading zeros at the limit", "-000000000000002147483648", INT_MIN},
    {"dollar upper", "$1F", 31},
    {"dollar lower", "$1f", 31},
    {"dollar all letters", "$ABCDEF", 0xABCDEF},
    {"dollar mixed case", "$aBcDeF", 0xABCDEF},
    {"x lower", "x10", 16},
    {"x upper", "X10", 16},
    {"x lower digits", "xff", 255},
    {"0x", "0x10", 16},
    {"0X", "0X10", 16},
    {"0x upper digits", "0xFF", 255},
    {"0X upper digits", "0XFF", 255},
    {"blank then 0x", " 0x10", 16},
    {"minus dollar", "-$10", -16},
    {"plus dollar", "+$10", 16},
    {"minus x", "-x1a", -26},
    {"minus 0x", "-0x1A", -26},
    {"blanks minus 0X", "  -0Xff", -255},
    {"hex leading zeros", "$00000000000000FF", 255},
    {"0x0", "0x0", 0},
    {"largest", "2147483647", INT_MAX},
    {"smallest", "-2147483648", INT_MIN},
    {"largest hex", "$7FFFFFFF", INT_MAX},
    {"smallest hex", "-$80000000", INT_MIN},
    {"smallest 0x", "-0x80000000", INT_MIN},
};

struct Rejected {
  const char* name;
  const char* text;
  // Whether the error quotes it inside an isolate: it holds right-to-left text.
  bool isolated;
};

const std::vector<Rejected> kRejected = {
    {"empty", "", false},
    {"only blanks", "   ", false},
    {"trailing blank", "5 ", false},
    {"blank inside", "1 2", false},
    {"leading tab", "\t5", false},
    {"leading no-break space", "\u00A05", false},
    {"leading newline", "\n5", false},
    {"letters", "abc", false},
    {"letters after digits", "12a", false},
    {"letters kept with blanks", "  abc", false},
    {"decimal point", "1.5", false},
    {"exponent", "1e3", false},
    {"comma", "1,000", false},
    {"lone minus", "-", false},
    {"lone plus", "+", false},
    {"two signs", "--5", false},
    {"plus minus", "+-5", false},
    {"blank after sign", "- 5", false},
    {"lone dollar", "$", false},
    {"lone x", "x", false},
    {"lone 0x", "0x", false},
    {"minus lone dollar", "-$", false},
    {"sign after dollar", "$-5", false},
    {"two dollars", "$$1", false},
    {"dollar then 0x", "$0x10", false},
    {"hex digit g", "$1g", false},
    {"hex letters without prefix", "FF", false},
    {"0x with blank", "0x 10", false},
    {"double zero x", "00x10", false},
    {"h suffix", "10h", false},
    {"just above largest", "2147483648", false},
    {"just below smallest", "-2147483649", false},
    {"hex just above largest", "$80000000", false},
    {"hex all ones", "$FFFFFFFF", false},
    {"0x all ones", "0xFFFFFFFF", false},
    {"hex just below smallest", "-$80000001", false},
    {"hex past 32 bits", "$100000000", false},
    {"many digits", "99999999999999999999999999", false},
    {"many negative digits", "-99999999999999999999999999", false},
    {"many hex digits", "$123456789ABCDEF0123", false},
    {"wraps to a small 64-bit value", "18446744073709551617", false},
    {"arabic-indic digits", "\u0661\u0662", true},
    {"fullwidth digits", "\uFF11\uFF12", false},
    {"fullwidth five", "\uFF15", false},
    {"superscript two", "\u00B2", false},
    {"fullwidth hex digit", "$\uFF21", false},
    {"devanagari after digit", "1\u0967", false},
    {"fullwidth minus", "\uFF0D5", false},
    {"hebrew", "\u05E9\u05DC\u05D5\u05DD", true},
};

// U+2068 opens an isolate whose direction follows its first strong character, and U+2069 closes
// it.
const char kFsi[] = "\u2068";
const char kPdi[] = "\u2069";

}  // namespace

SUITE_CASE(StrToIntAccepts) {
  for (const Accepted& a : kAccepted) {
    // Some rows expect 0, which is also what stays here when StrToInt raises, so the check needs
    // the error text as well as the value.
    int value = 0;
    const std::string error = Raised<EConvertError>([&] { value = StrToInt(a.text); });
    Check(error == "(nothing raised)" && value == a.value, a.name);
  }
}

SUITE_CASE(StrToIntRejects) {
  for (const Rejected& r : kRejected) {
    // The isolate goes inside the quotation marks, around the user's text alone, so the rest of
    // the message keeps its order.
    const std::string quoted = r.isolated ? std::string(kFsi) + r.text + kPdi : std::string(r.text);
    const std::string expected = "'" + quoted + "' is not a valid integer value";
    // Stays empty if StrToInt accepts the text. The comparison at the end then fails, because the
    // expected message holds at least the quotation marks and the fixed words.
    std::string message;
    try {
      StrToInt(r.text);
    } catch (const EConvertError& e) {
      message = Utf8(e.Message);
      // A caller that knows only std::exception reads what(), so it must carry the same UTF-8 text
      // as Message.
      Check(std::string(e.what()) == message, std::string(r.name) + ": what() is the message");
    }
    Check(message == expected, std::string(r.name) + ": " + message);
  }
}

// The error is the layer's base error, so the default report can show any of them.
SUITE_CASE(ConversionErrorIsAnException) {
  Check(Raised<Exception>([] { StrToInt("abc"); }) == "'abc' is not a valid integer value",
        "an Exception");
  // The hooks of Dispatch receive a std::exception, so the message has to survive being caught as
  // that type. An empty input leaves two quotation marks with nothing between them.
  Check(Raised<std::exception>([] { StrToInt(""); }) == "'' is not a valid integer value",
        "a std::exception");
}

SUITE_CASE(IntToStrBothWays) {
  // INT_MIN has no positive counterpart in an int, so a conversion that negates first and then
  // writes digits would overflow on it.
  for (const int v : {0, 463, -1, -305, INT_MAX, INT_MIN}) {
    Check(Utf8(IntToStr(v)) == std::to_string(v), "IntToStr(" + std::to_string(v) + ")");
    Check(StrToInt(IntToStr(v)) == v, "back from " + std::to_string(v));
  }
}

SUITE_CASE(StringFunctions) {
  struct Row {
    const char* name;
    const char* text;
    int length;  // in UTF-16 units
    int index;   // Copy's, counted from 1
    int count;
    const char* copied;
    const char* trimmed;  // TrimLeft
  };
  // Copy clips the range to the text. An index of 0 is raised to 1 without shortening the count,
  // so 2 units of "abc" give "ab". With index 2 and a count of INT_MAX, a plain sum of the two
  // would overflow. In the last row a blank and a surrogate pair make three units, so copying that
  // one character takes a count of 2.
  for (const Row& r : std::vector<Row>{
           {"empty", "", 0, 1, 5, "", ""},
           {"middle", "abcdef", 6, 2, 3, "bcd", "abcdef"},
           {"to the end and past it", "abcdef", 6, 4, 100, "def", "abcdef"},
           {"from before the start", "abc", 3, 0, 2, "ab", "abc"},
           {"from past the end", "abc", 3, 4, 1, "", "abc"},
           {"no count", "abc", 3, 1, 0, "", "abc"},
           {"negative count", "abc", 3, 1, -1, "", "abc"},
           {"largest count", "abc", 3, 2, INT_MAX, "bc", "abc"},
           {"from the last", "abc", 3, 3, 9, "c", "abc"},
           {"listing line's blanks", "    if x", 8, 5, 2, "if", "if x"},
           {"tab and line break", "\t\n x ", 5, 1, 2, "\t\n", "x "},
           {"only blanks", "   ", 3, 1, 3, "   ", ""},
           // A no-break space is a character, not a blank.
           {"no-break space", "\u00A0x", 2, 1, 1, "\u00A0", "\u00A0x"},
           {"Slovak letters", "čšť", 3, 2, 1, "š", "čšť"},
           {"beyond the first plane", " \U0001F600", 3, 2, 2, "\U0001F600", "\U0001F600"},
       }) {
    // The length is not that of the literal in bytes: "čšť" takes six bytes in UTF-8 but has a
    // length of 3.
    Check(Length(r.text) == r.length, std::string(r.name) + ": Length");
    Check(Utf8(Copy(r.text, r.index, r.count)) == r.copied, std::string(r.name) + ": Copy");
    // The end of the text is left alone: "\t\n x " loses its first three characters and keeps the
    // last blank.
    Check(Utf8(TrimLeft(r.text)) == r.trimmed, std::string(r.name) + ": TrimLeft");
  }
}

// Upper case as the toolkit has it, in every script: the narration's sentences begin with the
// entry's place in capitals ("Druhé číslo …"), whatever language the words are in.
SUITE_CASE(UpperCaseOfEveryScript) {
  // The result can be longer than the text: the three characters of "ß ﬁ" become the five of "SS
  // FI", so capitals cannot be written over the letters one for one. The titlecase ǅ also has to
  // change, to Ǆ.
  for (const auto& [text, upper] : std::vector<std::pair<const char*, const char*>>{
           {"prvé", "PRVÉ"},
           {"ďalšie ľ ŕ ô", "ĎALŠIE Ľ Ŕ Ô"},
           {"σ я ά", "Σ Я Ά"},
           {"ǉ ǅ", "Ǉ Ǆ"},
           {"ß ﬁ", "SS FI"},  // letters that become two
           {"123 x-y", "123 X-Y"},
           {"\U0001D41A", "\U0001D41A"},  // a letter with no capital of its own
       })
    Check(Utf8(UpperCase(text)) == upper, std::string("UpperCase(\"") + text + "\")");
}

// Right-to-left text in a text of the program's own is isolated, so that it cannot reorder the
// rest; other text is left alone.
SUITE_CASE(BidiIsolateUserText) {
  const char* hebrew = "\u05E9\u05DC\u05D5\u05DD";  // shalom
  // The marks enclose the whole text, the same pair that the conversion error puts around
  // right-to-left input.
  Check(Utf8(BidiIsolate(hebrew)) == std::string(kFsi) + hebrew + kPdi, "right-to-left");
  // Text without right-to-left letters must come back unchanged, since added marks would count in
  // its Length and break comparisons.
  Check(Utf8(BidiIsolate("463")) == "463", "plain text alone");
}
