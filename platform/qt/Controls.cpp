#include "Controls.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <cmath>
#include <limits>

#include "Accessibility.h"
#include "Dispatch.h"

namespace {

bool IsSystemColor(TColor Color) {
  return (Color & clSystemColor) != 0;
}

// The palette role a system colour stands for.
QPalette::ColorRole SystemColorRole(TColor Color) {
  return static_cast<QPalette::ColorRole>(Color & ~clSystemColor);
}

}  // namespace

Word VirtualKey(const QKeyEvent* e) {
  const int key = e->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
  return 0;
}

QColor ToQColor(TColor Color) {
  if (IsSystemColor(Color))
    return QGuiApplication::palette().color(QPalette::Active, SystemColorRole(Color));
  return QColor::fromRgb(static_cast<QRgb>(Color));
}

QFont ToQFont(const TFont& Font) {
  QFont font(Font.Name);
  font.setPixelSize(Font.Height);
  font.setBold(Font.Bold);
  return font;
}

TFont ToTFont(const QFont& Font) {
  return {Font.family(), Font.pixelSize(), Font.bold()};
}

QFont SansSerifFont(int PixelHeight, bool Bold) {
  return ToQFont({QStringLiteral("MS Sans Serif"), PixelHeight, Bold});
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState shift;
  if (Modifiers & Qt::ShiftModifier)
    shift << ssShift;
  if (Modifiers & Qt::AltModifier)
    shift << ssAlt;
  if (Modifiers & Qt::ControlModifier)
    shift << ssCtrl;
  if (Buttons & Qt::LeftButton)
    shift << ssLeft;
  if (Buttons & Qt::RightButton)
    shift << ssRight;
  if (Buttons & Qt::MiddleButton)
    shift << ssMiddle;
  return shift;
}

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
               }),
      Alignment([this] { return alignment_; },
                [this](TAlignment a) {
                  alignment_ = a;
                  ApplyAlignment();
                }),
      Layout([this] { return layout_; },
             [this](TTextLayout l) {
               layout_ = l;
               ApplyAlignment();
             }) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAutoFillBackground(true);
  Color = clBtnFace;
}

void TLabel::ApplyAlignment() {
  const Qt::Alignment across = alignment_ == taCenter         ? Qt::AlignHCenter
                               : alignment_ == taRightJustify ? Qt::AlignRight
                                                              : Qt::AlignLeft;
  const Qt::Alignment down = layout_ == tlCenter   ? Qt::AlignVCenter
                             : layout_ == tlBottom ? Qt::AlignBottom
                                                   : Qt::AlignTop;
  setAlignment(across | down);
}

void TLabel::ApplyColor() {
  // Roles left unset follow the parent and, through it, the desktop's scheme.
  QPalette p;
  if (IsSystemColor(color_)) {
    const QPalette::ColorRole back = SystemColorRole(color_);
    setBackgroundRole(back);
    setForegroundRole(back == QPalette::Base     ? QPalette::Text
                      : back == QPalette::Button ? QPalette::ButtonText
                                                 : QPalette::WindowText);
  } else {
    // A plain colour keeps its text black or white, whichever stands out more, whatever the
    // scheme's text colour: a light scheme text on the red line would be hard to read.
    const QColor back = ToQColor(color_);
    const QColor text = RelativeLuminance(back) > kBlackOrWhite ? Qt::black : Qt::white;
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::Window, back);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
      p.setColor(g, QPalette::WindowText, text);
  }
  setPalette(p);
}

// ---------------------------------------------------------------------------------------------
TPanel::TPanel(QWidget* Parent)
    : TControl(Parent),
      Enabled([this] { return enabled_; },
              [this](bool on) {
                if (on == enabled_)
                  return;
                enabled_ = on;
                AnnounceInputBlockChange(this);
              }) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setMouseTracking(true);
}

void TPanel::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (!OnMouseMove)
    return;
  const QPoint p = e->position().toPoint();
  const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons());
  Dispatch([&] { OnMouseMove(this, shift, p.x(), p.y()); });
}

// ---------------------------------------------------------------------------------------------
TButton::TButton(QWidget* Parent) : TControl(Parent) {
  setAutoDefault(false);
  // Tracking lets a disabled button pass the pointer's movement on to the panel beneath it.
  setMouseTracking(true);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick && !InputBlockedByPanel(this))
      Dispatch([this] { OnClick(this); });
  });
}

void TButton::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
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
  if (e->type() == QEvent::MouseMove && !InputBlockedByPanel(this)) {
    if (!isEnabled()) {
      // A disabled control passes its movement on to its parent.
      e->ignore();
      return false;
    }
    const bool handled = TControl::event(e);
    e->accept();  // an enabled button keeps its own movement
    return handled;
  }
  return TControl::event(e);
}

// ---------------------------------------------------------------------------------------------
TEdit::TEdit(QWidget* Parent) : TControl(Parent) {
  // Any text may be typed or pasted: the toolkit's default limit would cut it without a word.
  setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && OnKeyDown) {
    Word key = VK_RETURN;
    const TShiftState shift = ShiftStateOf(e->modifiers(), QGuiApplication::mouseButtons());
    Dispatch([&] { OnKeyDown(this, key, shift); });
    if (key == 0) {
      e->accept();
      return;
    }
  }
  TControl::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
bool ShowOverflowToolTip(QAbstractItemView* View, QHelpEvent* e) {
  const QModelIndex index = View->indexAt(e->pos());
  const QString text = index.data(Qt::DisplayRole).toString();
  const int margin = View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1;
  // A list's entry reaches as far as its text; what shows of it ends at the view's edge.
  const QRect cell = View->visualRect(index).intersected(View->viewport()->rect());
  if (!index.isValid() ||
      View->fontMetrics().horizontalAdvance(text) <= cell.width() - 2 * margin) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  QToolTip::showText(e->globalPos(),
                     QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() +
                         QStringLiteral("</p>"),
                     View->viewport(), cell);
  return true;
}

namespace {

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

String ListIndexError(int Index) {
  return "List index out of bounds (" + QString::number(Index) + ")";
}

}  // namespace

QListWidgetItem* TStrings::Item(int Index) const {
  if (Index < 0 || Index >= owner_->count())
    throw EStringListError(ListIndexError(Index));
  return owner_->item(Index);
}

void TStrings::Add(const String& S) {
  owner_->addItem(S);
}

void TStrings::Insert(int Index, const String& S) {
  if (Index < 0 || Index > owner_->count())
    throw EStringListError(ListIndexError(Index));
  owner_->insertItem(Index, S);
}

void TStrings::Delete(int Index) {
  const bool wasSelected = Item(Index)->isSelected();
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
            const QModelIndexList selected = selectionModel()->selectedIndexes();
            return selected.isEmpty() ? -1 : selected.first().row();
          },
          [this](int i) {
            if (i < 0 || i >= count())
              selectionModel()->clear();
            else
              setCurrentRow(i);
          }),
      ItemHeight([this] { return itemHeight_; },
                 [this](int h) {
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

void TListBox::focusInEvent(QFocusEvent* e) {
  TControl::focusInEvent(e);
  // A click sets the current entry itself; making one current here would scroll the list under
  // the pointer before the click lands.
  if (e->reason() == Qt::MouseFocusReason)
    return;
  // The current entry is the selected one, or none: the toolkit would make the first entry current
  // unseen, so that the first Down went to the second, and nothing would be named on the way in.
  // Made current anew, the entry is named to assistive technology as the one with the focus.
  const int selected = ItemIndex;
  selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  if (selected >= 0)
    selectionModel()->setCurrentIndex(model()->index(selected, 0), QItemSelectionModel::NoUpdate);
}

bool TListBox::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip)
    return ShowOverflowToolTip(this, static_cast<QHelpEvent*>(e));
  return TControl::viewportEvent(e);
}

// ---------------------------------------------------------------------------------------------
TTrackBar::TTrackBar(QWidget* Parent) : TControl(Parent) {
  setOrientation(Qt::Horizontal);
  setTickPosition(QSlider::TicksBelow);
  setSingleStep(1);
  setPageStep(1);
  connect(this, &QSlider::valueChanged, this, [this] {
    if (OnChange)
      Dispatch([this] { OnChange(this); });
  });
}

// ---------------------------------------------------------------------------------------------
// ---------------------------------------------------------------------------------------------
TTimer::TTimer(QObject* Owner)
    : QObject(Owner),
      Enabled([this] { return timer_.isActive(); },
              [this](bool on) {
                if (on == timer_.isActive())
                  return;
                if (on)
                  timer_.start();
                else
                  timer_.stop();
              }) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (inHandler_ || !OnTimer)
      return;
    inHandler_ = true;
    Dispatch([this] { OnTimer(this); });
    inHandler_ = false;
  });
}
