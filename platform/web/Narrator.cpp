#include "Narrator.h"

TNarrator::TNarrator(TControl* Window)
    : TControl(Window, "narrator"),
      timer_(new TTimer(this)),
      withdraw_(new TTimer(this)),
      pacer_({[this](const std::u16string& Text) { Tell(Text); }, [] { return mm_now(); },
              // The page's timers count whole milliseconds: rounded up.
              [this](double Ms) {
                timer_->Interval = static_cast<int>(Ms) + 1;
                timer_->Enabled = true;
              },
              [this] { timer_->Enabled = false; },
              [] {
                return core::SpeechPacer::Outlet::FocusMove{mm_focus_moved_at(),
                                                            mm_focus_name_length()};
              }}) {
  timer_->Enabled = false;
  timer_->OnTimer = [this](TObject*) { pacer_.TimerFired(); };
  withdraw_->Enabled = false;
  withdraw_->OnTimer = [this](TObject*) {
    withdraw_->Enabled = false;
    mm_set_text(Handle(), u"", 0);
  };
}

void TNarrator::Tell(const std::u16string& Text) {
  mm_set_text(Handle(), Text.data(), static_cast<int>(Text.size()));
  // Taken back once it is likely spoken: the region holds no sentence of the past.
  withdraw_->Enabled = false;
  withdraw_->Interval = pacer_.SpeakingMs(Text) + 1;
  withdraw_->Enabled = true;
}
