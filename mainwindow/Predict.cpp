#include "Form1.h"

namespace {

// A wrong answer's trace row: light enough for black text, in light and dark schemes alike.
constexpr TColor kWrongTip = static_cast<TColor>(0xFFD8A0);

String Than(bool Minimum) {
  return Minimum ? " menšie ako " : " väčšie ako ";
}

}  // namespace

bool TForm1::AskPass(int I, int Best) {
  int value = 0;
  try {
    value = StrToInt(ListBox1->Items[I]);
  } catch (const EConvertError&) {
    return false;  // no right answer about a text that is not a number; the comparison reports it
  }
  return Ask(I, Best, value) != Answer::None;
}

TForm1::Answer TForm1::Ask(int I, int Best, int Value) {
  const bool minimum = goal_ == Goal::Minimum;
  Label37->Caption = "Je " + ListBox1->Items[I] + Than(minimum) + IntToStr(Best) + "?";
  answer_ = Answer::None;
  verdict_ = "";  // the one before is told before this question, by the narrator's own order
  question_ = {StepKind::Question, I, Best, Value, false};
  asking_ = true;
  Button12->Enabled = true;
  Button13->Enabled = true;
  RecordStep(question_);
  DescribeHighlighted(HighlightedLine());
  UpdateStepButtons();
  // Told at any pace: the walkthrough waits for the answer, so there is time to hear it.
  narrator_->Say(StepSentence(steps_[shown_]));
  // No time limit; a pause, the step keys and closing work inside this wait as in any other.
  while (answer_ == Answer::None && !StopRequested) {
    Application->ProcessMessages();
    if (answer_ != Answer::None || StopRequested)
      break;
    Application->WaitForMessage(1000);
  }
  // The walkthrough goes on from the live step, as the answer buttons bring it back: after PLAY
  // or a stop from an earlier one, its next step would be recorded from what that one showed.
  ShowLiveStep();
  if (asking_) {
    // Withdrawn by STOP or a close: the pass goes on unanswered.
    Answered(Answer::None);
    Label37->Caption = "";
  }
  return answer_;
}

void TForm1::Answered(Answer Given) {
  answer_ = Given;
  asking_ = false;
  // The answer buttons are about to be disabled, which would move their focus on by itself.
  TWinControl* focus = ActiveControl;
  if (focus == Button12 || focus == Button13) {
    if (Button2->Enabled)
      Button2->SetFocus();
    else if (Button5->Enabled)
      Button5->SetFocus();
  }
  Button12->Enabled = false;
  Button13->Enabled = false;
  // Told at once, even if a pause holds the walkthrough before it can go on.
  if (Given != Answer::None)
    TellVerdict(question_.i, Given, question_.best, question_.value);
}

void TForm1::Button12Click(TObject*) {
  Give(Answer::Yes);
}

void TForm1::Button13Click(TObject*) {
  Give(Answer::No);
}

void TForm1::Give(Answer Given) {
  if (!asking_)
    return;
  // Answered while an earlier step is shown: the verdict belongs to the live one.
  ShowLiveStep();
  Answered(Given);
}

void TForm1::Button14Click(TObject*) {
  TellWhere();
}

void TForm1::TellVerdict(int I, Answer Given, int Best, int Value) {
  const bool replaces = Replaces(Value, Best);
  const bool right = (Given == Answer::Yes) == replaces;
  ++asked_;
  if (right)
    ++right_;
  const String verdict = String(right ? "Správne: " : "Nesprávne: ") + IntToStr(Value) +
                         (replaces ? " je" : " nie je") + Than(goal_ == Goal::Minimum) +
                         IntToStr(Best) + ".";
  Label37->Caption = verdict;
  tip_ = right ? String() : String("tvoj tip: ") + (Given == Answer::Yes ? "A" : "N");
  if (!right)
    MarkTip(I, tip_);
  // After the focus has come back from an answer button, so that its name does not cut it off.
  narrator_->SayLast(verdict);
  verdict_ = verdict;
}

void TForm1::MarkTip(int Row, const String& Tip) {
  StringGrid1->MarkRow(Row, Length(Tip) > 0 ? kWrongTip : clWindow, Tip);
}

void TForm1::TellScore() {
  if (asked_ == 0)
    return;
  const String score = "Správne odpovede: " + IntToStr(right_) + " z " + IntToStr(asked_) + ".";
  Label37->Caption = score;
  // One end with the result, which is still waiting to be told, as an end replaces an end; the
  // last verdict goes first if it is still waiting too.
  String told = Label3->Caption + " " + score;
  if (narrator_->Told() != verdict_)
    told = verdict_ + " " + told;
  narrator_->SayLast(told);
}
