#include "Narrator.h"

#include <QAccessible>
#include <QApplication>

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
              [this](double Ms) { timer_.start(static_cast<int>(Ms)); }, [this] { timer_.stop(); },
              [this] { return focusMove_; }}) {
  setObjectName(QStringLiteral("Narrator"));
  for (int i = 1; i <= VoiceCount; ++i) {
    auto* voice = new TNarratorVoice(Window);
    voice->setObjectName(QStringLiteral("Narrator%1").arg(i));
    voices_.push_back(voice);
  }
  clock_.start();
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { pacer_.TimerFired(); });
  withdraw_.setSingleShot(true);
  QObject::connect(&withdraw_, &QTimer::timeout, this, [this] { Withdraw(); });
  QObject::connect(qApp, &QApplication::focusChanged, this, [this, Window](QWidget*, QWidget* Now) {
    if (!Now || Now->window() != Window->window())
      return;
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(Now);
    focusMove_ = {static_cast<double>(clock_.elapsed()),
                  told ? static_cast<int>(told->text(QAccessible::Name).size()) : 0};
  });
}

void TNarrator::Tell(const String& Text) {
  TNarratorVoice* voice = voices_[next_];
  next_ = (next_ + 1) % voices_.size();
  voice->setAccessibleName(Text);
  voice->setAccessibleDescription(Text);
  // Screen readers speak a notification when it becomes shown.
  voice->hide();
  voice->show();
  withdraw_.start(pacer_.SpeakingMs(CoreText(Text)));
}

void TNarrator::Withdraw() {
  // Whatever was told before the last text has been spoken before it, or given way to it.
  for (TNarratorVoice* voice : voices_) {
    voice->setAccessibleName(QString());
    voice->setAccessibleDescription(QString());
  }
}
