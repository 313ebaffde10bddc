#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "SysUtils.h"

// Tells a screen reader short texts as they happen: a notification that takes the text as its
// name and shows itself anew, which screen readers speak. It draws nothing and takes no input.
// Texts come at most one per MinimumGapMs; a text still waiting is replaced by a newer one, so a
// fast sequence is told by its latest state.
class TNarrator : public QWidget {
 public:
  static constexpr int MinimumGapMs = 400;

  explicit TNarrator(QWidget* Parent);

  void Say(const String& Text);
  // The end of a sequence: never replaced by what was said before it, nor dropped by what comes
  // after it.
  void SayLast(const String& Text);
  // The text told most recently.
  String Told() const { return accessibleName(); }

 private:
  void Schedule();
  void Speak();

  QTimer timer_;
  QElapsedTimer sinceSpoken_;
  String pending_;
  bool hasPending_ = false;
  bool last_ = false;
};
