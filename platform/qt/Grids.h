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

 protected:
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void RowCountChanged(int OldCount, int NewCount);
};
