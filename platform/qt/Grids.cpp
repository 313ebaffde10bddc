#include "Grids.h"

#include <QHeaderView>
#include <QHelpEvent>

#include <algorithm>
#include <utility>

int TGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const noexcept {
  if (role != Qt::DisplayRole || !index.isValid())
    return {};
  return Shown(index.column(), index.row() + fixedRows_);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const noexcept {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || fixedRows_ == 0)
    return {};
  return Shown(section, 0);
}

bool TGridModel::InRange(int Col, int Row) const noexcept {
  return Col >= 0 && Col < cols_ && Row >= 0 && Row < rows_;
}

QVariant TGridModel::Shown(int Col, int Row) const noexcept {
  if (!InRange(Col, Row))
    return {};
  return cells_[static_cast<size_t>(Row) * cols_ + Col];
}

void TGridModel::CheckIndex(int Col, int Row) const {
  if (!InRange(Col, Row))
    throw Exception("Grid index out of range");
}

String TGridModel::Cell(int Col, int Row) const {
  CheckIndex(Col, Row);
  return cells_[static_cast<size_t>(Row) * cols_ + Col];
}

void TGridModel::SetCell(int Col, int Row, const String& S) {
  CheckIndex(Col, Row);
  cells_[static_cast<size_t>(Row) * cols_ + Col] = S;
  if (Row < fixedRows_) {
    emit headerDataChanged(Qt::Horizontal, Col, Col);
  } else {
    const QModelIndex i = index(Row - fixedRows_, Col);
    emit dataChanged(i, i, {Qt::DisplayRole});
  }
}

void TGridModel::SetRowCount(int Rows) {
  Rows = std::max(Rows, 1);
  if (Rows == rows_)
    return;
  const int newFixed = std::min(fixedRows_, Rows - 1);
  if (newFixed != fixedRows_) {
    beginResetModel();
    rows_ = Rows;
    fixedRows_ = newFixed;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endResetModel();
    return;
  }
  if (Rows > rows_) {
    beginInsertRows({}, rows_ - fixedRows_, Rows - fixedRows_ - 1);
    rows_ = Rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endInsertRows();
  } else {
    beginRemoveRows({}, Rows - fixedRows_, rows_ - fixedRows_ - 1);
    rows_ = Rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endRemoveRows();
  }
}

void TGridModel::SetFixedRows(int Fixed) {
  if (Fixed < 0 || Fixed >= rows_)
    throw Exception("Fixed row count must be less than row count");
  if (Fixed == fixedRows_)
    return;
  beginResetModel();
  fixedRows_ = Fixed;
  endResetModel();
}

void TGridModel::SetColCount(int Cols) {
  Cols = std::max(Cols, 1);
  if (Cols == cols_)
    return;
  std::vector<String> cells(static_cast<size_t>(rows_) * Cols);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < std::min(cols_, Cols); ++c)
      cells[static_cast<size_t>(r) * Cols + c] = cells_[static_cast<size_t>(r) * cols_ + c];
  beginResetModel();
  cols_ = Cols;
  cells_ = std::move(cells);
  endResetModel();
}

TStringGrid::TStringGrid(QWidget* Parent)
    : TControl(Parent),
      // The model is reached when the property is used, not when it is made.
      ColCount([this] { return model_->ColCount(); }, [this](int v) { model_->SetColCount(v); }),
      RowCount([this] { return model_->RowCount(); },
               [this](int v) {
                 model_->SetRowCount(v);
                 horizontalHeader()->setVisible(model_->FixedRows() > 0);
               }),
      FixedRows([this] { return model_->FixedRows(); },
                [this](int v) {
                  model_->SetFixedRows(v);
                  horizontalHeader()->setVisible(model_->FixedRows() > 0);
                }),
      model_(new TGridModel(this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  // Reached by Tab like any control, and left by it; the keys then move through the rows.
  setFocusPolicy(Qt::StrongFocus);
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  // Cells are cut at their edge, so that the digits shown are the real ones.
  setTextElideMode(Qt::ElideNone);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(24);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  header->setMinimumSectionSize(1);
  header->setDefaultSectionSize(64);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setFixedHeight(24);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The view lays out and repaints all it shows whenever a row is added; the walkthrough adds one
  // per pass, mostly below what is shown, where only the scroll range changes. This takes over
  // the view's own internal connection: checked on Qt 6.4.2 (Debian 12's qt6-base). After a Qt
  // upgrade tst_window's gridGrowsRowByRow fails if rows in sight go undrawn, the scroll range
  // differs from a full layout, or the last row cannot be reached; whether the saving still holds
  // shows in the benchmark's ms_per_wait.
  disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this, nullptr);
  connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &TStringGrid::RowCountChanged);
}

bool TStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip)
    return ShowOverflowToolTip(this, static_cast<QHelpEvent*>(e));
  return TControl::viewportEvent(e);
}

void TStringGrid::RowCountChanged(int OldCount, int NewCount) {
  const bool appendedOutOfSight =
      NewCount > OldCount && OldCount > 0 &&
      verticalHeader()->sectionViewportPosition(OldCount) >= viewport()->height();
  if (appendedOutOfSight)
    updateGeometries();
  else
    rowCountChanged(OldCount, NewCount);
}

QModelIndex TStringGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
  // Home and End go to the first and last row, not along the row.
  if (Action == MoveHome || Action == MoveEnd)
    Modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(Action, Modifiers);
}
