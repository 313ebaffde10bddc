#include "Narrator.h"

TNarratorVoice::TNarratorVoice(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // One pixel that paints nothing: the smallest that still counts as shown.
  setGeometry(0, 0, 1, 1);
}

TNarrator::TNarrator(QWidget* Window) : QObject(Window) {
  setObjectName(QStringLiteral("Narrator"));
  for (int i = 1; i <= VoiceCount; ++i) {
    auto* voice = new TNarratorVoice(Window);
    voice->setObjectName(QStringLiteral("Narrator%1").arg(i));
    voices_.push_back(voice);
  }
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Speak(); });
}

int TNarrator::SpeakingMs(const String& Text) const {
  return msPerText_ + msPerCharacter_ * static_cast<int>(Text.size());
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
  timer_.stop();
  Emit(Text);
  Schedule();
}

void TNarrator::Schedule() {
  if (!hasPending_ || timer_.isActive())
    return;
  const qint64 wait = sinceSpoken_.isValid() ? speakingMs_ - sinceSpoken_.elapsed() : 0;
  if (wait <= 0)
    Speak();
  else
    timer_.start(static_cast<int>(wait));
}

void TNarrator::Speak() {
  timer_.stop();
  if (!hasPending_)
    return;
  hasPending_ = false;
  Emit(pending_);
}

void TNarrator::Emit(const String& Text) {
  TNarratorVoice* voice = voices_[next_];
  next_ = (next_ + 1) % voices_.size();
  voice->setAccessibleName(Text);
  voice->setAccessibleDescription(Text);
  // Screen readers speak a notification when it becomes shown.
  voice->hide();
  voice->show();
  told_ = Text;
  speakingMs_ = SpeakingMs(Text);
  sinceSpoken_.start();
}
