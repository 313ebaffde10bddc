#include <cstdint>

#include "Form1.h"

void TForm1::Delay(int Milliseconds) {
  const std::uint32_t start = GetTickCount();
  const auto left = [&] {
    return std::int64_t{Milliseconds} - std::uint32_t(GetTickCount() - start);
  };
  do {
    Application->ProcessMessages();
    if (stepGranted_)
      return;  // F8 asked for the next step now
    // Asleep until the next event or the end of the wait, so that a long wait costs nothing. With
    // no time left, as in a wait of 0, it still gives up the processor for a millisecond.
    const std::int64_t rest = left();
    if (rest > 0)
      Application->WaitForMessage(static_cast<int>(rest));
    else
      Sleep(1);
  } while (left() > 0 && !stepGranted_);
}

void TForm1::Button3Click(TObject*) {
  Walkthrough(Goal::Minimum);
}

void TForm1::Button4Click(TObject*) {
  Walkthrough(Goal::Maximum);
}

bool TForm1::Replaces(int Value, int Best) const {
  return goal_ == Goal::Minimum ? Value < Best : Value > Best;
}

TForm1::Lines TForm1::LinesOf(Goal Sought) const {
  if (Sought == Goal::Minimum)
    return {Label4, Label5, Label6, Label7, Label8, Label9};
  return {Label1, Label10, Label11, Label12, Label13, Label14};
}

void TForm1::Walkthrough(Goal Sought) {
  const bool minimum = Sought == Goal::Minimum;
  const Lines line = LinesOf(Sought);
  int best = 0;
  int i = 0;
  int value = 0;
  bool answered = false;
  const auto wait = [&](StepKind Kind) { StepWait({Kind, i, best, value, answered}); };
  const bool predicting = CheckBox1->Checked;

  FocusPause(Sought);
  goal_ = Sought;
  walked_ = true;
  ClearSteps();
  StopRequested = false;
  (minimum ? Panel5 : Panel4)->Visible = true;
  (minimum ? Panel4 : Panel5)->Visible = false;
  StringGrid1->Visible = false;
  Button4->Enabled = false;
  Button3->Enabled = false;
  Button1->Enabled = false;
  CheckBox1->Enabled = false;
  Button2->Enabled = true;
  Button5->Enabled = true;
  Panel2->Enabled = false;
  Label3->Caption = "";
  Label37->Caption = "";
  asked_ = 0;
  right_ = 0;
  line[llShowResult]->Color = clBtnFace;
  line[llForEach]->Color = clBtnFace;
  StringGrid1->RowCount = 1;
  StringGrid1->Cells[0][0] = "i-ta polozka";
  StringGrid1->Cells[1][0] = minimum ? "min" : "max";
  StringGrid1->Cells[2][0] = "vymena A/N";

  try {
    best = StrToInt(ListBox1->Items[0]);
    line[llBestIsFirst]->Color = clRed;
    wait(StepKind::Start);

    const int n = ListBox1->Items.Count() - 1;
    for (i = 1; i <= n; ++i) {
      // The quirks of these lines are kept on purpose (docs/DESIGN.md): the header's fixed row,
      // dropped by RowCount = 1, is set again at every pass, and the new row is cleared before
      // its entry is written.
      StringGrid1->RowCount = StringGrid1->RowCount + 1;
      StringGrid1->FixedRows = 1;
      StringGrid1->Visible = true;
      StringGrid1->Cells[0][i] = "";
      StringGrid1->Cells[1][i] = "";
      StringGrid1->Cells[2][i] = "";
      StringGrid1->Cells[0][i] = ListBox1->Items[i];
      line[llBestIsEntry]->Color = clBtnFace;
      line[llBestIsFirst]->Color = clBtnFace;
      line[llForEach]->Color = clRed;
      if (StopRequested) {
        EndWalkthrough();
        Label37->Caption = "";
        Label3->Caption = "program bol predcasne ukonceny...";
        return;
      }
      answered = false;
      wait(StepKind::PassBegin);
      StringGrid1->Cells[1][i] = IntToStr(best);
      wait(StepKind::Best);
      if (predicting && !StopRequested)
        answered = AskPass(i, best);
      value = StrToInt(ListBox1->Items[i]);
      if (Replaces(value, best)) {
        line[llForEach]->Color = clBtnFace;
        line[llIfBetter]->Color = clRed;
        wait(StepKind::Replacing);
        best = StrToInt(ListBox1->Items[i]);
        line[llIfBetter]->Color = clBtnFace;
        line[llBestIsEntry]->Color = clRed;
        StringGrid1->Cells[2][i] = "A";
        wait(StepKind::Marked);
      } else {
        StringGrid1->Cells[2][i] = "N";
        wait(StepKind::Marked);
      }
    }

    line[llBestIsFirst]->Color = clBtnFace;
    line[llForEach]->Color = clBtnFace;
    line[llBestIsEntry]->Color = clBtnFace;
    line[llEndFor]->Color = clRed;
    wait(StepKind::End);
    line[llEndFor]->Color = clBtnFace;
    line[llShowResult]->Color = clRed;
    Label3->Caption = (minimum ? "Minimum je: " : "Maximum je: ") + IntToStr(best);
    TellScore();
    EndWalkthrough();
  } catch (const Exception& E) {
    // The controls come back, so that the list can be mended instead of the program having to be
    // closed; then the error is reported as any handler's would be. In this order a pause asked
    // for just before the error cannot tick inside the report and hold the window after it.
    EndWalkthrough();
    Application->ShowException(E);
  }
}

void TForm1::EndWalkthrough() {
  // A pause asked for in the last moments would otherwise outlive the walkthrough.
  Timer1->Enabled = false;
  Button2->Caption = "PAUSE";
  Button1->Enabled = true;
  CheckBox1->Enabled = true;
  Button3->Enabled = true;
  Button4->Enabled = true;
  ReturnFocus();  // before PAUSE and STOP are disabled, so that it does not move on by itself
  Button2->Enabled = false;
  Button5->Enabled = false;
  Panel2->Enabled = true;
  ClearSteps();
  UpdateStepButtons();
  EndNarratedSteps();
}
