/*
 * Keeps the page's grid in step with a core::Grid of strings. Property setters change the cells,
 * and the grid's callbacks pass the new shape, cell texts and row marks on to the page under this
 * control's handle.
 */
#include "Grids.h"

#include "Text.h"

TStringGrid::TStringGrid(TControl* Parent)
    : TControl(Parent, "grid"),
      ColCount([this] { return cells_.Shape().Cols; }, [this](int v) { cells_.SetColCount(v); }),
      RowCount([this] { return cells_.Shape().Rows; }, [this](int v) { cells_.SetRowCount(v); }),
      FixedRows([this] { return cells_.Shape().FixedRows; },
                [this](int v) { cells_.SetFixedRows(v); }) {
  // Sends the starting shape once, by hand; later shapes arrive through Reshaped.
  const core::GridShape& shape = cells_.Shape();
  mm_grid_shape(Handle(), shape.Cols, shape.Rows, shape.FixedRows);
}

void TStringGrid::Reshaped(const core::GridShape&, const core::GridShape& To) {
  mm_grid_shape(Handle(), To.Cols, To.Rows, To.FixedRows);
}

void TStringGrid::CellChanged(int Col, int Row, const String& S) {
  // A cell shows what the entry holds, whatever it holds, on its one line.
  const std::u16string shown = core::Visible(S.view());
  mm_grid_cell(Handle(), Col, Row, shown.data(), static_cast<int>(shown.size()));
}

void TStringGrid::RowMarked(int Row) {
  const core::RowMark<String>& mark = cells_.Mark(Row);
  const String& description = mark.Description;
  // clWindow removes only the colours: a description given with it still goes to the page, so
  // clearing the mark takes an empty one too.
  if (mark.Color == clWindow) {
    mm_grid_mark(Handle(), Row, "", "", description.units().data(), description.size());
    return;
  }
  const web::Colors colors = web::ColorsOf(mark.Color);
  mm_grid_mark(Handle(), Row, colors.Background(), colors.text, description.units().data(),
               description.size());
}
