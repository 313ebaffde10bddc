#pragma once

#include "Controls.h"

// Tells a screen reader short texts as they happen: a live region of the page, which screen
// readers speak when its text changes. It shows nothing and takes no input. Texts come at most one
// per MinimumGapMs; a text still waiting is replaced by a newer one, so a fast sequence is told by
// its latest state.
class TNarrator : public TControl {
 public:
  static constexpr int MinimumGapMs = 400;

  explicit TNarrator(TControl* Parent);

  void Say(const String& Text);
  // The end of a sequence: never replaced by what was said before it, nor dropped by what comes
  // after it.
  void SayLast(const String& Text);
  // The text told most recently.
  String Told() const { return told_; }

 private:
  void Schedule();
  void Speak();

  TTimer* timer_;
  double spokenAt_ = -1;
  String pending_;
  String told_;
  bool hasPending_ = false;
  bool last_ = false;
};
