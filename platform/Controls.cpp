/*
 * Provides the form's controls on top of Qt widgets. Properties are objects built in each
 * constructor from a getter and a setter, so a plain assignment such as Enabled = false runs code
 * here. Events from the user and the timer reach the form's handlers through
 * Application->Dispatch, while a caption change calls its handler directly. A disabled panel
 * leaves its children enabled for Qt, so buttons ask InputBlockedByPanel themselves. The list and
 * the grid check indexes and throw, and the grid keeps its text in TGridModel, which shows the
 * fixed row as the header.
 */
#include "Controls.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <limits>

#include <cmath>

#include "Accessibility.h"
#include "Forms.h"

bool IsSystemColor(TColor Color) {
  return (Color & clSystemColor) != 0;
}

// Only for a colour that IsSystemColor accepts: with the flag removed, the rest is the palette
// role's own number.
QPalette::ColorRole SystemColorRole(TColor Color) {
  return static_cast<QPalette::ColorRole>(Color & ~clSystemColor);
}

QColor ToQColor(TColor Color, const QPalette& Palette, QPalette::ColorGroup Group) {
  if (IsSystemColor(Color))
    return Palette.color(Group, SystemColorRole(Color));
  // fromRgb ignores the alpha byte, so a plain colour is opaque even though its top byte is zero.
  return QColor::fromRgb(static_cast<QRgb>(Color));
}

QColor ToQColor(TColor Color) {
  return ToQColor(Color, QGuiApplication::palette(), QPalette::Active);
}

QFont SansSerifFont(int PixelHeight, bool Bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  // The height is in pixels, not points, so it does not vary with the screen's dots per inch.
  font.setPixelSize(PixelHeight);
  font.setBold(Bold);
  return font;
}

// Starts at the widget itself and climbs to the window; one disabled panel on the way is enough.
// Null gives false.
bool InputBlockedByPanel(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (const auto* panel = dynamic_cast<const TPanel*>(w); panel && !panel->Enabled)
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
namespace {

// As the web's accessibility guidelines weigh colours: 0 for black, 1 for white.
double RelativeLuminance(const QColor& c) {
  // Undoes the sRGB curve, since the channel weights below apply to linear light.
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Above this luminance black text has more contrast than white: (L + 0.05)^2 = 0.05 * 1.05.
const double kBlackOrWhite = std::sqrt(0.05 * 1.05) - 0.05;

}  // namespace

TLabel::TLabel(QWidget* Parent)
    : TControl(Parent),
      Caption([this] { return text(); },
              [this](const String& s) {
                // Compared before setText, after which the two would always be equal. The handler
                // runs last, when the label already has its new text and size.
                const bool changed = s != text();
                setText(s);
                if (autoSize_)
                  adjustSize();
                if (changed && OnCaptionChange)
                  OnCaptionChange(this);
              }),
      Color([this] { return color_; },
            [this](TColor c) {
              color_ = c;
              ApplyColor();
            }),
      AutoSize([this] { return autoSize_; },
               [this](bool on) {
                 autoSize_ = on;
                 if (on)
                   adjustSize();
               }) {
  // Without this Qt would guess the format, and a caption that looks like markup would be rendered
  // as such.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label does not paint its own background by default, so its Color would not show.
  setAutoFillBackground(true);
  Color = clBtnFace;
}

void TLabel::ApplyColor() {
  // Roles left unset follow the parent and, through it, the desktop's scheme.
  QPalette p;
  if (IsSystemColor(color_)) {
    const QPalette::ColorRole back = SystemColorRole(color_);
    setBackgroundRole(back);
    // The text role is paired with the background role, so that both come from the same part of
    // the scheme and stay readable together.
    setForegroundRole(back == QPalette::Base     ? QPalette::Text
                      : back == QPalette::Button ? QPalette::ButtonText
                                                 : QPalette::WindowText);
  } else {
    // A plain colour keeps its text black or white, whichever stands out more, whatever the
    // scheme's text colour: a light scheme text on the red line would be hard to read.
    const QColor back = ToQColor(color_);
    // Pure red has a luminance of 0.2126 and the threshold is about 0.179, so its text is black.
    const QColor text = RelativeLuminance(back) > kBlackOrWhite ? Qt::black : Qt::white;
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::Window, back);
    // The disabled text colour is left out, so a disabled label still takes it from the scheme,
    // while its background above holds in all three groups.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
      p.setColor(g, QPalette::WindowText, text);
  }
  // Replaces the label's whole palette. On return to a system colour p is empty, which is what
  // removes the plain colours set earlier.
  setPalette(p);
}

// ---------------------------------------------------------------------------------------------
TPanel::TPanel(QWidget* Parent)
    : TControl(Parent),
      Enabled([this] { return enabled_; },
              [this](bool on) {
                if (on == enabled_)
                  return;
                // Stored before the announcement, so that a check of InputBlockedByPanel made
                // during it sees the new state.
                enabled_ = on;
                AnnounceInputBlockChange(this);
              }) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  // Without tracking, movement would be reported only while a mouse button is held.
  setMouseTracking(true);
}

void TPanel::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (!OnMouseMove)
    return;
  // The lambda below refers to these locals, so Dispatch has to run it before returning.
  const QPoint p = e->position().toPoint();
  const TShiftState shift = e->modifiers();
  Application->Dispatch([&] { OnMouseMove(this, shift, p.x(), p.y()); });
}

// ---------------------------------------------------------------------------------------------
TButton::TButton(QWidget* Parent)
    : TControl(Parent),
      Caption([this] { return text(); }, [this](const String& s) { setText(s); }),
      Enabled([this] { return isEnabled(); }, [this](bool on) { setEnabled(on); }) {
  // In a dialog, an auto-default button would also be clicked by Enter pressed in another control.
  // Enter on the focused button is handled in keyPressEvent.
  setAutoDefault(false);
  // Tracking lets a disabled button pass the pointer's movement on to the panel beneath it.
  setMouseTracking(true);
  // Mouse, Space and Enter all end in this signal. A blocked button is still enabled for Qt and
  // still emits it, so the panel is checked here.
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick && !InputBlockedByPanel(this))
      Application->Dispatch([this] { OnClick(this); });
  });
}

void TButton::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Enter on the numeric keypad carries KeypadModifier, which is masked out; with Ctrl, Shift or
  // Alt the key goes to Qt's own handling.
  if (!enter || (e->modifiers() & ~Qt::KeypadModifier)) {
    TControl::keyPressEvent(e);
    return;
  }
  e->accept();
  // Holding the key down clicks once, as Space does.
  if (!e->isAutoRepeat())
    click();
}

bool TButton::event(QEvent* e) {
  // Movement over a button on a disabled panel skips this branch and gets Qt's normal handling.
  if (e->type() == QEvent::MouseMove && !InputBlockedByPanel(this)) {
    if (!isEnabled()) {
      // A disabled control passes its movement on to its parent.
      e->ignore();
      return false;
    }
    // The base class ignores movement while the button is not pressed, which would send it on to
    // the panel; hence the accept comes after this call.
    const bool handled = TControl::event(e);
    e->accept();  // an enabled button keeps its own movement
    return handled;
  }
  return TControl::event(e);
}

// ---------------------------------------------------------------------------------------------
TEdit::TEdit(QWidget* Parent)
    : TControl(Parent), Text([this] { return text(); }, [this](const String& s) { setText(s); }) {
  // Any text may be typed or pasted: the toolkit's default limit would cut it without a word.
  setMaxLength(std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------------------------------------
namespace {

// Keeps each entry's natural width but takes the height through a pointer to the list's field, so
// a new ItemHeight counts at the next layout without a new delegate.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(QObject* parent, const int* height)
      : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), *height_};
  }

 private:
  const int* height_;
};

// An entry or cell cut at its edge: its whole text as a tooltip, always read as plain text.
bool ShowOverflowToolTip(QAbstractItemView* View, QHelpEvent* e) {
  // Over empty space the index is invalid and its text is empty, so the lines up to the check
  // below are harmless.
  const QModelIndex index = View->indexAt(e->pos());
  const QString text = index.data(Qt::DisplayRole).toString();
  // The padding an item's text has on each side. In a cell 64 wide with a margin of 3, text up to
  // 58 wide fits and 59 brings up the tooltip.
  const int margin = View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1;
  // A list's entry reaches as far as its text; what shows of it ends at the view's edge.
  const QRect cell = View->visualRect(index).intersected(View->viewport()->rect());
  if (!index.isValid() ||
      View->fontMetrics().horizontalAdvance(text) <= cell.width() - 2 * margin) {
    // Removes a tooltip left from another cell. Returning true keeps the base class from showing
    // one of its own.
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  // The text is escaped because the tooltip is rich text: a typed "<b>" must appear as typed.
  // pre-wrap keeps runs of spaces yet still wraps long text.
  QToolTip::showText(e->globalPos(),
                     QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() +
                         QStringLiteral("</p>"),
                     View->viewport(), cell);
  return true;
}

String ListIndexError(int Index) {
  return "List index out of bounds (" + QString::number(Index) + ")";
}

}  // namespace

QListWidgetItem* TStrings::Item(int Index) const {
  // Qt would return null here, which callers such as operator[] dereference at once.
  if (Index < 0 || Index >= owner_->count())
    throw EStringListError(ListIndexError(Index));
  return owner_->item(Index);
}

void TStrings::Add(const String& S) {
  owner_->addItem(S);
}

void TStrings::Insert(int Index, const String& S) {
  // Unlike in Item, an index equal to the count is allowed and appends. Qt would quietly clamp an
  // index outside the range.
  if (Index < 0 || Index > owner_->count())
    throw EStringListError(ListIndexError(Index));
  owner_->insertItem(Index, S);
}

void TStrings::Delete(int Index) {
  // Has to be read while the item exists. Item also checks the range, so a bad index throws before
  // anything is removed.
  const bool wasSelected = Item(Index)->isSelected();
  // takeItem hands the item over to the caller, who must delete it.
  delete owner_->takeItem(Index);
  // The toolkit would pass the selection on to a neighbour; the entry took it along instead.
  if (wasSelected)
    owner_->selectionModel()->clear();
}

String TStrings::operator[](int Index) const {
  return Item(Index)->text();
}

int TStrings::Count() const {
  return owner_->count();
}

TListBox::TListBox(QWidget* Parent)
    : TControl(Parent),
      Items(this),
      ItemIndex(
          [this] {
            // Asks for the selection, not the current row, since Qt can have a current entry that
            // is not selected. Single selection leaves at most one, and -1 means none.
            const QModelIndexList selected = selectionModel()->selectedIndexes();
            return selected.isEmpty() ? -1 : selected.first().row();
          },
          [this](int i) {
            // An index out of range, such as -1, clears the selection instead of throwing.
            if (i < 0 || i >= count())
              selectionModel()->clear();
            else
              setCurrentRow(i);
          }),
      ItemHeight([this] { return itemHeight_; },
                 [this](int h) {
                   // Stored before the new layout, which reads it through the delegate's pointer.
                   itemHeight_ = h;
                   doItemsLayout();
                 }) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new FixedHeightDelegate(this, &itemHeight_));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* e) const {
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, e);
  // Only its entry's deletion takes the selection away: not a click on empty space, nor a
  // Ctrl+click on the selected entry.
  if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect))
    return QItemSelectionModel::NoUpdate;
  return command;
}

bool TListBox::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip)
    return ShowOverflowToolTip(this, static_cast<QHelpEvent*>(e));
  return TControl::viewportEvent(e);
}

// ---------------------------------------------------------------------------------------------
TTrackBar::TTrackBar(QWidget* Parent)
    : TControl(Parent),
      Min([this] { return minimum(); }, [this](int v) { setMinimum(v); }),
      Max([this] { return maximum(); }, [this](int v) { setMaximum(v); }),
      Position([this] { return value(); }, [this](int v) { setValue(v); }),
      Frequency([this] { return tickInterval(); }, [this](int v) { setTickInterval(v); }),
      PageSize([this] { return pageStep(); }, [this](int v) { setPageStep(v); }) {
  setOrientation(Qt::Horizontal);
  setTickPosition(QSlider::TicksBelow);
  setSingleStep(1);
  setPageStep(1);
  // Fires for changes made in code as well as by the user, but not when the value stays the same.
  // setValue clamps to the current range, so Min and Max must be set before Position: 1500 against
  // Qt's default maximum of 99 would become 99.
  connect(this, &QSlider::valueChanged, this, [this] {
    if (OnChange)
      Application->Dispatch([this] { OnChange(this); });
  });
}

// ---------------------------------------------------------------------------------------------
int TGridModel::rowCount(const QModelIndex& parent) const {
  // The view sees only the rows below the fixed ones: 5 rows with 1 fixed are 4 here, and view row
  // 0 is grid row 1. Cells have no children, hence 0 for a valid parent.
  return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid())
    return {};
  return Cell(index.column(), index.row() + fixedRows_);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // With no fixed rows, row 0 is an ordinary row in the view and must not appear as a header too.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || fixedRows_ == 0)
    return {};
  return Cell(section, 0);
}

void TGridModel::CheckIndex(int Col, int Row) const {
  if (Col < 0 || Col >= cols_ || Row < 0 || Row >= rows_)
    throw Exception("Grid index out of range");
}

String TGridModel::Cell(int Col, int Row) const {
  CheckIndex(Col, Row);
  // Cells are stored row by row: with 3 columns, column 1 of row 2 is cells_[2 * 3 + 1], that is
  // 7.
  return cells_[static_cast<size_t>(Row) * cols_ + Col];
}

void TGridModel::SetCell(int Col, int Row, const String& S) {
  CheckIndex(Col, Row);
  cells_[static_cast<size_t>(Row) * cols_ + Col] = S;
  // A fixed row exists for the view only as its header, so it needs the header's signal. For other
  // rows the fixed ones are subtracted to get the view's row.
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
  // At least one row stays unfixed, so shrinking to 1 row gives min(1, 0) = 0 fixed rows. Growing
  // again does not bring the fixed row back; FixedRows must be set anew.
  const int newFixed = std::min(fixedRows_, Rows - 1);
  if (newFixed != fixedRows_) {
    // Losing a fixed row shifts the numbering of the view's rows, which an insertion or removal
    // could not express, so the model is reset.
    beginResetModel();
    rows_ = Rows;
    fixedRows_ = newFixed;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endResetModel();
    return;
  }
  if (Rows > rows_) {
    // The range is in view rows, both ends included, and must be announced before rows_ changes.
    // From 3 to 5 rows with 1 fixed, rows 2 to 3 are inserted. As the columns stay the same,
    // resize leaves the old cells in place and adds empty ones.
    beginInsertRows({}, rows_ - fixedRows_, Rows - fixedRows_ - 1);
    rows_ = Rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endInsertRows();
  } else {
    // The same range the other way: from 5 to 3 rows with 1 fixed, view rows 2 to 3 go.
    beginRemoveRows({}, Rows - fixedRows_, rows_ - fixedRows_ - 1);
    rows_ = Rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    endRemoveRows();
  }
}

void TGridModel::SetFixedRows(int Fixed) {
  // Fixed must lie between 0 and the row count less one, so a grid of one row accepts only 0;
  // RowCount has to grow before FixedRows is set.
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
  // A resize would not do, as each row's start depends on the column count: going from 2 to 3
  // columns, row 1 starts at 3 instead of 2. Columns cut off lose their text; new ones are empty.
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
      ColCount([this] { return model_->ColCount(); }, [this](int v) { model_->SetColCount(v); }),
      RowCount([this] { return model_->RowCount(); },
               [this](int v) {
                 model_->SetRowCount(v);
                 // Read back from the model, because SetRowCount may have dropped the fixed row
                 // that the header shows.
                 horizontalHeader()->setVisible(model_->FixedRows() > 0);
               }),
      FixedRows([this] { return model_->FixedRows(); },
                [this](int v) {
                  model_->SetFixedRows(v);
                  horizontalHeader()->setVisible(model_->FixedRows() > 0);
                }),
      model_(new TGridModel(this)),
      Cells(model_) {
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
  // The style's own minimum could otherwise make rows taller than the height asked for.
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
  // per pass, mostly below what is shown, where only the scroll range changes.
  disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this, nullptr);
  connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &TStringGrid::RowCountChanged);
}

bool TStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip)
    return ShowOverflowToolTip(this, static_cast<QHelpEvent*>(e));
  return TControl::viewportEvent(e);
}

void TStringGrid::RowCountChanged(int OldCount, int NewCount) {
  // Rows are only ever added at the end, so OldCount is the first new row. With 20 rows of 24
  // pixels, unscrolled, it starts at 480, out of sight in a view 300 high. Growth from zero rows,
  // visible additions and removals take the base class's full path.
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

// ---------------------------------------------------------------------------------------------
TTimer::TTimer(QObject* Owner)
    : QObject(Owner),
      Enabled([this] { return timer_.isActive(); },
              [this](bool on) {
                // Starting a running QTimer would begin its interval again, so setting the same
                // state twice must not touch it.
                if (on == timer_.isActive())
                  return;
                if (on)
                  timer_.start();
                else
                  timer_.stop();
              }),
      Interval([this] { return timer_.interval(); }, [this](int ms) { timer_.setInterval(ms); }) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // A handler may process events while it waits, as the pause does, and the timer goes on firing
    // meanwhile. Those ticks are dropped, not queued. The flag guards only this path: a handler
    // called directly, as HoldStep does, needs its own guard.
    if (inHandler_ || !OnTimer)
      return;
    inHandler_ = true;
    Application->Dispatch([this] { OnTimer(this); });
    // Reached only if Dispatch returns normally; an exception leaving it would keep the flag set
    // and silence the timer.
    inHandler_ = false;
  });
}
