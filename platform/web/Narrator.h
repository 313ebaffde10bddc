#pragma once

#include "Controls.h"
#include "SpeechPacer.h"

// Tells a screen reader short texts as they happen, paced as core::SpeechPacer tells: a live
// region of the page, which screen readers speak when its text changes, emptied again once the text
// is likely spoken. It shows nothing and takes no input.
class TNarrator : public TControl {
 public:
  explicit TNarrator(TControl* Window);

  void Say(const String& Text) { pacer_.Say(Text.view()); }
  void SayLast(const String& Text) { pacer_.SayLast(Text.view()); }
  void SayNow(const String& Text) { pacer_.SayNow(Text.view()); }
  // The text told most recently.
  String Told() const { return String(pacer_.Told()); }

  int SpeakingMs(const String& Text) const { return pacer_.SpeakingMs(Text.view()); }
  void SetSpeechRate(int MsPerText, int MsPerCharacter) {
    pacer_.SetSpeechRate(MsPerText, MsPerCharacter);
  }

 private:
  void Tell(const std::u16string& Text);

  TTimer* timer_;
  TTimer* withdraw_;
  core::SpeechPacer pacer_;
};
