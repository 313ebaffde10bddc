#include "Narrator.h"

TNarrator::TNarrator(TControl* Parent) : TControl(Parent, "narrator"), timer_(new TTimer(this)) {
  timer_->Enabled = false;
  timer_->OnTimer = [this](TObject*) { Speak(); };
}

void TNarrator::Say(const String& Text) {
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

void TNarrator::Schedule() {
  if (timer_->Enabled)
    return;
  const double wait = spokenAt_ < 0 ? 0 : MinimumGapMs - (mm_now() - spokenAt_);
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
  told_ = pending_;
  mm_set_text(Handle(), Utf8(told_).c_str());
  spokenAt_ = mm_now();
}
