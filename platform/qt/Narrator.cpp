#include "Narrator.h"

TNarrator::TNarrator(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("Narrator"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // One pixel that paints nothing: the smallest that still counts as shown.
  setGeometry(0, 0, 1, 1);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Speak(); });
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
  if (timer_.isActive())
    return;
  const qint64 wait = sinceSpoken_.isValid() ? MinimumGapMs - sinceSpoken_.elapsed() : 0;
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
  setAccessibleName(pending_);
  setAccessibleDescription(pending_);
  // Screen readers speak a notification when it becomes shown.
  hide();
  show();
  sinceSpoken_.start();
}
