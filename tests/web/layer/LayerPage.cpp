// A page of the layer's controls the window does not use yet, for the page's tests: a check box,
// the form's letter keys and a grid's row marks. What the program sees is written to labels, which
// the tests read from the accessibility tree.
#include "Controls.h"
#include "Forms.h"
#include "Grids.h"
#include "SysUtils.h"
#include "Web.h"

namespace {

class TLayerForm : public TForm {
 public:
  TLayerForm() {
    Name = "LayerForm";
    Caption = "Vrstva";
    SetClientSize(600, 300);
    Box = new TCheckBox(this);
    Box->Name = "Box";
    Box->Caption = "Tipovanie A/N";
    Box->SetBounds(8, 8, 150, 20);
    Box->OnClick = [this](TObject*) {
      ++clicks_;
      Report();
    };
    // Checks the box by code, which runs no OnClick.
    Make(Toggle, "Toggle", "Prepni", 8, 36, [this] {
      Box->Checked = !Box->Checked;
      Report();
    });
    // Takes a while before it disables the box: a click given meanwhile is queued before it.
    Make(Lock, "Lock", "Zamkni", 90, 36, [this] {
      Sleep(800);
      Box->Enabled = !Box->Enabled;
      Report();
    });
    Make(Drop, "Drop", "Uber riadok", 172, 36, [this] {
      Grid->RowCount = Grid->RowCount - 1;
      Grid->RowCount = Grid->RowCount + 1;
    });
    Field = new TEdit(this);
    Field->Name = "Field";
    Field->AccessibleName = "Pole";
    Field->SetBounds(8, 66, 120, 21);
    State = new TLabel(this);
    State->Name = "State";
    State->SetBounds(260, 8, 300, 16);
    Keys = new TLabel(this);
    Keys->Name = "Keys";
    Keys->SetBounds(260, 28, 300, 16);
    Grid = new TStringGrid(this);
    Grid->Name = "Grid";
    Grid->AccessibleName = "Tabuľka";
    Grid->SetBounds(8, 96, 200, 130);
    Grid->ColCount = 3;
    Grid->RowCount = 4;
    Grid->FixedRows = 1;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        Grid->Cells[col][row] = IntToStr(row) + "/" + IntToStr(col);
    Grid->MarkRow(1, TColor(0x000080), "správny tip");
    Grid->MarkRow(3, TColor(0xFFFF80), "nesprávny tip");
    Grid->Cells[1][1] = "x";  // a cell's text keeps its row's mark
    KeyPreview = true;
    OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
      keys_ += (keys_.isEmpty() ? "" : " ") + IntToStr(Key) + (Shift.Contains(ssShift) ? "s" : "");
      Keys->Caption = keys_;
    };
    Report();
  }

  TCheckBox* Box;
  TButton *Toggle, *Lock, *Drop;
  TEdit* Field;
  TLabel *State, *Keys;
  TStringGrid* Grid;

 private:
  template <class F>
  void Make(TButton*& Button, const char* Name, const char* Text, int Left, int Top, F Handler) {
    Button = new TButton(this);
    Button->Name = Name;
    Button->Caption = Text;
    Button->SetBounds(Left, Top, 75, 24);
    Button->OnClick = [Handler](TObject*) { Handler(); };
  }
  void Report() {
    State->Caption = "klik " + IntToStr(clicks_) + (Box->Checked ? " áno" : " nie") +
                     (Box->Enabled ? "" : " zamknuté");
  }
  int clicks_ = 0;
  String keys_;
};

}  // namespace

int main() {
  TApplication app;
  Application->Initialize();
  TLayerForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  delete form;
  mm_end();
  return 0;
}
