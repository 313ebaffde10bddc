// The rules beneath the controls that need no text of a backend: the narrator's pacing, a
// tooltip's text and the text colour on a plain colour.
#include <string>
#include <vector>

#include "Check.h"
#include "Colors.h"
#include "SpeechPacer.h"
#include "Text.h"

using suite::Check;

namespace {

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

}  // namespace

SUITE_CASE(NarratorPacing) {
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

// A tooltip's text: whole while short, wrapped where the measure says, a huge one in part and
// never between the halves of a character.
SUITE_CASE(ToolTipText) {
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
SUITE_CASE(TextColourOnAPlainColour) {
  Check(core::BlackTextOn(0xFF0000) && core::BlackTextOn(0xFFFFFF) && !core::BlackTextOn(0) &&
            core::BlackTextOn(0xFFFF00) && !core::BlackTextOn(0x0000FF),
        "black or white");
  Check(!core::IsSystemColor(clRed) && core::IsSystemColor(clBtnFace), "system colours");
}
