#include "Grids.h"

#include <QHeaderView>
#include <QHelpEvent>

#include <algorithm>

int TGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Cells.Shape().Rows - Cells.Shape().FixedRows;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Cells.Shape().Cols;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const noexcept {
  if (!index.isValid())
    return {};
  const int row = index.row() + Cells.Shape().FixedRows;
  if (role == Qt::DisplayRole)
    return Shown(index.column(), row);
  return Marked(row, role);
}

QVariant TGridModel::Marked(int Row, int role) const noexcept {
  const core::RowMark<String>* mark = Cells.FindMark(Row);
  if (!mark)
    return {};
  if (role == Qt::AccessibleDescriptionRole && !mark->Description.isEmpty())
    return mark->Description;
  if (mark->Color == clWindow || (role != Qt::BackgroundRole && role != Qt::ForegroundRole))
    return {};
  const QColor back = ToQColor(mark->Color);
  return role == Qt::BackgroundRole ? back : TextOn(back);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const noexcept {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || Cells.Shape().FixedRows == 0)
    return {};
  return Shown(section, 0);
}

QVariant TGridModel::Shown(int Col, int Row) const noexcept {
  if (const String* cell = Cells.Find(Col, Row))
    return *cell;
  return {};
}

void TGridModel::CellChanged(int Col, int Row, const String&) {
  const int fixed = Cells.Shape().FixedRows;
  if (Row < fixed) {
    emit headerDataChanged(Qt::Horizontal, Col, Col);
  } else {
    const QModelIndex i = index(Row - fixed, Col);
    emit dataChanged(i, i, {Qt::DisplayRole});
  }
}

void TGridModel::RowMarked(int Row) {
  const int fixed = Cells.Shape().FixedRows;
  if (Row < fixed)
    return;  // the header shows no mark
  emit dataChanged(index(Row - fixed, 0), index(Row - fixed, Cells.Shape().Cols - 1),
                   {Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
}

// Rows added or dropped below the header are told as such, so that the view keeps what it shows;
// any other change starts the view anew.
void TGridModel::Reshaping(const core::GridShape& From, const core::GridShape& To) {
  const int fixed = From.FixedRows;
  if (To.Cols != From.Cols || To.FixedRows != fixed)
    beginResetModel();
  else if (To.Rows > From.Rows)
    beginInsertRows({}, From.Rows - fixed, To.Rows - fixed - 1);
  else
    beginRemoveRows({}, To.Rows - fixed, From.Rows - fixed - 1);
}

void TGridModel::Reshaped(const core::GridShape& From, const core::GridShape& To) {
  if (To.Cols != From.Cols || To.FixedRows != From.FixedRows)
    endResetModel();
  else if (To.Rows > From.Rows)
    endInsertRows();
  else
    endRemoveRows();
}

TStringGrid::TStringGrid(QWidget* Parent)
    : TControl(Parent),
      model_(new TGridModel(this)),
      ColCount([this] { return model_->Cells.Shape().Cols; },
               [this](int v) { model_->Cells.SetColCount(v); }),
      RowCount([this] { return model_->Cells.Shape().Rows; },
               [this](int v) {
                 model_->Cells.SetRowCount(v);
                 horizontalHeader()->setVisible(model_->Cells.Shape().FixedRows > 0);
               }),
      FixedRows([this] { return model_->Cells.Shape().FixedRows; },
                [this](int v) {
                  model_->Cells.SetFixedRows(v);
                  horizontalHeader()->setVisible(model_->Cells.Shape().FixedRows > 0);
                }) {
  setModel(model_);
  setItemDelegate(new TBoundedTextDelegate(this));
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
