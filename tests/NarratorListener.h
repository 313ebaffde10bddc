#pragma once

#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Hears the window's narrator as a screen reader does: its text each time it is shown anew.
// (Qt delivers accessibility events only with a screen reader's bridge running, so the listener
// watches the show itself, which is what the bridge turns into the event.)
class NarratorListener : public QObject {
 public:
  explicit NarratorListener(QWidget* Window)
      : narrator_(Window->findChild<QWidget*>(QStringLiteral("Narrator"))) {
    if (narrator_)
      narrator_->installEventFilter(this);
  }

  bool Found() const { return narrator_ != nullptr; }
  QStringList said;

  // Waits until the narrator has said `last` (it may hold a text back for its minimum gap).
  bool SaysLast(const QString& last) {
    return QTest::qWaitFor([&] { return !said.isEmpty() && said.last() == last; });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == narrator_ && e->type() == QEvent::Show)
      said << narrator_->accessibleName();
    return false;
  }

 private:
  QWidget* narrator_;
};
