#pragma once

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
#include <QTimer>

#include <cstdint>
#include <functional>

#include "Property.h"
#include "SysUtils.h"

using TObject = QObject;
using TShiftState = Qt::KeyboardModifiers;
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Plain colours are 0xRRGGBB. A system colour stands for a role of the desktop's colour scheme
// and is looked up when it is painted, so that the window follows the scheme and its changes.
enum TColor : std::uint32_t {
  clBlack = 0x000000,
  clRed = 0xFF0000,
  clWhite = 0xFFFFFF,
  clSystemColor = 0x80000000,
  clWindowText = clSystemColor | std::uint32_t(QPalette::WindowText),
  clWindow = clSystemColor | std::uint32_t(QPalette::Base),
  clBtnFace = clSystemColor | std::uint32_t(QPalette::Window),
};
// A system colour is taken from the application's palette, as an active window shows it.
QColor ToQColor(TColor Color);

// The window's face: "MS Sans Serif" at a character height in pixels; the application maps the
// family to the nearest installed face.
QFont SansSerifFont(int PixelHeight, bool Bold = false);

// Whether input to `w` is held back by a disabled panel it lies on.
bool InputBlockedByPanel(const QWidget* w);

// An entry or cell cut at its edge: its whole text as a tooltip, always read as plain text.
bool ShowOverflowToolTip(QAbstractItemView* View, QHelpEvent* e);

// Every control: placement by left, top, width and height, and input that a disabled panel holds
// back.
template <class Base>
class TControl : public Base {
 public:
  explicit TControl(QWidget* Parent)
      : Base(Parent),
        Visible([this] { return !this->isHidden(); }, [this](bool v) { this->setVisible(v); }) {}

  void SetBounds(int Left, int Top, int Width, int Height) {
    this->setGeometry(Left, Top, Width, Height);
  }

  Property<bool> Visible;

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
  explicit TLabel(QWidget* Parent);

  Property<String> Caption;
  Property<TColor> Color;
  Property<bool> AutoSize;
  // Runs when Caption is given a different text.
  TNotifyEvent OnCaptionChange;

 private:
  void ApplyColor();
  TColor color_ = clBtnFace;
  bool autoSize_ = true;
};

// A panel with a one-pixel raised bevel. Its Enabled only holds back input: the controls on it
// keep their own enabled state and look, while assistive technology is told they cannot be used.
class TPanel : public TControl<QFrame> {
 public:
  explicit TPanel(QWidget* Parent);

  Property<bool> Enabled;
  TMouseMoveEvent OnMouseMove;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  bool enabled_ = true;
};

class TButton : public TControl<QPushButton> {
 public:
  explicit TButton(QWidget* Parent);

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

class TEdit : public TControl<QLineEdit> {
 public:
  explicit TEdit(QWidget* Parent);

  // What the field holds.
  Property<String> Text{this, &QLineEdit::text, &QLineEdit::setText};
};

class TListBox;

// The entries of a list box.
class TStrings {
 public:
  explicit TStrings(TListBox* Owner) : owner_(Owner) {}

  void Add(const String& S);
  void Insert(int Index, const String& S);
  void Delete(int Index);
  String operator[](int Index) const;
  int Count() const;

 private:
  QListWidgetItem* Item(int Index) const;
  TListBox* owner_;
};

// The selection stays with its entry across inserts and deletes and is lost with it.
class TListBox : public TControl<QListWidget> {
 public:
  explicit TListBox(QWidget* Parent);

  TStrings Items;
  Property<int> ItemIndex;
  Property<int> ItemHeight;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* e) const override;
  bool viewportEvent(QEvent* e) override;

 private:
  int itemHeight_ = 13;
};

class TTrackBar : public TControl<QSlider> {
 public:
  explicit TTrackBar(QWidget* Parent);

  // The range the thumb moves in.
  Property<int> Min{this, &QSlider::minimum, &QSlider::setMinimum};
  Property<int> Max{this, &QSlider::maximum, &QSlider::setMaximum};
  // Where the thumb stands; each change of it, by the user or the program, runs OnChange.
  Property<int> Position{this, &QSlider::value, &QSlider::setValue};
  // The distance between two tick marks.
  Property<int> Frequency{this, &QSlider::tickInterval, &QSlider::setTickInterval};
  // How far Page Up and Page Down move the thumb.
  Property<int> PageSize{this, &QSlider::pageStep, &QSlider::setPageStep};
  TNotifyEvent OnChange;
};

// Ticks arrive through event handling. A tick that falls while the handler of the previous one is
// still running is dropped, so a handler that waits for events cannot nest itself without end.
class TTimer : public QObject {
 public:
  explicit TTimer(QObject* Owner);

  Property<bool> Enabled;
  // Milliseconds between two ticks.
  Property<int> Interval{&timer_, &QTimer::interval, qOverload<int>(&QTimer::setInterval)};
  TNotifyEvent OnTimer;

 private:
  QTimer timer_;
  bool inHandler_ = false;
};
