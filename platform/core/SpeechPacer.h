#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// When a narrator tells a screen reader its texts. A screen reader queues what it is told and
// speaks it at the pace of speech, which a walkthrough easily outruns. So a text of the flow (Say)
// waits until what was told before is likely to have been spoken, and a newer one takes the place
// of one still waiting; the end of a sequence (SayLast) is never replaced, and comes after the
// flow. The answer to a key (SayNow) goes out at once: a key press stops the screen reader's speech
// anyway.
//
// A screen reader also speaks of its own accord when the focus moves, and what it is told while it
// does so is easily lost: it drops it, or the control's name cuts it off. So the end of a sequence
// is never told at once but from the timer, once the handler that ended it is done, and then only
// once a control focused meanwhile is likely to have been named: the focus moved on the way out
// (back to the button that started a walkthrough) is heard first and the end after it.
//
// A backend gives it the way out and a one-shot timer, and calls TimerFired when that runs out.
class SpeechPacer {
 public:
  struct Outlet {
    // Tells a screen reader this text now.
    std::function<void(const std::u16string& Text)> Tell;
    // Milliseconds on a clock that only goes forward.
    std::function<double()> Now;
    // Fires once after `Ms`, replacing any earlier start; StopTimer keeps it from firing.
    std::function<void(double Ms)> StartTimer;
    std::function<void()> StopTimer;
    // When the focus last moved (on the Now clock; negative if never) and how long the name of the
    // control it went to is. Optional.
    struct FocusMove {
      double at = -1;
      int nameLength = 0;
    };
    std::function<FocusMove()> LastFocusMove;
  };

  explicit SpeechPacer(Outlet Out);

  void Say(std::u16string_view Text);
  void SayLast(std::u16string_view Text);
  void SayNow(std::u16string_view Text);
  void TimerFired();
  // The text told most recently.
  const std::u16string& Told() const { return told_; }

  // How long speaking a text is reckoned to take: a fixed part (the screen reader's own words
  // around it) and a part per character, at a usual rate of speech.
  int SpeakingMs(std::u16string_view Text) const;
  void SetSpeechRate(int MsPerText, int MsPerCharacter);

 private:
  int SpeakingMs(int Characters) const;
  void Schedule();
  // Milliseconds until what the screen reader was last told (and, for the end, what it said of its
  // own) is likely spoken.
  double Busy() const;
  void Speak();
  void Stop();
  void Emit(std::u16string Text);

  Outlet out_;
  bool timing_ = false;
  double spokenAt_ = -1;  // when the last text was told; never yet if negative
  int speakingMs_ = 0;    // of the text told last
  int msPerText_ = 700;
  int msPerCharacter_ = 60;
  std::u16string pending_;
  std::u16string told_;
  bool hasPending_ = false;
  bool last_ = false;
};

}  // namespace core
