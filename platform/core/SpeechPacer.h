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
  };

  explicit SpeechPacer(Outlet Out);

  void Say(std::u16string_view Text);
  void SayLast(std::u16string_view Text);
  void SayNow(std::u16string_view Text);
  void TimerFired() { Speak(); }
  // The text told most recently.
  const std::u16string& Told() const { return told_; }

  // How long speaking a text is reckoned to take: a fixed part (the screen reader's own words
  // around it) and a part per character, at a usual rate of speech.
  int SpeakingMs(std::u16string_view Text) const;
  void SetSpeechRate(int MsPerText, int MsPerCharacter);

 private:
  void Schedule();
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
