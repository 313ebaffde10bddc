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

  // Controls, in the order the layout makes them; each keeps its designer name, which tests and
  // assistive tools find it by, and says here what it is.
  TLabel* Label3;  // the result line: "Minimum je: …", "Maximum je: …" or the stop text

  TPanel* Panel1;        // adding numbers, the pace and the walkthrough's buttons
  TLabel* Label2;        // "Pridaj číslo:", the number field's label
  TButton* Button1;      // "NAPLŇ": adds the field's text to the list
  TEdit* Edit1;          // the number field ("463" at start); any text may be typed
  TPanel* Panel3;        // the frame of the slider and its readout
  TLabel* Label18;       // "Rýchlosť v milisekundách (0 - 3000)", the slider's caption
  TLabel* Label17;       // the pace readout: the slider's position in milliseconds
  TTrackBar* TrackBar1;  // the pace: each step of a walkthrough waits half its position
  TButton* Button2;      // "PAUSE"/"PLAY"; enabled while a walkthrough is under way
  TButton* Button3;      // "Nájdi minimum": starts the minimum walkthrough
  TButton* Button4;      // "Nájdi maximum": starts the maximum walkthrough
  TButton* Button5;      // "STOP": the walkthrough ends at the stop test of its next pass

  TListBox* ListBox1;  // the list of numbers, as typed; a walkthrough reads it

  TPanel* Panel5;  // the minimum's listing, lines 1 to 6 below; shown by "Nájdi minimum"
  TLabel* Label4;  // minimum listing line 1: the first entry is the minimum
  TLabel* Label5;  // line 2: for each further entry
  TLabel* Label6;  // line 3: if it is smaller than the minimum
  TLabel* Label7;  // line 4: it is the new minimum
  TLabel* Label8;  // line 5: end of the loop
  TLabel* Label9;  // line 6: the result is written out

  TStringGrid* StringGrid1;  // the trace table: entry, best before it, "A"/"N"; a row per pass

  TPanel* Panel2;    // the list panel; disabled during a walkthrough
  TLabel* Label36;   // the list panel's message line: its refusals and the hint
  TButton* Button6;  // "VLOŽ": inserts the field's text before the selected entry, or at the end
  TButton* Button7;  // "ZMAŽ": deletes the selected entry
  TButton* Button8;  // "HORE": moves the selected entry up one place
  TButton* Button9;  // "DOLE": moves the selected entry down one place, then waits a step

  TPanel* Panel4;   // the maximum's listing, where Panel5 is; shown by "Nájdi maximum"
  TLabel* Label1;   // maximum listing line 1: the first entry is the maximum
  TLabel* Label10;  // line 2: for each further entry
  TLabel* Label11;  // line 3: if it is greater than the maximum
  TLabel* Label12;  // line 4: it is the new maximum
  TLabel* Label13;  // line 5: end of the loop
  TLabel* Label14;  // line 6: the result is written out

  TTimer* Timer1;  // the pause: enabled while paused; its tick holds the walkthrough in its wait

  TButton* Button10;  // "Krok vpred (F8)": while paused, one step forward
  TButton* Button11;  // "Krok späť (Shift+F8)": while paused, the step before shown again

  TCheckBox* CheckBox1;  // "Tipovanie A/N": each pass asks the student before it compares
  TButton* Button14;     // "Kde som? (F2)": tells where the walkthrough stands, as F2 does
  TLabel* Label37;       // the question, whether its answer was right, and the score at the end
  TButton* Button12;  // "Áno (A)": the entry replaces the best; enabled while a question is open
  TButton* Button13;  // "Nie (N)": it does not

  // Listing lines by what they do: LinesOf(...)[llIfBetter] is line 3 of either listing.
  enum TListingLine : size_t {
    llBestIsFirst,
    llForEach,
    llIfBetter,
    llBestIsEntry,
    llEndFor,
    llShowResult,
    llCount
  };

  bool StopRequested = false;  // set by STOP and by closing; tested once per pass

  // Handlers, named after their control and event.
  void FormCreate(TObject* Sender);       // the slider's range and start replace its layout values
  void TrackBar1Change(TObject* Sender);  // the readout follows the slider
  void Button1Click(TObject* Sender);  // NAPLŇ; the first one enables the Nájdi and list buttons
  void Button6Click(TObject* Sender);  // VLOŽ
  void Button7Click(TObject* Sender);  // ZMAŽ, or "Nie je označené, čo mám zmazať!"
  void Button8Click(TObject* Sender);  // HORE, or why not
  void Button9Click(TObject* Sender);  // DOLE, or why not; a move waits half the pace
  // Over the list panel before the first NAPLŇ: "Najskôr treba naplniť Listbox!"
  void Panel2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button3Click(TObject* Sender);  // the minimum walkthrough, start to end, in this handler
  void Button4Click(TObject* Sender);  // the same for the maximum
  void Button2Click(TObject* Sender);  // PAUSE turns Timer1 on and STOP off; PLAY the reverse
  void Timer1Timer(TObject* Sender);   // the pause itself: waits while Timer1 stays on
  void Button5Click(TObject* Sender);  // STOP: asks for the stop and disables PAUSE
  // During a walkthrough: stop it at pace 0 and say so in a box; the window goes in any case.
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Button10Click(TObject* Sender);  // a step forward: a recorded one, or the live one run
  void Button11Click(TObject* Sender);  // a step back: the recorded one before shown
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);  // F8, Shift+F8, F2, A, N
  void Button12Click(TObject* Sender);                              // the answer "Áno", or key A
  void Button13Click(TObject* Sender);                              // the answer "Nie", or key N
  void Button14Click(TObject* Sender);                              // F2's reading

  // Waits at least `Milliseconds` while handling events. Virtual so that a test can watch every
  // step of a walkthrough.
  virtual void Delay(int Milliseconds);

  // The six lines of the minimum's listing or of the maximum's, line 1 first.
  std::array<TLabel*, 6> ListingLines(bool Minimum) const {
    return LinesOf(Minimum ? Goal::Minimum : Goal::Maximum);
  }

 private:
  enum class Goal { Minimum, Maximum };
  using Lines = std::array<TLabel*, llCount>;
  Lines LinesOf(Goal Sought) const;
  void Walkthrough(Goal Sought);
  bool Replaces(int Value, int Best) const;  // the entry becomes the new minimum or maximum
  void EndWalkthrough();
  int moveWaits_ = 0;  // waits after DOLE under way, one inside another

  // Step mode (StepMode.cpp). Every wait of a walkthrough is a step; what it shows is recorded,
  // so that a paused walkthrough can be shown again as it stood at any earlier wait.
  enum class StepKind { Start, PassBegin, Best, Question, Replacing, Marked, End };
  struct StepInfo {
    StepKind kind;
    int i;          // the pass; 0 before the first
    int best;       // the minimum or maximum held
    int value;      // the entry compared (Question, Replacing, Marked)
    bool answered;  // the pass's question was answered, and the answer told
  };
  struct Step {
    StepInfo info;
    std::uint8_t red;  // bit n: listing line n + 1 highlighted
    int rows;          // of the trace table, the header included
    bool grid;         // the trace table shown
    std::array<String, 3> lastRow;
    String lastTip;  // the wrong answer marked on the last row, or empty
    String result;
    String note;  // Label37: the question, its verdict or the score
  };
  struct RowSeen {
    std::array<String, 3> cells;
    String tip;
  };
  // The walkthrough's own wait: records the step, then waits at the pace, holds where F8 asked
  // to, and plays recorded steps again after PLAY from an earlier one.
  void StepWait(const StepInfo& Info);
  void RecordStep(const StepInfo& Info);
  void ShowStep(size_t Index);
  void ShowLiveStep();  // the last recorded step, unless it is shown already
  void HoldStep();
  void UpdateStepButtons();
  bool Paused() const;
  void ClearSteps();
  std::vector<Step> steps_;
  std::vector<RowSeen> rowsSeen_;  // each trace row as last recorded
  size_t shown_ = 0;               // the step the window shows; the last one is the live step
  bool stepGranted_ = false;       // F8 let the walkthrough go on to its next wait
  bool holding_ = false;           // a pause already holds the walkthrough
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

  // Predicting (Predict.cpp): with CheckBox1 checked, each pass whose entry is a number asks
  // whether it replaces the best one, and waits for the answer without a time limit.
  enum class Answer { None, Yes, No };
  // Asks about pass `I` and tells the verdict; false if nothing was answered.
  bool AskPass(int I, int Best);
  // Returns once answered, or when a stop or a close withdraws the question.
  Answer Ask(int I, int Best, int Value);
  void TellVerdict(int I, Answer Given, int Best, int Value);
  void TellScore();
  void Give(Answer Given);  // an answer by button or key, if a question is open
  void Answered(Answer Given);
  void MarkTip(int Row, const String& Tip);
  bool asking_ = false;  // a question is open
  StepInfo question_{};  // the question open or last asked
  Answer answer_ = Answer::None;
  int asked_ = 0;   // questions answered in this walkthrough
  int right_ = 0;   // of which right
  String verdict_;  // the last verdict told
  String tip_;      // the mark of the last answer, if it was wrong

  // For the keyboard (Keyboard.cpp).
  void BindKeyboard();
  void FocusPause(Goal Sought);
  void ReturnFocus();
  TButton* startedBy_ = nullptr;
};

extern TForm1* Form1;
