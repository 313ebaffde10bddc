#include "Narrator.h"

TNarrator::TNarrator(TControl* Window) : TControl(Window, "narrator"), timer_(new TTimer(this)) {
  timer_->Enabled = false;
  timer_->OnTimer = [this](TObject*) { Speak(); };
}

int TNarrator::SpeakingMs(const String& Text) const {
  return msPerText_ + msPerCharacter_ * Length(Text);
}

void TNarrator::SetSpeechRate(int MsPerText, int MsPerCharacter) {
  msPerText_ = MsPerText;
  msPerCharacter_ = MsPerCharacter;
  speakingMs_ = told_.isEmpty() ? 0 : SpeakingMs(told_);
}

void TNarrator::Say(const String& Text) {
  // A new sequence begins: the end of the one before is told first.
  if (hasPending_ && last_)
    Speak();
  pending_ = Text;
  hasPending_ = true;
  last_ = false;
  Schedule();
}

void TNarrator::SayLast(const String& Text) {
  pending_ = Text;
  hasPending_ = true;
  last_ = true;
  Schedule();
}

void TNarrator::SayNow(const String& Text) {
  // A text of the flow still waiting is overtaken by the user's action; an end still waiting
  // follows this answer.
  if (hasPending_ && !last_)
    hasPending_ = false;
  timer_->Enabled = false;
  Emit(Text);
  Schedule();
}

void TNarrator::Schedule() {
  if (!hasPending_ || timer_->Enabled)
    return;
  const double wait = spokenAt_ < 0 ? 0 : speakingMs_ - (mm_now() - spokenAt_);
  if (wait <= 0) {
    Speak();
  } else {
    timer_->Interval = static_cast<int>(wait) + 1;
    timer_->Enabled = true;
  }
}

void TNarrator::Speak() {
  timer_->Enabled = false;
  if (!hasPending_)
    return;
  hasPending_ = false;
  Emit(pending_);
}

void TNarrator::Emit(const String& Text) {
  told_ = Text;
  mm_set_text(Handle(), Utf8(told_).c_str());
  speakingMs_ = SpeakingMs(Text);
  spokenAt_ = mm_now();
}
