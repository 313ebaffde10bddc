#include "Controls.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <limits>

#include "Accessibility.h"
#include "Dispatch.h"
#include "Text.h"

namespace {

using core::IsSystemColor;

// The palette role a system colour stands for.
QPalette::ColorRole SystemColorRole(TColor Color) {
  switch (Color) {
    case clWindowText:
      return QPalette::WindowText;
    case clWindow:
      return QPalette::Base;
    default:
      return QPalette::Window;
  }
}

}  // namespace

Word VirtualKey(const QKeyEvent* e) {
  const int key = e->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
  // Shift or Caps Lock gives the same key: the code is the capital's.
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<Word>('A' + (key - Qt::Key_A));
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

namespace {

// While it lives, changes to a control are the program's own.
class OwnChange {
 public:
  explicit OwnChange(bool& Flag) : flag_(Flag), was_(Flag) { flag_ = true; }
  ~OwnChange() { flag_ = was_; }
  OwnChange(const OwnChange&) = delete;
  OwnChange& operator=(const OwnChange&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

bool UserCanAct(const QWidget* w) {
  if (!w->isEnabled() || InputBlockedByPanel(w))
    return false;
  // A modal box blocks every window but its own.
  const QWidget* modal = QApplication::activeModalWidget();
  return !modal || modal == w->window();
}

bool UserCanStartHandler(const QWidget* w) {
  return HandlerMayStart() && UserCanAct(w);
}

// ---------------------------------------------------------------------------------------------
QColor TextOn(const QColor& Back) {
  return core::BlackTextOn(Back.rgb() & 0xFFFFFF) ? Qt::black : Qt::white;
}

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

void TLabel::changeEvent(QEvent* e) {
  TControl::changeEvent(e);
  // A desktop's theme may hand every widget its scheme, or a style restore a palette it saved
  // earlier, at any moment, also while a walkthrough is held: a plain colour of the program's
  // own is put back at once.
  const QEvent::Type t = e->type();
  if ((t == QEvent::PaletteChange || t == QEvent::StyleChange) && !applying_ && !ColorHolds())
    ApplyColor();
}

bool TLabel::ColorHolds() const {
  if (IsSystemColor(color_))
    return true;  // follows the scheme, whatever it is
  const QColor back = ToQColor(color_);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    if (palette().color(g, QPalette::Window) != back)
      return false;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    if (palette().color(g, QPalette::WindowText) != TextOn(back))
      return false;
  return backgroundRole() == QPalette::Window && autoFillBackground();
}

void TLabel::ApplyColor() {
  const OwnChange w(applying_);
  // Roles left unset follow the parent and, through it, the desktop's scheme.
  QPalette p;
  if (IsSystemColor(color_)) {
    const QPalette::ColorRole back = SystemColorRole(color_);
    setBackgroundRole(back);
    setForegroundRole(back == QPalette::Base     ? QPalette::Text
                      : back == QPalette::Button ? QPalette::ButtonText
                                                 : QPalette::WindowText);
  } else {
    const QColor back = ToQColor(color_);
    const QColor text = TextOn(back);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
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
  // Every click ends here, whichever way it came: the mouse, a key, click() from code, a click
  // deferred or animated by the toolkit, an assistive technology's press.
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick && UserCanStartHandler(this))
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
TCheckBox::TCheckBox(QWidget* Parent)
    : TControl(Parent),
      Caption([this] { return caption_; },
              [this](const String& s) {
                caption_ = s;
                String shown = s;
                setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
              }),
      Checked([this] { return isChecked(); },
              [this](bool on) {
                const OwnChange w(writing_);
                setChecked(on);
              }) {
  // Every change of the state ends here, whichever way it came: the mouse, Space, click() from
  // code, an assistive technology's toggle (which the toolkit makes without a click).
  connect(this, &QCheckBox::toggled, this, [this](bool on) {
    if (writing_)
      return;
    if (!UserCanStartHandler(this)) {
      const OwnChange w(writing_);
      setChecked(!on);
      return;
    }
    if (OnClick)
      Dispatch([this] { OnClick(this); });
  });
}

// ---------------------------------------------------------------------------------------------
TEdit::TEdit(QWidget* Parent)
    : TControl(Parent),
      Text([this] { return text(); },
           [this](const String& s) {
             const OwnChange w(writing_);
             setText(s);
             accepted_ = s;
           }) {
  // Any text may be typed or pasted: the toolkit's default limit would cut it without a word.
  setMaxLength(std::numeric_limits<int>::max());
  // Assistive technology edits the text through the toolkit's own calls; an edit no user could
  // make now (a modal box is open) is undone.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (writing_ || UserCanAct(this)) {
      accepted_ = t;
      return;
    }
    const OwnChange w(writing_);
    setText(accepted_);
  });
}

void TEdit::SelectAll() {
  // The toolkit measures the text up to its cursor: a cursor left at the end of a huge paste costs
  // a second or more. Such a text is selected from its end back to its start instead.
  const int length = int(std::min<qsizetype>(text().size(), std::numeric_limits<int>::max()));
  if (length <= kMostDrawnCharacters)
    selectAll();
  else
    setSelection(length, -length);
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
String ToolTipText(const String& Text, const QFontMetrics& Metrics, QSize Room) {
  // The note and the paragraphs' margins take about two lines of the room.
  const int most = std::max(1, Room.height() / std::max(1, Metrics.lineSpacing()) - 2);
  const core::ToolTip tip = core::OverflowToolTip(
      CoreText(Text),
      [&](std::u16string_view Line) { return Metrics.horizontalAdvance(FromCore(Line)); },
      Room.width(), static_cast<std::size_t>(most));
  QStringList lines;
  for (const std::u16string& line : tip.Lines)
    lines << FromCore(line).toHtmlEscaped();
  String html = QStringLiteral("<p style='white-space:pre-wrap'>") + lines.join("<br>") +
                QStringLiteral("</p>");
  if (!tip.Note.empty())
    html += QStringLiteral("<p>") + FromCore(tip.Note).toHtmlEscaped() + QStringLiteral("</p>");
  return html;
}

namespace {

// Moves a top-level window back inside its screen's available area whenever it leaves it.
class KeepOnScreen : public QObject {
 public:
  void Fit(QWidget* w) const {
    // The frame counts, where the platform draws one.
    const QRect room = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    if (room.contains(frame))
      return;
    w->move(
        std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
        std::clamp(frame.y(), room.top(),
                   std::max(room.top(), room.bottom() + 1 - frame.height())));
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && o->isWidgetType())
      Fit(static_cast<QWidget*>(o));
    return false;
  }
};

}  // namespace

bool ShowOverflowToolTip(QAbstractItemView* View, QHelpEvent* e) {
  const QModelIndex index = View->indexAt(e->pos());
  const QString text = index.data(Qt::DisplayRole).toString();
  const int margin = View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1;
  // A list's entry reaches as far as its text; what shows of it ends at the view's edge.
  const QRect cell = View->visualRect(index).intersected(View->viewport()->rect());
  // A text past a few thousand characters is taken as too wide without measuring all of it.
  if (!index.isValid() || (text.size() <= kMostDrawnCharacters &&
                           View->fontMetrics().horizontalAdvance(FromCore(
                               core::Visible(CoreText(text)))) <= cell.width() - 2 * margin)) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  const QScreen* screen = View->screen();
  // Under half the screen's width, its margins included: the tooltip then fits on one side of
  // the pointer or the other. Half its height as well, so that it fits above or below.
  const QSize room(screen->availableGeometry().width() / 2 - 24,
                   screen->availableGeometry().height() / 2);
  QToolTip::showText(e->globalPos(), ToolTipText(text, QFontMetrics(QToolTip::font()), room),
                     View->viewport(), cell);
  // The toolkit places the tip before it has its final size and may resize it after: it is kept
  // inside the screen at every move and resize.
  for (QWidget* tip : QApplication::topLevelWidgets())
    if (tip->windowType() == Qt::ToolTip && tip->isVisible()) {
      static KeepOnScreen keeper;
      tip->removeEventFilter(&keeper);
      tip->installEventFilter(&keeper);
      keeper.Fit(tip);
    }
  return true;
}

QString DrawnText(const QString& Text) {
  if (Text.size() <= kMostDrawnCharacters)
    return FromCore(core::Visible(CoreText(Text)));
  qsizetype end = kMostDrawnCharacters;
  if (Text[end].isLowSurrogate())
    --end;  // not between the halves of a character
  // A line break would take the entry onto a line the view has no room for, and a control
  // character would not show at all.
  return FromCore(core::Visible(CoreText(Text.left(end))));
}

void TBoundedTextDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = DrawnText(option->text);
}

namespace {

class FixedHeightDelegate : public TBoundedTextDelegate {
 public:
  FixedHeightDelegate(QObject* parent, const int* height)
      : TBoundedTextDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {TBoundedTextDelegate::sizeHint(option, index).width(), *height_};
  }

 private:
  const int* height_;
};

}  // namespace

TListBox::TListBox(QWidget* Parent)
    : TControl(Parent),
      ItemIndex([this] { return Items.ItemIndex(); }, [this](int i) { Items.SetItemIndex(i); }),
      ItemHeight([this] { return itemHeight_; },
                 [this](int h) {
                   itemHeight_ = h;
                   doItemsLayout();
                 }) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new FixedHeightDelegate(this, &itemHeight_));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // Assistive technology selects through the selection model; a selection no user could make now
  // (a modal box is open) is undone.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            if (writing_)
              return;
            if (UserCanAct(this)) {
              const QModelIndexList now = selectionModel()->selectedIndexes();
              Items.UserSelected(now.isEmpty() ? -1 : now.first().row());
              return;
            }
            const OwnChange w(writing_);
            selectionModel()->select(selected, QItemSelectionModel::Deselect);
            selectionModel()->select(deselected, QItemSelectionModel::Select);
          });
}

void TListBox::Inserted(int Index, const String& S) {
  const OwnChange w(writing_);
  insertItem(Index, S);
}

void TListBox::Deleted(int Index) {
  const OwnChange w(writing_);
  delete takeItem(Index);
}

void TListBox::Selected(int Index) {
  // The toolkit would pass the selection of a deleted entry on to a neighbour; the entry took it
  // along instead.
  const OwnChange w(writing_);
  if (Index < 0)
    selectionModel()->clear();
  else
    setCurrentRow(Index);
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
  // The current entry is the selected one, or with none the first, left unselected. Made current
  // anew, the entry is named to assistive technology as the one with the focus.
  const int selected = ItemIndex;
  selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  if (count() > 0)
    selectionModel()->setCurrentIndex(model()->index(std::max(selected, 0), 0),
                                      QItemSelectionModel::NoUpdate);
  // The list's own focus is told after this, and a screen reader stays with what was told last; a
  // selected entry it finds on its own, an unselected one only if it is told again.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
          return;
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&event);
      },
      Qt::QueuedConnection);
}

void TListBox::keyPressEvent(QKeyEvent* e) {
  // With none selected the current entry is only there to be named: keys act as they would with no
  // current entry, so that the first Down selects the first entry instead of passing over it.
  if (ItemIndex < 0)
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  TControl::keyPressEvent(e);
}

bool TListBox::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip)
    return ShowOverflowToolTip(this, static_cast<QHelpEvent*>(e));
  return TControl::viewportEvent(e);
}

// ---------------------------------------------------------------------------------------------
TTrackBar::TTrackBar(QWidget* Parent) : TControl(Parent), core::TrackBar(this) {
  setOrientation(Qt::Horizontal);
  setTickPosition(QSlider::TicksBelow);
  setSingleStep(1);
  setPageStep(model_.PageSize());
  ShowRange(model_.Min(), model_.Max(), model_.Position(), model_.Frequency());
  // The user's moves, by the mouse, a key or an assistive technology, go to the model.
  connect(this, &QSlider::valueChanged, this, [this](int v) {
    if (!writing_)
      model_.SetPosition(v);
  });
}

void TTrackBar::ShowRange(int Low, int High, int At, int Ticks) {
  const OwnChange w(writing_);
  setRange(Low, High);
  setValue(At);
  setTickInterval(Ticks);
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
    if (OnTimer)
      ticks_.Tick([this] { Dispatch([this] { OnTimer(this); }); });
  });
}
