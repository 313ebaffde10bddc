#pragma once

#include "Controls.h"

// Tells a screen reader short texts as they happen: a live region of the page, which screen
// readers speak when its text changes. It shows nothing and takes no input.
//
// A screen reader queues what it is told and speaks it at the pace of speech, which a walkthrough
// easily outruns. So a text of the flow (Say) waits until what was told before is likely to have
// been spoken, and a newer one takes the place of one still waiting; the end of a sequence
// (SayLast) is never replaced. The answer to a key (SayNow) goes out at once: a key press stops the
// screen reader's speech anyway.
class TNarrator : public TControl {
 public:
  explicit TNarrator(TControl* Window);

  void Say(const String& Text);
  void SayLast(const String& Text);
  void SayNow(const String& Text);
  // The text told most recently.
  String Told() const { return told_; }

  // How long speaking a text is reckoned to take: a fixed part (the screen reader's own words
  // around it) and a part per character, at a usual rate of speech.
  int SpeakingMs(const String& Text) const;
  void SetSpeechRate(int MsPerText, int MsPerCharacter);

 private:
  void Schedule();
  void Speak();
  void Emit(const String& Text);

  TTimer* timer_;
  double spokenAt_ = -1;
  int speakingMs_ = 0;  // of the text told last
  int msPerText_ = 700;
  int msPerCharacter_ = 60;
  String pending_;
  String told_;
  bool hasPending_ = false;
  bool last_ = false;
};
