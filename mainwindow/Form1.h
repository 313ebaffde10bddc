#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Forms.h"
#include "Grids.h"
#include "Narrator.h"

class TForm1 : public TForm {
 public:
  TForm1();

  TLabel* Label3;
  TPanel* Panel1;
  TLabel* Label2;
  TButton* Button1;
  TEdit* Edit1;
  TPanel* Panel3;
  TLabel* Label18;
  TLabel* Label17;
  TTrackBar* TrackBar1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;
  TListBox* ListBox1;
  TPanel* Panel5;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label9;
  TStringGrid* StringGrid1;
  TPanel* Panel2;
  TLabel* Label36;
  TButton* Button6;
  TButton* Button7;
  TButton* Button8;
  TButton* Button9;
  TPanel* Panel4;
  TLabel* Label1;
  TLabel* Label10;
  TLabel* Label11;
  TLabel* Label12;
  TLabel* Label13;
  TLabel* Label14;
  TTimer* Timer1;
  TButton* Button10;  // a step forward (F8)
  TButton* Button11;  // a step back (Shift+F8)

  bool StopRequested = false;

  void FormCreate(TObject* Sender);
  void TrackBar1Change(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Panel2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Button5Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Button10Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  // Waits at least `ms` milliseconds while handling events. Virtual so that a test can watch
  // every step of a walkthrough.
  virtual void Delay(int ms);

  // The six lines of the minimum's listing or of the maximum's, line 1 first.
  std::array<TLabel*, 6> ListingLines(bool Minimum) const {
    return LinesOf(Minimum ? Goal::Minimum : Goal::Maximum);
  }

 private:
  enum class Goal { Minimum, Maximum };
  using Lines = std::array<TLabel*, 6>;  // [0] is listing line 1
  Lines LinesOf(Goal goal) const;
  void Walkthrough(Goal goal);
  void EndWalkthrough();
  int moveWaits_ = 0;  // waits after DOLE under way, one inside another

  // Step mode (StepMode.cpp). Every wait of a walkthrough is a step; what it shows is recorded,
  // so that a paused walkthrough can be shown again as it stood at any earlier wait.
  enum class StepKind { Start, PassBegin, Best, Replacing, Marked, End };
  struct StepInfo {
    StepKind kind;
    int i;      // the pass; 0 before the first
    int best;   // the minimum or maximum held
    int value;  // the entry compared (Replacing, Marked)
  };
  struct Step {
    StepInfo info;
    std::uint8_t red;  // bit n: listing line n + 1 highlighted
    int rows;          // of the trace table, the header included
    bool grid;         // the trace table shown
    std::array<String, 3> lastRow;
    String result;
  };
  // The walkthrough's own wait: records the step, then waits at the pace, holds where F8 asked
  // to, and plays recorded steps again after PLAY from an earlier one.
  void StepWait(const StepInfo& Info);
  void RecordStep(const StepInfo& Info);
  void ShowStep(size_t Index);
  void HoldStep();
  void UpdateStepButtons();
  bool Paused() const;
  void ClearSteps();
  std::vector<Step> steps_;
  std::vector<std::array<String, 3>> rowsSeen_;  // each trace row as last recorded
  size_t shown_ = 0;          // the step the window shows; the last one is the live step
  bool stepGranted_ = false;  // F8 let the walkthrough go on to its next wait
  bool holding_ = false;      // a pause already holds the walkthrough
  Goal goal_ = Goal::Minimum;
  bool walked_ = false;  // a walkthrough has begun since the window opened
  int bestTold_ = 0;     // the minimum or maximum as the last step shown held it

  // For a screen reader (Narration.cpp): a sentence per entry compared, the result, each step
  // of step mode, where the walkthrough stands (F2), and the list panel's messages.
  void BindNarration();
  void NarrateFlow(const Step& S);
  String StepSentence(const Step& S) const;
  String CompareSentence(const Step& S) const;
  void NarratePause();
  void NarrateAdded();
  void TellWhere();
  void EndNarratedSteps();
  // The highlighted line of the listing shown, and its number (1 ... 6); null if none.
  TLabel* HighlightedLine(int* Number = nullptr) const;
  void DescribeHighlighted(TLabel* Line);
  TNarrator* narrator_ = nullptr;
  TLabel* described_ = nullptr;  // the highlighted line last described

  // For the keyboard (Keyboard.cpp).
  void BindKeyboard();
  void FocusPause(Goal goal);
  void ReturnFocus();
  TButton* startedBy_ = nullptr;
};

extern TForm1* Form1;
