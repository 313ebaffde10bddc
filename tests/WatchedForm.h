#pragma once

#include <algorithm>

#include "support.h"

// The recording window, also knowing how deeply its waits are nested at the moment and whether a
// wait runs inside a tick of the pause timer.
class WatchedForm : public RecordingForm {
 public:
  WatchedForm() {
    const TNotifyEvent tick = Timer1->OnTimer;
    Timer1->OnTimer = [this, tick](TObject* Sender) {
      const Nested inTick(pauseDepth);
      tick(Sender);
    };
  }

  void Delay(int ms) override {
    const Nested inWait(depth);
    maxDepth = std::max(maxDepth, depth);
    if (pauseDepth > 0)
      ++pauseWaits;
    RecordingForm::Delay(ms);
  }

  int depth = 0;       // waits running now, each inside the one before
  int maxDepth = 0;    // the most there ever were
  int pauseDepth = 0;  // ticks of the pause timer running now
  int pauseWaits = 0;  // waits that ran inside such a tick

 private:
  struct Nested {
    explicit Nested(int& n) : n_(n) { ++n_; }
    ~Nested() { --n_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    int& n_;
  };
};
