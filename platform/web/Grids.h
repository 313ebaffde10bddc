#pragma once

#include <vector>

#include "Controls.h"

// A grid of texts; row 0 is shown as the header while it is fixed, so it stays on top.
class TStringGrid : public TControl {
 public:
  class Cell {
   public:
    Cell(TStringGrid* g, int c, int r) : grid_(g), col_(c), row_(r) {}
    Cell& operator=(const String& S) {
      grid_->SetCell(col_, row_, S);
      return *this;
    }
    operator String() const { return grid_->GetCell(col_, row_); }

   private:
    TStringGrid* grid_;
    int col_, row_;
  };
  class Column {
   public:
    Column(TStringGrid* g, int c) : grid_(g), col_(c) {}
    Cell operator[](int Row) const { return Cell(grid_, col_, Row); }

   private:
    TStringGrid* grid_;
    int col_;
  };
  class CellsAccess {
   public:
    explicit CellsAccess(TStringGrid* g) : grid_(g) {}
    Column operator[](int Col) const { return Column(grid_, Col); }

   private:
    TStringGrid* grid_;
  };

  explicit TStringGrid(TControl* Parent);

  Property<int> ColCount;
  // Setting RowCount to 1 also drops the fixed row.
  Property<int> RowCount;
  Property<int> FixedRows;
  // `Cells[Col][Row]`, the header row included; a cell out of range is an error.
  CellsAccess Cells{this};

 private:
  String GetCell(int Col, int Row) const;
  void SetCell(int Col, int Row, const String& S);
  void Reshape(int Cols, int Rows, int Fixed);
  void CheckIndex(int Col, int Row) const;
  int cols_ = 5;
  int rows_ = 5;
  int fixed_ = 1;
  std::vector<String> cells_ = std::vector<String>(25);  // row-major
};
