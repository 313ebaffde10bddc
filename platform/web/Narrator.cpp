#include "Narrator.h"

TNarrator::TNarrator(TControl* Window)
    : TControl(Window, "narrator"),
      timer_(new TTimer(this)),
      pacer_({[this](const std::u16string& Text) {
                mm_set_text(Handle(), Text.data(), static_cast<int>(Text.size()));
              },
              [] { return mm_now(); },
              // The page's timers count whole milliseconds: rounded up.
              [this](double Ms) {
                timer_->Interval = static_cast<int>(Ms) + 1;
                timer_->Enabled = true;
              },
              [this] { timer_->Enabled = false; }}) {
  timer_->Enabled = false;
  timer_->OnTimer = [this](TObject*) { pacer_.TimerFired(); };
}
