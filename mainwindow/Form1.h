#pragma once

#include <array>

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

  // Waits at least `ms` milliseconds while handling events. Virtual so that a test can watch
  // every step of a walkthrough.
  virtual void Delay(int ms);

 private:
  enum class Goal { Minimum, Maximum };
  using Lines = std::array<TLabel*, 6>;  // [0] is listing line 1
  Lines LinesOf(Goal goal) const;
  void Walkthrough(Goal goal);
  void EndWalkthrough();
  int moveWaits_ = 0;  // waits after DOLE under way, one inside another

  // For a screen reader (Narration.cpp): what each wait of a walkthrough shows, its result, and
  // the list panel's messages.
  void BindNarration();
  void NarrateStep();
  void EndNarratedSteps();
  // The highlighted line of the listing shown, and its number (1 ... 6); null if none.
  TLabel* HighlightedLine(int* Number = nullptr) const;
  void DescribeHighlighted(TLabel* Line);
  TNarrator* narrator_ = nullptr;
  TLabel* described_ = nullptr;  // the highlighted line last told and described
  int toldRows_ = 0;             // trace rows told so far

  // For the keyboard (Keyboard.cpp).
  void BindKeyboard();
  void FocusPause(Goal goal);
  void ReturnFocus();
  TButton* startedBy_ = nullptr;
};

extern TForm1* Form1;
