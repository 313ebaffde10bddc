#pragma once

#include "Controls.h"

// A grid of texts (core::Grid); row 0 is shown as the header while it is fixed, so it stays on top.
class TStringGrid : public TControl, private core::Grid<String>::View {
  core::Grid<String> cells_{*this};  // first: the properties reach it

 public:
  explicit TStringGrid(TControl* Parent);

  Property<int> ColCount;
  // Setting RowCount to 1 also drops the fixed row.
  Property<int> RowCount;
  Property<int> FixedRows;
  // `Cells[Col][Row]`, the header row included; a cell out of range is an error.
  core::GridCells<String> Cells{cells_};

  // A marked row's cells, below the header, show Color behind black or white text and tell
  // assistive technology Description; clWindow and "" is no mark. A row out of range is an error.
  void MarkRow(int Row, TColor Color, const String& Description) {
    cells_.MarkRow(Row, Color, Description);
  }
  TColor RowColor(int Row) const { return cells_.Mark(Row).Color; }
  String RowDescription(int Row) const { return cells_.Mark(Row).Description; }

 private:
  void Reshaping(const core::GridShape&, const core::GridShape&) override {}
  void Reshaped(const core::GridShape& From, const core::GridShape& To) override;
  void CellChanged(int Col, int Row, const String& S) override;
  void RowMarked(int Row) override;
};
