#include <algorithm>

#include "Form1.h"

bool TForm1::Paused() const {
  return Button2->Enabled && Timer1->Enabled;
}

void TForm1::UpdateStepButtons() {
  const bool paused = Paused() && !steps_.empty();
  Button10->Enabled = paused;
  Button11->Enabled = paused && shown_ > 0;
}

void TForm1::ClearSteps() {
  // Released, not only emptied: a long walkthrough records a step per wait.
  std::vector<Step>().swap(steps_);
  std::vector<RowSeen>().swap(rowsSeen_);
  shown_ = 0;
  stepGranted_ = false;
}

void TForm1::RecordStep(const StepInfo& Info) {
  const Lines line = LinesOf(goal_);
  std::uint8_t red = 0;
  for (size_t n = 0; n < line.size(); ++n)
    if (line[n]->Color == clRed)
      red = static_cast<std::uint8_t>(red | (1u << n));
  const int rows = StringGrid1->RowCount;
  RowSeen last;
  if (rows > 1) {
    for (int c = 0; c < 3; ++c)
      last.cells[static_cast<size_t>(c)] = StringGrid1->Cells[c][rows - 1];
    last.tip = StringGrid1->RowDescription(rows - 1);
    rowsSeen_.resize(static_cast<size_t>(rows));
    rowsSeen_[static_cast<size_t>(rows - 1)] = last;
  }
  steps_.push_back({Info, red, rows, StringGrid1->Visible, last.cells, last.tip, Label3->Caption,
                    Label37->Caption});
  shown_ = steps_.size() - 1;
  bestTold_ = Info.best;
}

void TForm1::ShowStep(size_t Index) {
  const Step& s = steps_[Index];
  const int before = StringGrid1->RowCount;
  StringGrid1->RowCount = s.rows;
  if (s.rows > 1) {
    StringGrid1->FixedRows = 1;
    // Rows above the last are as they were left; only the one that was last before may differ.
    for (int r = std::max(1, std::min(before, s.rows) - 1); r < s.rows - 1; ++r) {
      const RowSeen& seen = rowsSeen_[static_cast<size_t>(r)];
      for (int c = 0; c < 3; ++c)
        StringGrid1->Cells[c][r] = seen.cells[static_cast<size_t>(c)];
      MarkTip(r, seen.tip);
    }
    for (int c = 0; c < 3; ++c)
      StringGrid1->Cells[c][s.rows - 1] = s.lastRow[static_cast<size_t>(c)];
    MarkTip(s.rows - 1, s.lastTip);
  }
  StringGrid1->Visible = s.grid;
  const Lines line = LinesOf(goal_);
  for (size_t n = 0; n < line.size(); ++n)
    line[n]->Color = (s.red >> n) & 1u ? clRed : clBtnFace;
  if (Label3->Caption.get() != s.result)
    Label3->Caption = s.result;
  Label37->Caption = s.note;
  // The live question, once answered, shows what the answer left: its verdict and its mark.
  if (Index + 1 == steps_.size() && s.info.kind == StepKind::Question && !asking_ &&
      answer_ != Answer::None) {
    Label37->Caption = verdict_;
    MarkTip(s.info.i, tip_);
  }
  shown_ = Index;
  // A step F8 granted is for the live step: going back before the walkthrough has taken it
  // withdraws it, so that a hold over an earlier step always waits.
  stepGranted_ = false;
  bestTold_ = s.info.best;
  DescribeHighlighted(HighlightedLine());
  UpdateStepButtons();
}

void TForm1::ShowLiveStep() {
  if (shown_ + 1 != steps_.size())
    ShowStep(steps_.size() - 1);
}

void TForm1::HoldStep() {
  // Every round waits for an event; the hold ends only when PLAY or a close has turned the timer
  // off, or F8 has granted the live step. A tick inside it finds the hold taken and is dropped.
  const bool outer = !holding_;
  holding_ = true;
  while (Timer1->Enabled && !stepGranted_)
    Delay(100);
  if (outer)
    holding_ = false;
}

void TForm1::StepWait(const StepInfo& Info) {
  RecordStep(Info);
  DescribeHighlighted(HighlightedLine());
  UpdateStepButtons();
  const size_t live = shown_;
  if (stepGranted_) {
    // F8 ran this one step: the walkthrough pauses here again at once.
    stepGranted_ = false;
    narrator_->SayNow(StepSentence(steps_[live]));
    HoldStep();
  } else {
    NarrateFlow(steps_[live]);
    Delay(TrackBar1->Position / 2);
  }
  for (;;) {
    if (StopRequested) {
      // A stop or a close from an earlier step goes on from the live one.
      if (shown_ != live)
        ShowStep(live);
      return;
    }
    if (shown_ == live)
      return;
    if (Paused()) {
      HoldStep();  // left by PLAY, F8 (which then shows the live step) or a close
      continue;
    }
    // PLAY from an earlier step: the recorded steps again, at the pace, up to the live one.
    ShowStep(shown_ + 1);
    NarrateFlow(steps_[shown_]);
    Delay(TrackBar1->Position / 2);
  }
}

void TForm1::Button10Click(TObject*) {
  if (!Paused() || steps_.empty())
    return;
  if (shown_ + 1 < steps_.size()) {
    ShowStep(shown_ + 1);
    narrator_->SayNow(StepSentence(steps_[shown_]));
  } else {
    stepGranted_ = true;  // the live step: the walkthrough goes on to its next wait
  }
}

void TForm1::Button11Click(TObject*) {
  if (!Paused() || shown_ == 0 || steps_.empty())
    return;
  ShowStep(shown_ - 1);
  narrator_->SayNow(StepSentence(steps_[shown_]));
}
