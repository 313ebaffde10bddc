#include "SpeechPacer.h"

#include <utility>

namespace core {

SpeechPacer::SpeechPacer(Outlet Out) : out_(std::move(Out)) {}

int SpeechPacer::SpeakingMs(std::u16string_view Text) const {
  return msPerText_ + msPerCharacter_ * static_cast<int>(Text.size());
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

void SpeechPacer::Schedule() {
  if (!hasPending_ || timing_)
    return;
  const double wait = spokenAt_ < 0 ? 0 : speakingMs_ - (out_.Now() - spokenAt_);
  if (wait <= 0) {
    Speak();
  } else {
    timing_ = true;
    out_.StartTimer(wait);
  }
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
