#include "Form1.h"

namespace {

String WithoutLeadingBlanks(const String& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == ' ')
    ++i;
  return s.mid(i);
}

}  // namespace

void TForm1::BindNarration() {
  narrator_ = new TNarrator(this);
  Label3->OnCaptionChange = [this](TObject*) {
    if (!Label3->Caption.get().isEmpty())
      narrator_->SayLast(Label3->Caption);
  };
  Label36->OnCaptionChange = [this](TObject*) {
    if (!Label36->Caption.get().isEmpty())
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
    described_->setAccessibleDescription("");
  if (Line)
    Line->setAccessibleDescription("zvýraznený riadok");
  described_ = Line;
}

void TForm1::NarrateStep() {
  QStringList told;
  int number = 0;
  TLabel* const red = HighlightedLine(&number);
  if (red && red != described_)
    told << "Riadok " + IntToStr(number) + ": " + WithoutLeadingBlanks(red->Caption);
  DescribeHighlighted(red);
  // A row is complete once its last column is written.
  for (int i = toldRows_ + 1; i < StringGrid1->RowCount; ++i) {
    const String change = StringGrid1->Cells[2][i];
    if (change.isEmpty())
      break;
    told << "Položka " + IntToStr(i) + ": " + BidiIsolate(StringGrid1->Cells[0][i]) + ", " +
                String(StringGrid1->Cells[1][0]) + " " + String(StringGrid1->Cells[1][i]) +
                ", výmena " + change;
    toldRows_ = i;
  }
  if (!told.isEmpty())
    narrator_->Say(told.join(' '));
}

void TForm1::EndNarratedSteps() {
  // The line the walkthrough ends on is described but not told: its result or stop text is.
  DescribeHighlighted(HighlightedLine());
  toldRows_ = 0;
}
