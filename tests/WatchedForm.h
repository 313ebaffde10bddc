#pragma once

#include "support.h"

// The recording window, also knowing whether a wait runs inside a tick of the pause timer.
class WatchedForm : public RecordingForm {
 public:
  WatchedForm() {
    const TNotifyEvent tick = Timer1->OnTimer;
    Timer1->OnTimer = [this, tick](TObject* Sender) {
      const NestingLevel inTick(pauseDepth);
      tick(Sender);
    };
  }

  void Delay(int ms) override {
    if (pauseDepth > 0)
      ++pauseWaits;
    RecordingForm::Delay(ms);
  }

  int pauseDepth = 0;  // ticks of the pause timer running now
  int pauseWaits = 0;  // waits that ran inside such a tick
};
