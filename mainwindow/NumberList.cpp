/*
 * Edits the list that the walkthrough reads, and explains in Label36 why an edit was refused.
 * Entries are stored as typed; they are converted to numbers only during a walkthrough.
 */
#include "Form1.h"

void TForm1::Button1Click(TObject*) {
  ListBox1->Items.Add(Edit1->Text);
  for (TButton* b : {Button3, Button4, Button6, Button7, Button8, Button9})
    b->Enabled = true;
  // The field keeps its text, selected, so that the next number typed replaces it.
  Edit1->SelectAll();
  NarrateAdded();
}

void TForm1::Button6Click(TObject*) {
  Label36->Caption = "";
  const int s = ListBox1->ItemIndex;
  if (s == -1)
    ListBox1->Items.Insert(ListBox1->Items.Count(), Edit1->Text);
  else
    ListBox1->Items.Insert(s, Edit1->Text);
}

void TForm1::Button7Click(TObject*) {
  // Cleared first so that repeating the same message counts as a caption change and is spoken
  // again.
  Label36->Caption = "";
  const int s = ListBox1->ItemIndex;
  if (s == -1) {
    Label36->Caption = "Nie je označené, čo mám zmazať!";
    return;
  }
  ListBox1->Items.Delete(s);
}

void TForm1::Button8Click(TObject*) {
  Label36->Caption = "";
  const int s = ListBox1->ItemIndex;
  if (s == 0) {
    Label36->Caption = "Nejde ísť hore!";
  } else if (s == -1) {
    Label36->Caption = "Nie je označené, čím sa mám posunúť hore!";
  } else {
    // The neighbour is moved, not the selected entry, so the selection stays where it belongs.
    // With A B C and B selected, A is inserted at 2 (A B A C) and deleted at 0 (B A C).
    const String t = ListBox1->Items[s - 1];
    ListBox1->Items.Insert(s + 1, t);
    ListBox1->Items.Delete(s - 1);
  }
}

void TForm1::Button9Click(TObject*) {
  Label36->Caption = "";
  const int s = ListBox1->ItemIndex;
  if (s == ListBox1->Items.Count() - 1) {
    Label36->Caption = "Nejde ísť dole!";
  } else if (s == -1) {
    Label36->Caption = "Nie je označené, čím sa mám posunúť dole!";
  } else {
    // The mirror case: with B selected in A B C, C is inserted at 1 (A C B C), and its old copy,
    // pushed down by one, is deleted at 3.
    const String t = ListBox1->Items[s + 1];
    ListBox1->Items.Insert(s, t);
    ListBox1->Items.Delete(s + 2);
    Delay(TrackBar1->Position / 2);
  }
}

void TForm1::Panel2MouseMove(TObject*, TShiftState, int, int) {
  if (Button3->Enabled || Button4->Enabled)
    Label36->Caption = "";
  else
    Label36->Caption = "Najskôr treba naplniť Listbox!";
}
