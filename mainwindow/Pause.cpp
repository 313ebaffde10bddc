#include "Form1.h"

void TForm1::Button2Click(TObject*) {
  if (Timer1->Enabled) {
    Timer1->Enabled = false;
    Button2->Caption = "PAUSE";
    Button5->Enabled = true;
    // A step F8 granted belongs to the pause: kept, the walkthrough's next step would not wait.
    stepGranted_ = false;
  } else {
    Timer1->Enabled = true;
    Button2->Caption = "PLAY";
    Button5->Enabled = false;
  }
  UpdateStepButtons();
  NarratePause();
}

// The pause is this tick, waiting inside whichever wait handles it, for as long as the timer stays
// on; PAUSE and PLAY only turn the timer on and off (docs/DESIGN.md).
void TForm1::Timer1Timer(TObject*) {
  // One hold at a time: a step that F8 ran holds the walkthrough itself (StepMode.cpp).
  if (!holding_)
    HoldStep();
}

void TForm1::Button5Click(TObject*) {
  StopRequested = true;
  Button2->Enabled = false;
  UpdateStepButtons();
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  if (!Button2->Enabled) {
    // After STOP the walkthrough runs on to its stop test: at once, as the user wants to leave.
    if (StopRequested && Button5->Enabled)
      TrackBar1->Position = 0;
    return;
  }
  StopRequested = true;
  // Closing also ends a pause: the program has said it will close, so nothing may hold it. A step
  // F8 granted goes with the pause, as at PLAY.
  Timer1->Enabled = false;
  stepGranted_ = false;
  Button2->Caption = "PAUSE";
  UpdateStepButtons();
  TrackBar1->Position = 0;
  Application->MessageBox("Program bol predčasne ukončený a bude zatvorený!", "Minimum, maximum",
                          0);
}
