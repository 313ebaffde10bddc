#include "Form1.h"

namespace {

const int kLines = 6;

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

void TForm1::NarrateStep() {
  MarkHighlightedLine();
  TLabel* const minLines[] = {Label4, Label5, Label6, Label7, Label8, Label9};
  TLabel* const maxLines[] = {Label1, Label10, Label11, Label12, Label13, Label14};
  TLabel* const* line = Panel5->Visible ? minLines : maxLines;
  QStringList told;
  const TLabel* red = nullptr;
  for (int n = 0; n < kLines && !red; ++n)
    if (line[n]->Color == clRed) {
      red = line[n];
      if (red != toldLine_)
        told << "Riadok " + IntToStr(n + 1) + ": " + WithoutLeadingBlanks(red->Caption);
    }
  toldLine_ = red;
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

void TForm1::MarkHighlightedLine() {
  // A screen reader's review finds the highlighted line by its description.
  for (TLabel* l : {Label4, Label5, Label6, Label7, Label8, Label9, Label1, Label10, Label11,
                    Label12, Label13, Label14}) {
    const String description = l->Color == clRed ? "zvýraznený riadok" : "";
    if (l->accessibleDescription() != description)
      l->setAccessibleDescription(description);
  }
}

void TForm1::EndNarratedSteps() {
  MarkHighlightedLine();
  toldLine_ = nullptr;
  toldRows_ = 0;
}
