#include "Form1.h"

void TForm1::BindKeyboard() {
  // Enter in the number field adds it, as NAPLŇ does; a disabled NAPLŇ ignores the click.
  Edit1->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN)
      Button1->Click();
  };
}

void TForm1::FocusPause(Goal goal) {
  startedBy_ = goal == Goal::Minimum ? Button3 : Button4;
  // Focus on a button the walkthrough is about to disable would move on to the next control by
  // itself; it goes to PAUSE instead, enabled early for it.
  TWinControl* focus = ActiveControl;
  if (focus && focus != Button1 && focus != Button3 && focus != Button4)
    return;
  Button2->Enabled = true;
  Button2->SetFocus();
}

void TForm1::ReturnFocus() {
  // Back to where the walkthrough began, unless the user has moved on to another control.
  TWinControl* focus = ActiveControl;
  if (startedBy_ && (!focus || focus == Button2 || focus == Button5))
    startedBy_->SetFocus();
}
