/*
 * Builds the main window in code and connects its events to the form's methods. The constructor
 * creates the controls through three small helpers, puts them in their starting state, fixes the
 * tab order and binds the handlers last. FormCreate, run through OnCreate, then gives the slider
 * its working range and position, and TrackBar1Change keeps the readout beside it in step. The two
 * listing panels share one place and both start hidden, as does the trace table.
 */
#include "Form1.h"

#include "Pace.h"

// The constructor does not set this; start-up code assigns it once the form exists, as
// bench/minmax.cpp does.
TForm1* Form1 = nullptr;

namespace {

// Controls given neither font, such as the slider's caption, keep the one they start with.
const TFont Large = {"MS Sans Serif", 16};
const TFont Bold = {"MS Sans Serif", 13, true};

// Each control is named as its member, as a form designer names it: tests and assistive tools
// find it by that name.
template <class Control>
Control* Make(const char* Name, TWinControl* Parent, int Left, int Top, int Width, int Height) {
  // Left and Top count from the parent's corner, not the window's: Panel3 at 16, 200 inside Panel1
  // at 0, 8 lies at 16, 208 on the form.
  auto* c = new Control(Parent);
  c->Name = Name;
  c->SetBounds(Left, Top, Width, Height);
  return c;
}

// The lines of both listings differ only in height and text. AutoSize goes off before the caption
// is set, so that the text cannot change the line's 345 by 25 size.
TLabel* MakeLine(const char* Name, TWinControl* Parent, int Top, const char* Text) {
  auto* line = Make<TLabel>(Name, Parent, 8, Top, 345, 25);
  line->Font = Large;
  line->AutoSize = false;
  line->Caption = Text;
  return line;
}

TButton* MakeButton(const char* Name, TWinControl* Parent, int Left, int Top, int Width, int Height,
                    const char* Text, const TFont& Font) {
  auto* b = Make<TButton>(Name, Parent, Left, Top, Width, Height);
  b->Font = Font;
  b->Caption = Text;
  return b;
}

}  // namespace

TForm1::TForm1() {
  Name = "Form1";
  Caption = "Nájdenie minima, maxima";
  Left = 183;
  Top = 99;
  // bench/probe.h repeats this size for the empty window that the program is measured against; the
  // two must change together for the figures to compare.
  SetClientSize(1002, 342);

  Label3 = Make<TLabel>("Label3", this, 360, 176, 361, 33);
  Label3->Font = Bold;
  Label3->AutoSize = false;

  Panel1 = Make<TPanel>("Panel1", this, 0, 8, 257, 289);
  Label2 = Make<TLabel>("Label2", Panel1, 16, 21, 87, 20);
  Label2->Font = Large;
  Label2->Caption = "Pridaj číslo:";
  Button1 = MakeButton("Button1", Panel1, 32, 72, 91, 41, "NAPLŇ", Large);
  Edit1 = Make<TEdit>("Edit1", Panel1, 120, 16, 121, 28);
  Edit1->Font = Large;
  Edit1->Text = "463";

  Panel3 = Make<TPanel>("Panel3", Panel1, 16, 200, 209, 81);
  Label18 = Make<TLabel>("Label18", Panel3, 8, 12, 169, 13);
  // The limits come from the same constants that FormCreate gives the slider, so caption and range
  // cannot drift apart.
  Label18->Caption = "Rýchlosť v milisekundách (" + IntToStr(pace::kFastest) + " - " +
                     IntToStr(pace::kSlowest) + ")";
  Label17 = Make<TLabel>("Label17", Panel3, 152, 40, 33, 25);
  Label17->AutoSize = false;
  Label17->Alignment = taCenter;
  Label17->Layout = tlCenter;
  Label17->WordWrap = true;
  // The slider's layout values, which FormCreate replaces, are kept as they were (docs/DESIGN.md).
  TrackBar1 = Make<TTrackBar>("TrackBar1", Panel3, 3, 40, 150, 33);
  // OnChange is not bound yet, so these assignments do not reach TrackBar1Change; the readout gets
  // its first text in FormCreate.
  TrackBar1->Min = 500;
  TrackBar1->Max = 3000;
  TrackBar1->Position = 500;
  TrackBar1->Frequency = 1;
  TrackBar1->PageSize = 1;

  Button2 = MakeButton("Button2", Panel1, 160, 104, 75, 25, "PAUSE", Bold);
  Button3 = MakeButton("Button3", Panel1, 16, 128, 113, 33, "Nájdi minimum", Bold);
  Button4 = MakeButton("Button4", Panel1, 16, 160, 113, 33, "Nájdi maximum", Bold);
  Button5 = MakeButton("Button5", Panel1, 158, 136, 75, 25, "STOP", Bold);
  // With an empty list there is nothing to search, pause or stop. The first NAPLŇ enables the two
  // Nájdi buttons, and PAUSE waits for a walkthrough.
  for (TButton* b : {Button2, Button3, Button4, Button5})
    b->Enabled = false;

  ListBox1 = Make<TListBox>("ListBox1", this, 256, 8, 89, 201);
  ListBox1->ItemHeight = 13;

  // Occupies the same rectangle as Panel4, so only one of the two may be visible at a time. The
  // captions are text to be read, not code that runs; the steps they show correspond to
  // TListingLine, so their order matters. They stand 24 pixels apart, from 8 to 128.
  Panel5 = Make<TPanel>("Panel5", this, 344, 8, 393, 169);
  Panel5->Visible = false;
  Label4 = MakeLine("Label4", Panel5, 8, "min:=strtoint(listbox1.Items[0]);");
  Label5 = MakeLine("Label5", Panel5, 32, "   for i:=1 to listbox1.items.Count-1 do begin");
  Label6 = MakeLine("Label6", Panel5, 56, "    if strtoint(listbox1.items[i])<min then");
  Label7 = MakeLine("Label7", Panel5, 80, "     min:=strtoint(listbox1.items[i]);");
  Label8 = MakeLine("Label8", Panel5, 104, "   end;");
  Label9 = MakeLine("Label9", Panel5, 128, "label3.caption:='Minimum je ' + inttostr(min);");

  StringGrid1 = Make<TStringGrid>("StringGrid1", this, 744, 8, 225, 313);
  StringGrid1->Visible = false;
  StringGrid1->ColCount = 3;
  // The count includes the fixed header row, so the table starts with one row below it.
  StringGrid1->RowCount = 2;
  StringGrid1->FixedRows = 1;

  Panel2 = Make<TPanel>("Panel2", this, 256, 208, 241, 89);
  Label36 = Make<TLabel>("Label36", Panel2, 8, 8, 217, 25);
  Label36->AutoSize = false;
  Button6 = MakeButton("Button6", Panel2, 22, 32, 75, 25, "VLOŽ", Bold);
  Button7 = MakeButton("Button7", Panel2, 22, 64, 75, 25, "ZMAŽ", Bold);
  Button8 = MakeButton("Button8", Panel2, 126, 32, 75, 25, "HORE", Bold);
  Button9 = MakeButton("Button9", Panel2, 126, 64, 75, 25, "DOLE", Bold);
  // These too wait for the first NAPLŇ; until then, moving the mouse over the panel brings up a
  // hint through Panel2MouseMove.
  for (TButton* b : {Button6, Button7, Button8, Button9})
    b->Enabled = false;

  // The maximum's listing has the same six steps as Panel5's, from 16 to 136. Its labels are not
  // numbered in one series, so the lines have to be reached by their pointers, not by counting
  // names.
  Panel4 = Make<TPanel>("Panel4", this, 344, 8, 393, 169);
  Panel4->Visible = false;
  Label1 = MakeLine("Label1", Panel4, 16, "max:=strtoint(listbox1.Items[0]);");
  Label10 = MakeLine("Label10", Panel4, 40, "    for i:=1 to listbox1.items.Count-1 do begin");
  Label11 = MakeLine("Label11", Panel4, 64, "      if strtoint(listbox1.items[i])>max then");
  Label12 = MakeLine("Label12", Panel4, 88, "          max:=strtoint(listbox1.items[i]);");
  Label13 = MakeLine("Label13", Panel4, 112, "    end;");
  Label14 = MakeLine("Label14", Panel4, 136, "label3.caption:='Maximum je: ' + inttostr(max);");

  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  // An enabled timer is what marks a walkthrough as paused, so it has to start switched off.
  Timer1->Enabled = false;
  Timer1->Interval = 100;

  // Step mode's buttons, in the room below the result line, so that nothing else moves.
  Button10 = MakeButton("Button10", this, 520, 224, 185, 33, "Krok vpred (F8)", Bold);
  Button11 = MakeButton("Button11", this, 520, 264, 185, 33, "Krok späť (Shift+F8)", Bold);
  // Stepping is possible only during a pause, so both start disabled.
  Button10->Enabled = false;
  Button11->Enabled = false;

  // Predicting and F2's button, in the strip below the list panel and the step buttons.
  CheckBox1 = Make<TCheckBox>("CheckBox1", this, 8, 306, 129, 28);
  CheckBox1->Font = Bold;
  CheckBox1->Caption = "Tipovanie A/N";
  Button14 = MakeButton("Button14", this, 144, 304, 105, 33, "Kde som? (F2)", Bold);
  Label37 = Make<TLabel>("Label37", this, 256, 302, 296, 38);
  Label37->Font = Bold;
  Label37->AutoSize = false;
  // The question wraps inside a fixed box that ends at 552, just short of the answer button at
  // 560.
  Label37->WordWrap = true;
  Label37->Layout = tlCenter;
  Button12 = MakeButton("Button12", this, 560, 304, 85, 33, "Áno (A)", Bold);
  Button13 = MakeButton("Button13", this, 652, 304, 85, 33, "Nie (N)", Bold);
  // They take an answer only while a question is open.
  Button12->Enabled = false;
  Button13->Enabled = false;

  // Buttons and labels are read out by their text; these show none that says what they are.
  Edit1->AccessibleName = "Pridaj číslo";
  TrackBar1->AccessibleName = "Rýchlosť v milisekundách";
  ListBox1->AccessibleName = "Zoznam čísel";
  StringGrid1->AccessibleName = "Tabuľka priebehu";
  CheckBox1->AccessibleName = "Tipovanie A/N";

  Label2->FocusControl = Edit1;

  // Tab follows this list, not the order of creation: NAPLŇ comes before the number field although
  // both it and the field follow their label. A new control that takes the focus needs a place
  // here.
  SetTabOrder({Button1, Edit1, TrackBar1, Button2, Button3, Button4, Button5, Button10, Button11,
               CheckBox1, Button12, Button13, Button14, ListBox1, StringGrid1, Button6, Button7,
               Button8, Button9});
  ActiveControl = Button1;

  // Handlers are bound once every control exists, as the layout is complete by then.
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  // Action is passed by reference, so FormClose can change what closing does. Like the other
  // handlers, this one holds a bare pointer to the form and must not be called after the form is
  // gone.
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  TrackBar1->OnChange = [this](TObject* Sender) { TrackBar1Change(Sender); };
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
  Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
  Button4->OnClick = [this](TObject* Sender) { Button4Click(Sender); };
  Button5->OnClick = [this](TObject* Sender) { Button5Click(Sender); };
  Button6->OnClick = [this](TObject* Sender) { Button6Click(Sender); };
  Button7->OnClick = [this](TObject* Sender) { Button7Click(Sender); };
  Button8->OnClick = [this](TObject* Sender) { Button8Click(Sender); };
  Button9->OnClick = [this](TObject* Sender) { Button9Click(Sender); };
  Panel2->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    Panel2MouseMove(Sender, Shift, X, Y);
  };
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
  Button10->OnClick = [this](TObject* Sender) { Button10Click(Sender); };
  Button11->OnClick = [this](TObject* Sender) { Button11Click(Sender); };
  Button12->OnClick = [this](TObject* Sender) { Button12Click(Sender); };
  Button13->OnClick = [this](TObject* Sender) { Button13Click(Sender); };
  Button14->OnClick = [this](TObject* Sender) { Button14Click(Sender); };
  // These two come last, when the controls and the handlers above are in place.
  BindNarration();
  BindKeyboard();
}

void TForm1::FormCreate(TObject*) {
  // The range is set before the position, because a slider keeps its position within its range:
  // under the layout's minimum of 500, a lower default would be raised to 500.
  TrackBar1->Min = pace::kFastest;
  TrackBar1->Max = pace::kSlowest;
  // A mark every 250 ms puts 13 marks on a range of 0 to 3000.
  TrackBar1->Frequency = 250;
  TrackBar1->Position = pace::kDefault;
  // Written directly, so that the readout is right even when the position did not change and no
  // change was reported.
  Label17->Caption = IntToStr(TrackBar1->Position);
}

// Only the readout is updated; the pace itself is not stored here but stays in the slider's
// position.
void TForm1::TrackBar1Change(TObject*) {
  Label17->Caption = IntToStr(TrackBar1->Position);
}
