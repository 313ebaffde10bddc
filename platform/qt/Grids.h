#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

#include "Controls.h"

// Holds every cell; row 0 is shown as the header while it is fixed, so it stays on top.
class TGridModel : public QAbstractTableModel {
 public:
  explicit TGridModel(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The view reads these while it paints, outside any handler: they never throw, and a cell out
  // of range reads as nothing.
  QVariant data(const QModelIndex& index, int role) const noexcept override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const noexcept override;

  // The program's own reads and writes: a cell out of range is an error.
  String Cell(int Col, int Row) const;
  void SetCell(int Col, int Row, const String& S);
  int RowCount() const { return rows_; }
  void SetRowCount(int Rows);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int Fixed);
  int ColCount() const { return cols_; }
  void SetColCount(int Cols);

 private:
  bool InRange(int Col, int Row) const noexcept;
  void CheckIndex(int Col, int Row) const;
  QVariant Shown(int Col, int Row) const noexcept;
  int cols_ = 5;
  int rows_ = 5;
  int fixedRows_ = 1;
  std::vector<String> cells_ = std::vector<String>(25);  // row-major
};

class TStringGrid : public TControl<QTableView> {
 public:
  class Cell {
   public:
    Cell(TGridModel* m, int c, int r) : model_(m), col_(c), row_(r) {}
    Cell& operator=(const String& S) {
      model_->SetCell(col_, row_, S);
      return *this;
    }
    operator String() const { return model_->Cell(col_, row_); }

   private:
    TGridModel* model_;
    int col_, row_;
  };
  class Column {
   public:
    Column(TGridModel* m, int c) : model_(m), col_(c) {}
    Cell operator[](int Row) const { return Cell(model_, col_, Row); }

   private:
    TGridModel* model_;
    int col_;
  };
  // Reaches the model only when a cell is used, so it may be declared before the model.
  class CellsAccess {
   public:
    explicit CellsAccess(const TStringGrid* g) : grid_(g) {}
    Column operator[](int Col) const { return Column(grid_->model_, Col); }

   private:
    const TStringGrid* grid_;
  };

  explicit TStringGrid(QWidget* Parent);

  Property<int> ColCount;
  // Setting either shows the header exactly while there is a fixed row.
  Property<int> RowCount;
  Property<int> FixedRows;
  // `Cells[Col][Row]`, the header row included.
  CellsAccess Cells{this};

 protected:
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void RowCountChanged(int OldCount, int NewCount);
  TGridModel* model_;
};
