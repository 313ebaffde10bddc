#pragma once

#include <QEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Hears the window's narrator as a screen reader does: the text of each of its notifications each
// time one is shown anew. (Qt delivers accessibility events only with a screen reader's bridge
// running, so the listener watches the show itself, which is what the bridge turns into the event.)
class NarratorListener : public QObject {
 public:
  explicit NarratorListener(QWidget* Window)
      : voices_(Window->findChildren<QWidget*>(QRegularExpression("^Narrator\\d+$"))) {
    for (QWidget* voice : voices_)
      voice->installEventFilter(this);
  }

  bool Found() const { return !voices_.isEmpty(); }
  QStringList said;
  QList<QWidget*> by;  // the notification that said each

  // Waits until the narrator has said `last` (it may hold a text back while speech goes on).
  bool SaysLast(const QString& last, int timeoutMs = 10000) {
    return QTest::qWaitFor([&] { return !said.isEmpty() && said.last() == last; }, timeoutMs);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      auto* voice = static_cast<QWidget*>(watched);
      said << voice->accessibleName();
      by << voice;
    }
    return false;
  }

 private:
  QList<QWidget*> voices_;
};
