#include "Grids.h"

#include <algorithm>

#include "Text.h"

TStringGrid::TStringGrid(TControl* Parent)
    : TControl(Parent, "grid"),
      ColCount([this] { return cols_; }, [this](int v) { Reshape(std::max(v, 1), rows_, fixed_); }),
      RowCount([this] { return rows_; },
               [this](int v) {
                 const int rows = std::max(v, 1);
                 Reshape(cols_, rows, std::min(fixed_, rows - 1));
               }),
      FixedRows([this] { return fixed_; },
                [this](int v) {
                  if (v < 0 || v >= rows_)
                    throw Exception(FromUtf8("Fixed row count must be less than row count"));
                  Reshape(cols_, rows_, v);
                }) {
  mm_grid_shape(Handle(), cols_, rows_, fixed_);
}

void TStringGrid::Reshape(int Cols, int Rows, int Fixed) {
  if (Cols == cols_ && Rows == rows_ && Fixed == fixed_)
    return;
  if (Cols == cols_) {
    // Rows added or dropped at the end keep the others where they are.
    cells_.resize(static_cast<size_t>(Rows) * Cols);
  } else {
    std::vector<String> cells(static_cast<size_t>(Rows) * Cols);
    for (int r = 0; r < std::min(rows_, Rows); ++r)
      for (int c = 0; c < std::min(cols_, Cols); ++c)
        cells[static_cast<size_t>(r) * Cols + c] = cells_[static_cast<size_t>(r) * cols_ + c];
    cells_ = std::move(cells);
  }
  cols_ = Cols;
  rows_ = Rows;
  fixed_ = Fixed;
  mm_grid_shape(Handle(), cols_, rows_, fixed_);
}

void TStringGrid::CheckIndex(int Col, int Row) const {
  if (Col < 0 || Col >= cols_ || Row < 0 || Row >= rows_)
    throw Exception(FromUtf8("Grid index out of range"));
}

String TStringGrid::GetCell(int Col, int Row) const {
  CheckIndex(Col, Row);
  return cells_[static_cast<size_t>(Row) * cols_ + Col];
}

void TStringGrid::SetCell(int Col, int Row, const String& S) {
  CheckIndex(Col, Row);
  String& cell = cells_[static_cast<size_t>(Row) * cols_ + Col];
  if (cell == S)
    return;
  cell = S;
  // A cell shows what the entry holds, whatever it holds, on its one line.
  const std::u16string shown = core::Visible(S.view());
  mm_grid_cell(Handle(), Col, Row, shown.data(), static_cast<int>(shown.size()));
}
