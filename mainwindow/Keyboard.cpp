#include "Form1.h"

void TForm1::BindKeyboard() {
  // Enter in the number field adds it, as NAPLŇ does; a disabled NAPLŇ ignores the click.
  Edit1->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN)
      Button1->Click();
  };
  // Page Up and Page Down go from one tick mark to the next; the arrows keep their single step.
  TrackBar1->PageSize = 250;
  // Step mode's keys and F2 work wherever the focus is.
  KeyPreview = true;
  OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
    FormKeyDown(Sender, Key, Shift);
  };
}

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
  // A and N answer an open question; the layer keeps letters typed in the number field its own.
  if ((Key == 'A' || Key == 'N') && asking_) {
    const Answer given = Key == 'A' ? Answer::Yes : Answer::No;
    Key = 0;
    Give(given);
  } else if (Key == VK_F2) {
    Key = 0;
    TellWhere();
  } else if (Key == VK_F8) {
    Key = 0;
    if (Shift.Contains(ssShift))
      Button11Click(Button11);
    else if (Button2->Enabled && !Timer1->Enabled)
      Button2Click(Button2);  // running: F8 pauses, as PAUSE does
    else
      Button10Click(Button10);
  }
}

void TForm1::FocusPause(Goal Sought) {
  startedBy_ = Sought == Goal::Minimum ? Button3 : Button4;
  // Focus on a button the walkthrough is about to disable would move on to the next control by
  // itself; it goes to PAUSE instead, enabled early for it.
  TWinControl* focus = ActiveControl;
  if (focus && focus != Button1 && focus != Button3 && focus != Button4 && focus != CheckBox1)
    return;
  Button2->Enabled = true;
  Button2->SetFocus();
}

void TForm1::ReturnFocus() {
  // Back to where the walkthrough began, unless the user has moved on to another control.
  TWinControl* focus = ActiveControl;
  if (startedBy_ &&
      (!focus || focus == Button2 || focus == Button5 || focus == Button10 || focus == Button11))
    startedBy_->SetFocus();
}
