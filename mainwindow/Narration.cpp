#include "Form1.h"

void TForm1::BindNarration() {
  narrator_ = new TNarrator(this);
  Label3->OnCaptionChange = [this](TObject*) {
    if (Length(Label3->Caption) > 0)
      narrator_->SayLast(Label3->Caption);
  };
  Label36->OnCaptionChange = [this](TObject*) {
    if (Length(Label36->Caption) > 0)
      narrator_->Say(Label36->Caption);
  };
}

TLabel* TForm1::HighlightedLine(int* Number) const {
  const Lines line = LinesOf(Panel5->Visible ? Goal::Minimum : Goal::Maximum);
  for (size_t n = 0; n < line.size(); ++n)
    if (line[n]->Color == clRed) {
      if (Number)
        *Number = static_cast<int>(n) + 1;
      return line[n];
    }
  return nullptr;
}

void TForm1::DescribeHighlighted(TLabel* Line) {
  // A screen reader's review finds the highlighted line by its description.
  if (Line == described_)
    return;
  if (described_)
    described_->AccessibleDescription = "";
  if (Line)
    Line->AccessibleDescription = "zvýraznený riadok";
  described_ = Line;
}

void TForm1::NarrateStep() {
  String told;
  const auto tell = [&told](const String& Sentence) {
    told += Length(told) > 0 ? " " + Sentence : Sentence;
  };
  int number = 0;
  TLabel* const red = HighlightedLine(&number);
  if (red && red != described_)
    tell("Riadok " + IntToStr(number) + ": " + TrimLeft(red->Caption));
  DescribeHighlighted(red);
  // A row is complete once its last column is written.
  for (int i = toldRows_ + 1; i < StringGrid1->RowCount; ++i) {
    const String change = StringGrid1->Cells[2][i];
    if (Length(change) == 0)
      break;
    tell("Položka " + IntToStr(i) + ": " + BidiIsolate(StringGrid1->Cells[0][i]) + ", " +
         String(StringGrid1->Cells[1][0]) + " " + String(StringGrid1->Cells[1][i]) + ", výmena " +
         change);
    toldRows_ = i;
  }
  if (Length(told) > 0)
    narrator_->Say(told);
}

void TForm1::EndNarratedSteps() {
  // The line the walkthrough ends on is described but not told: its result or stop text is.
  DescribeHighlighted(HighlightedLine());
  toldRows_ = 0;
}
