#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

#include "Controls.h"

// The toolkit's view of the cells (core::Grid); row 0 is shown as the header while it is fixed, so
// it stays on top.
class TGridModel : public QAbstractTableModel, private core::Grid<String>::View {
 public:
  explicit TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The view reads these while it paints, outside any handler: they never throw, and a cell out
  // of range reads as nothing.
  QVariant data(const QModelIndex& index, int role) const noexcept override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const noexcept override;

  core::Grid<String> Cells{*this};

 private:
  void Reshaping(const core::GridShape& From, const core::GridShape& To) override;
  void Reshaped(const core::GridShape& From, const core::GridShape& To) override;
  void CellChanged(int Col, int Row, const String& S) override;
  void RowMarked(int Row) override;
  QVariant Marked(int Row, int role) const noexcept;
  QVariant Shown(int Col, int Row) const noexcept;
};

class TStringGrid : public TControl<QTableView> {
  TGridModel* model_;  // first: the properties reach it

 public:
  explicit TStringGrid(QWidget* Parent);

  Property<int> ColCount;
  // Setting either shows the header exactly while there is a fixed row.
  Property<int> RowCount;
  Property<int> FixedRows;
  // `Cells[Col][Row]`, the header row included; a cell out of range is an error.
  core::GridCells<String> Cells{model_->Cells};

  // A marked row's cells, below the header, show Color behind black or white text and tell
  // assistive technology Description; clWindow and "" is no mark. A row out of range is an error.
  void MarkRow(int Row, TColor Color, const String& Description) {
    model_->Cells.MarkRow(Row, Color, Description);
  }
  TColor RowColor(int Row) const { return model_->Cells.Mark(Row).Color; }
  String RowDescription(int Row) const { return model_->Cells.Mark(Row).Description; }

 protected:
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void RowCountChanged(int OldCount, int NewCount);
};
