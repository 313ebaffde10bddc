#pragma once

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cstdint>
#include <functional>

#include "Classes.h"
#include "Colors.h"
#include "Models.h"
#include "Property.h"
#include "SysUtils.h"

// What a control is placed on: the form or a panel.
using TWinControl = QWidget;
// The key's virtual key code, for the function keys and the letters 'A'..'Z' (whatever the case),
// which the window handles itself; 0 for others.
Word VirtualKey(const QKeyEvent* e);

// A system colour is taken from the application's palette, as an active window shows it.
QColor ToQColor(TColor Color);
// Black or white, whichever reads better on a plain background (core::BlackTextOn).
QColor TextOn(const QColor& Back);

// A face by its name, at a character height in pixels; the application maps the family to the
// nearest installed face.
struct TFont {
  String Name;
  int Height;
  bool Bold = false;
};
QFont ToQFont(const TFont& Font);
TFont ToTFont(const QFont& Font);

// The window's face: "MS Sans Serif" at a character height in pixels.
QFont SansSerifFont(int PixelHeight, bool Bold = false);

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

// Whether input to `w` is held back by a disabled panel it lies on.
bool InputBlockedByPanel(const QWidget* w);

// Whether a user could act on `w` at this moment: it is enabled, no disabled panel holds it back
// and no modal box is open over its window. Every way in asks when its action takes effect, not
// when it was asked for: a deferred click, an assistive technology's press or a change of a
// control's value that comes too late does nothing.
bool UserCanAct(const QWidget* w);
// The same, for an action that starts a handler of the window: also not deeper than handlers may
// nest (kDeepestHandlers).
bool UserCanStartHandler(const QWidget* w);

// How much of an entry or a cell is laid out and drawn: far more than a list or a column shows,
// and little enough that a huge entry costs no more than an ordinary one.
constexpr qsizetype kMostDrawnCharacters = 4096;
// A text as a list or a cell draws it: on one line, every character visible, and of a huge one
// the first kMostDrawnCharacters.
QString DrawnText(const QString& Text);
class TBoundedTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// An entry or cell cut at its edge: its text as a tooltip, always read as plain text, wrapped to
// the screen's width and cut to its height; of a huge text its beginning and its length.
bool ShowOverflowToolTip(QAbstractItemView* View, QHelpEvent* e);
// The tooltip's rich text for `Text`: lines no wider than `Room` as `Metrics` measures them, and
// no more of them than its height holds.
String ToolTipText(const String& Text, const QFontMetrics& Metrics, QSize Room);

// Every control: placement by left, top, width and height, and input that a disabled panel holds
// back.
template <class Base>
class TControl : public Base, public TObject {
 public:
  explicit TControl(TWinControl* Parent)
      : Base(Parent),
        Visible([this] { return !this->isHidden(); }, [this](bool v) { this->setVisible(v); }) {}

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    this->setGeometry(ALeft, ATop, AWidth, AHeight);
  }
  void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

  Property<bool> Visible;
  // What tests and assistive tools find the control by.
  Property<String> Name{[this] { return this->objectName(); },
                        [this](const String& s) { this->setObjectName(s); }};
  Property<TFont> Font{[this] { return ToTFont(this->font()); },
                       [this](const TFont& f) { this->setFont(ToQFont(f)); }};
  Property<int> Left{[this] { return this->x(); }, [this](int v) { this->move(v, this->y()); }};
  Property<int> Top{[this] { return this->y(); }, [this](int v) { this->move(this->x(), v); }};
  // What a screen reader calls the control and tells of it, besides its text.
  Property<String> AccessibleName{[this] { return this->accessibleName(); },
                                  [this](const String& s) { this->setAccessibleName(s); }};
  Property<String> AccessibleDescription{
      [this] { return this->accessibleDescription(); },
      [this](const String& s) { this->setAccessibleDescription(s); }};

 protected:
  bool event(QEvent* e) override {
    if (IsInput(e) && !MovesFocus(e) && InputBlockedByPanel(this)) {
      e->accept();
      return true;
    }
    return Base::event(e);
  }

 private:
  // Tab and Shift+Tab still take the focus on, so that it cannot be caught on a disabled panel.
  static bool MovesFocus(const QEvent* e) {
    if (e->type() != QEvent::KeyPress)
      return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
  }
  static bool IsInput(const QEvent* e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
      case QEvent::HoverLeave:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }
};

// Labels are opaque boxes in their Color and never interpret their text as markup.
class TLabel : public TControl<QLabel> {
 public:
  explicit TLabel(TWinControl* Parent);

  Property<String> Caption;
  Property<TColor> Color;
  Property<bool> AutoSize;
  Property<TAlignment> Alignment;
  Property<TTextLayout> Layout;
  Property<bool> WordWrap{this, &QLabel::wordWrap, &QLabel::setWordWrap};
  // The control its accelerator key and a screen reader's "label for" lead to.
  Property<TWinControl*> FocusControl{this, &QLabel::buddy, &QLabel::setBuddy};
  // Runs when Caption is given a different text.
  TNotifyEvent OnCaptionChange;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void ApplyColor();
  void ApplyAlignment();
  bool ColorHolds() const;
  TColor color_ = clBtnFace;
  bool applying_ = false;
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
};

// A panel with a one-pixel raised bevel. Its Enabled only holds back input: the controls on it
// keep their own enabled state and look, while assistive technology is told they cannot be used.
class TPanel : public TControl<QFrame> {
 public:
  explicit TPanel(TWinControl* Parent);

  Property<bool> Enabled;
  TMouseMoveEvent OnMouseMove;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  bool enabled_ = true;
};

class TButton : public TControl<QPushButton> {
 public:
  explicit TButton(TWinControl* Parent);

  // Clicks it as the user would, if it can be clicked.
  void Click() { click(); }

  // The text on the button; an '&' marks the letter that, with Alt, clicks it.
  Property<String> Caption{this, &QPushButton::text, &QPushButton::setText};
  // A disabled button is greyed out and cannot be clicked.
  Property<bool> Enabled{this, &QWidget::isEnabled, &QWidget::setEnabled};
  // Not run while a disabled panel holds the button back, however the click came.
  TNotifyEvent OnClick;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// A box the user ticks and clears. OnClick runs after the user toggled it, however (mouse, Space,
// assistive technology), never when the program sets Checked; a toggle no user could make now
// (a disabled panel, a modal box) is undone.
class TCheckBox : public TControl<QCheckBox> {
 public:
  explicit TCheckBox(TWinControl* Parent);

  // Plain text: an '&' shows as itself.
  Property<String> Caption;
  Property<bool> Checked;
  Property<bool> Enabled{this, &QWidget::isEnabled, &QWidget::setEnabled};
  TNotifyEvent OnClick;

 private:
  String caption_;
  bool writing_ = false;  // the program itself sets the state
};

class TEdit : public TControl<QLineEdit> {
 public:
  explicit TEdit(TWinControl* Parent);

  // What the field holds.
  Property<String> Text;
  // Selects all of the text, so that what is typed next replaces it.
  void SelectAll();
  // Runs for VK_RETURN before the field's own handling; setting Key to 0 ends that handling.
  TKeyEvent OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  String accepted_;  // the text as it stood after the last change that was let through
  bool writing_ = false;
};

// The entries of a list box and its selection (core::StringList).
using TStrings = core::StringList<String>;

// The selection stays with its entry across inserts and deletes and is lost with it.
class TListBox : public TControl<QListWidget>, private TStrings::View {
 public:
  explicit TListBox(TWinControl* Parent);

  TStrings Items{*this};
  Property<int> ItemIndex;
  Property<int> ItemHeight;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* e) const override;
  bool viewportEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Inserted(int Index, const String& S) override;
  void Deleted(int Index) override;
  void Selected(int Index) override;
  int itemHeight_ = 13;
  bool writing_ = false;  // the program itself changes the entries or the selection
};

// A slider (core::TrackBar), shown by the toolkit's.
class TTrackBar : public TControl<QSlider>, public core::TrackBar {
 public:
  explicit TTrackBar(TWinControl* Parent);

 private:
  void ShowRange(int Low, int High, int At, int Ticks) override;
  void ShowPageSize(int Size) override { setPageStep(Size); }
  bool writing_ = false;  // the program itself moves the thumb
};

// Ticks arrive through event handling. A tick that falls while the handler of the previous one is
// still running is dropped, so a handler that waits for events cannot nest itself without end.
class TTimer : public QObject, public TObject {
 public:
  explicit TTimer(QObject* Owner);

  Property<String> Name{[this] { return objectName(); },
                        [this](const String& s) { setObjectName(s); }};
  Property<bool> Enabled;
  // Milliseconds between two ticks.
  Property<int> Interval{&timer_, &QTimer::interval, qOverload<int>(&QTimer::setInterval)};
  TNotifyEvent OnTimer;

 private:
  QTimer timer_;
  core::TickGate ticks_;
};
