#include "Narrator.h"

TNarratorVoice::TNarratorVoice(QWidget* Parent) : QWidget(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // One pixel that paints nothing: the smallest that still counts as shown.
  setGeometry(0, 0, 1, 1);
}

TNarrator::TNarrator(QWidget* Window)
    : QObject(Window),
      pacer_({[this](const std::u16string& Text) { Tell(FromCore(Text)); },
              [this] { return static_cast<double>(clock_.elapsed()); },
              // The clock counts whole milliseconds, and so does every wait reckoned from it.
              [this](double Ms) { timer_.start(static_cast<int>(Ms)); },
              [this] { timer_.stop(); }}) {
  setObjectName(QStringLiteral("Narrator"));
  for (int i = 1; i <= VoiceCount; ++i) {
    auto* voice = new TNarratorVoice(Window);
    voice->setObjectName(QStringLiteral("Narrator%1").arg(i));
    voices_.push_back(voice);
  }
  clock_.start();
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { pacer_.TimerFired(); });
}

void TNarrator::Tell(const String& Text) {
  TNarratorVoice* voice = voices_[next_];
  next_ = (next_ + 1) % voices_.size();
  voice->setAccessibleName(Text);
  voice->setAccessibleDescription(Text);
  // Screen readers speak a notification when it becomes shown.
  voice->hide();
  voice->show();
}
