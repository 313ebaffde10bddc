// The backend-free logic as the page runs it, compiled by emscripten and run under Node: the
// boundary at which handlers run, the integer conversions, the isolation of user text, the text
// functions, a tooltip's text, the text colour on a plain colour, the narrator's pacing, and the
// web backend's own UTF-8 crossing.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "Colors.h"
#include "Dispatch.h"
#include "SpeechPacer.h"
#include "SysUtils.h"
#include "Text.h"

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

// The narrator's pacing, step by step on a clock of its own: each step says a text (or only lets
// time pass), and the texts told by then follow.
enum class Act { Say, SayLast, SayNow, Focus, Wait };
struct PaceStep {
  Act act;
  const char16_t* text;  // or, for Wait, ""
  double ms;             // the time that passes after it
  std::vector<std::u16string> told;
};

// A second per text, nothing per character.
const std::vector<PaceStep> kPacing = {
    {Act::Say, u"a", 0, {u"a"}},  // nothing told before: at once
    {Act::Say, u"b", 0, {u"a"}},
    {Act::Say, u"c", 999, {u"a"}},  // c takes b's place; a is still being spoken
    {Act::Wait, u"", 1, {u"a", u"c"}},
    {Act::SayLast, u"end", 0, {u"a", u"c"}},
    {Act::Say, u"d", 0, {u"a", u"c", u"end"}},  // a new sequence: the end before it first
    {Act::Say, u"e", 1000, {u"a", u"c", u"end", u"e"}},
    {Act::Say, u"f", 10, {u"a", u"c", u"end", u"e"}},
    {Act::SayNow, u"key", 0, {u"a", u"c", u"end", u"e", u"key"}},  // f is overtaken
    {Act::Wait, u"", 2000, {u"a", u"c", u"end", u"e", u"key"}},
    {Act::Say, u"g", 10, {u"a", u"c", u"end", u"e", u"key", u"g"}},
    {Act::SayLast, u"result", 10, {u"a", u"c", u"end", u"e", u"key", u"g"}},
    {Act::SayNow, u"key2", 0, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2"}},
    {Act::Wait, u"", 999, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2"}},  // the end follows
    {Act::Wait, u"", 1, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result"}},
    {Act::Wait, u"", 2000, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result"}},
    // An end with nothing before it still waits for the timer: the focus moved by the same handler
    // is named first.
    {Act::SayLast, u"end2", 0, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result"}},
    {Act::Focus, u"", 999, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result"}},
    {Act::Wait, u"", 1, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result", u"end2"}},
    // The flow does not wait for a focus move.
    {Act::Wait, u"", 2000, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result", u"end2"}},
    {Act::Focus, u"", 500, {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result", u"end2"}},
    {Act::Say,
     u"h",
     0,
     {u"a", u"c", u"end", u"e", u"key", u"g", u"key2", u"result", u"end2", u"h"}},
};

void CheckPacing() {
  double now = 0, due = -1;
  std::vector<std::u16string> told;
  core::SpeechPacer::Outlet::FocusMove focus;
  core::SpeechPacer pacer({[&](const std::u16string& t) { told.push_back(t); }, [&] { return now; },
                           [&](double ms) { due = now + ms; }, [&] { due = -1; },
                           [&] { return focus; }});
  Check(pacer.SpeakingMs(u"Minimum je: 3") == 700 + 60 * 13, "the speaking time of a text");
  pacer.SetSpeechRate(1000, 0);
  int n = 0;
  for (const PaceStep& step : kPacing) {
    switch (step.act) {
      case Act::Say:
        pacer.Say(step.text);
        break;
      case Act::SayLast:
        pacer.SayLast(step.text);
        break;
      case Act::SayNow:
        pacer.SayNow(step.text);
        break;
      case Act::Focus:
        focus = {now, 12};
        break;
      case Act::Wait:
        break;
    }
    // The timer fires only as time passes, never inside the step that started it.
    now += step.ms;
    if (step.ms > 0 && due >= 0 && now >= due)
      pacer.TimerFired();
    Check(told == step.told, "pacing step " + std::to_string(++n));
  }
  Check(pacer.Told() == u"h", "the text told last");
}

// An error a handler raises stops at Dispatch and is reported through the hooks, however deep
// the handler ran, and the program goes on. Dispatch is compiled apart from this file, so this
// fails (the process ends) where the core is built without exceptions.
void CheckDispatch() {
  std::vector<std::string> reported;
  int outermost = 0;
  InstallDispatchHooks(
      {[&](const std::exception& E) { reported.push_back(E.what()); }, [&] { ++outermost; }});
  Dispatch([] { StrToInt("x1y"); });
  Check(
      reported == std::vector<std::string>{"'x1y' is not a valid integer value"} && outermost == 1,
      "a handler's error is reported");
  int depthInside = 0;
  bool wentOn = false;
  Dispatch([&] {
    Dispatch([&] {
      depthInside = HandlerDepth();
      throw 7;  // not an exception of the library's
    });
    wentOn = true;
  });
  Check(depthInside == 2 && wentOn && HandlerDepth() == 0 && outermost == 2,
        "a nested handler's error stops at its own boundary");
  Check(reported.size() == 2 && reported[1] == "Unknown error", "an unknown error is reported");
  InstallDispatchHooks({});
}

}  // namespace

int main() {
  CheckDispatch();
  CheckPacing();

  // The text functions, counted from 1 as the window's code counts.
  Check(Length(String("čšť")) == 3 && Copy("abcdef", 2, 3) == String("bcd") &&
            Copy("abc", 0, 2) == String("ab") && Copy("abc", 3, 9) == String("c") &&
            Copy("abc", 4, 1).isEmpty() && Copy("abc", 1, 0).isEmpty(),
        "Length and Copy");
  Check(TrimLeft(String(std::u16string(u" \t\n x "))) == String("x ") && TrimLeft("").isEmpty(),
        "TrimLeft");

  // A tooltip's text: whole while short, wrapped where the measure says, a huge one in part and
  // never between the halves of a character.
  {
    const core::ToolTip whole = core::OverflowToolTip(u"<b>x</b>");
    Check(whole.Lines == std::vector<std::u16string>{u"<b>x</b>"} && whole.Note.empty(),
          "a short tooltip is the text");
    const auto tenPixels = [](std::u16string_view l) { return static_cast<int>(l.size()) * 10; };
    const core::ToolTip wrapped = core::OverflowToolTip(u"abcdefg", tenPixels, 30);
    Check(wrapped.Lines == std::vector<std::u16string>{u"abc", u"def", u"g"}, "lines by width");
    // No more lines than the room holds: the rest goes, and the note says how long the whole is.
    const core::ToolTip fits = core::OverflowToolTip(u"abcdef", tenPixels, 30, 2);
    Check(fits.Lines == std::vector<std::u16string>{u"abc", u"def"} && fits.Note.empty(),
          "a tooltip that fills its lines is whole");
    const core::ToolTip tall = core::OverflowToolTip(u"abcdefg", tenPixels, 30, 2);
    Check(tall.Lines == std::vector<std::u16string>{u"abc", u"def"} &&
              tall.Note == u"[\u2026] (7 characters in all)",
          "a tooltip cut to its lines");
    const core::ToolTip huge = core::OverflowToolTip(std::u16string(1500, u'9'));
    Check(huge.Lines == std::vector<std::u16string>{std::u16string(1000, u'9')} &&
              huge.Note == u"[\u2026] (1500 characters in all)",
          "a huge tooltip's beginning and length");
    const std::u16string split = std::u16string(999, u'a') + u"\U0001F600" + u"b";
    const core::ToolTip pair = core::OverflowToolTip(split);
    Check(pair.Lines == std::vector<std::u16string>{std::u16string(999, u'a')} &&
              pair.Note == u"[\u2026] (1002 characters in all)",
          "a tooltip cut before a character, not inside it");
  }

  // Black or white text on a plain colour, whichever stands out more: dark on the red line.
  Check(core::BlackTextOn(0xFF0000) && core::BlackTextOn(0xFFFFFF) && !core::BlackTextOn(0) &&
            core::BlackTextOn(0xFFFF00) && !core::BlackTextOn(0x0000FF) &&
            !core::IsSystemColor(clRed) && core::IsSystemColor(clBtnFace),
        "the text colour on a plain colour");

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
