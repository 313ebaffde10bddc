#include "SpeechPacer.h"

#include <algorithm>
#include <utility>

namespace core {

SpeechPacer::SpeechPacer(Outlet Out) : out_(std::move(Out)) {}

int SpeechPacer::SpeakingMs(std::u16string_view Text) const {
  return SpeakingMs(static_cast<int>(Text.size()));
}

int SpeechPacer::SpeakingMs(int Characters) const {
  return msPerText_ + msPerCharacter_ * Characters;
}

void SpeechPacer::SetSpeechRate(int MsPerText, int MsPerCharacter) {
  msPerText_ = MsPerText;
  msPerCharacter_ = MsPerCharacter;
  speakingMs_ = told_.empty() ? 0 : SpeakingMs(told_);
}

void SpeechPacer::Say(std::u16string_view Text) {
  // A new sequence begins: the end of the one before is told first.
  if (hasPending_ && last_)
    Speak();
  pending_ = Text;
  hasPending_ = true;
  last_ = false;
  Schedule();
}

void SpeechPacer::SayLast(std::u16string_view Text) {
  pending_ = Text;
  hasPending_ = true;
  last_ = true;
  Schedule();
}

void SpeechPacer::SayNow(std::u16string_view Text) {
  // A text of the flow still waiting is overtaken by the user's action; an end still waiting
  // follows this answer.
  if (hasPending_ && !last_)
    hasPending_ = false;
  Stop();
  Emit(std::u16string(Text));
  Schedule();
}

double SpeechPacer::Busy() const {
  const double now = out_.Now();
  double wait = spokenAt_ < 0 ? 0 : speakingMs_ - (now - spokenAt_);
  // Only the end waits for it: the flow goes on at once, as the walkthrough moves the focus to
  // PAUSE as it starts, and would lose its first sentences at a brisk pace.
  if (last_ && out_.LastFocusMove) {
    const Outlet::FocusMove moved = out_.LastFocusMove();
    if (moved.at >= 0)
      wait = std::max(wait, SpeakingMs(moved.nameLength) - (now - moved.at));
  }
  return wait;
}

void SpeechPacer::Schedule() {
  if (!hasPending_ || timing_)
    return;
  const double wait = Busy();
  if (wait <= 0 && !last_) {
    Speak();
  } else {
    timing_ = true;
    out_.StartTimer(std::max(wait, 0.0));
  }
}

void SpeechPacer::TimerFired() {
  timing_ = false;
  // The focus may have moved since the wait began.
  if (hasPending_ && Busy() > 0)
    Schedule();
  else
    Speak();
}

void SpeechPacer::Speak() {
  Stop();
  if (!hasPending_)
    return;
  hasPending_ = false;
  Emit(std::move(pending_));
}

void SpeechPacer::Stop() {
  timing_ = false;
  out_.StopTimer();
}

void SpeechPacer::Emit(std::u16string Text) {
  told_ = std::move(Text);
  out_.Tell(told_);
  speakingMs_ = SpeakingMs(told_);
  spokenAt_ = out_.Now();
}

}  // namespace core
