#pragma once

// The controls of the web backend: each is an element of the page, made and changed through
// Web.h; what the program reads back comes from its own state here, except the text of an edit
// field, which the user changes in the page.

#include <cstdint>
#include <functional>
#include <vector>

#include "Property.h"
#include "SysUtils.h"
#include "Web.h"

class TObject;
using TShiftState = unsigned;
enum : TShiftState { ssShift = 1, ssCtrl = 2, ssAlt = 4 };
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Plain colours are 0xRRGGBB. A system colour stands for a role of the page's colour scheme,
// which follows the browser's light or dark scheme.
enum TColor : std::uint32_t {
  clBlack = 0x000000,
  clRed = 0xFF0000,
  clWhite = 0xFFFFFF,
  clSystemColor = 0x80000000,
  clWindowText = clSystemColor | 1,
  clWindow = clSystemColor | 2,
  clBtnFace = clSystemColor | 3,
};

// Everything the page knows by a number: owned by its owner, which deletes it.
class TObject : public web::Receiver {
 public:
  explicit TObject(TObject* Owner);
  ~TObject() override;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // The name it is found by: tests and assistive tools use it.
  Property<String> Name;
  int Handle() const { return id_; }

 protected:
  void Receive(const web::Event&) override {}
  virtual void NameChanged() {}
  String name_;

 private:
  TObject* owner_;
  std::vector<TObject*> owned_;
  int id_;
};

// Every control: an element of the page placed by left, top, width and height on its parent.
class TControl : public TObject {
 public:
  TControl(TControl* Parent, const char* Kind);

  void SetBounds(int Left, int Top, int Width, int Height);
  TControl* Parent() const { return parent_; }
  // Whether input to this control is held back by a disabled panel it lies on.
  bool InputBlocked() const;
  void SetFocus();
  bool Focused() const;
  void SetAccessibleName(const String& Text);
  void SetAccessibleDescription(const String& Text);
  void SetFont(int PixelHeight, bool Bold);

  Property<bool> Visible;

 protected:
  void NameChanged() override;
  bool visible_ = true;
  TControl* parent_;
};

// Labels are opaque boxes in their Color; their text is always plain text.
class TLabel : public TControl {
 public:
  explicit TLabel(TControl* Parent);

  Property<String> Caption;
  Property<TColor> Color;
  Property<bool> AutoSize;
  Property<bool> WordWrap;
  // Runs when Caption is given a different text.
  TNotifyEvent OnCaptionChange;

  void SetCentred();
  // The control that a click on the label focuses and that it names.
  void SetFocusControl(TControl* Control);

 private:
  String caption_;
  TColor color_ = clBtnFace;
  bool autoSize_ = true;
  bool wordWrap_ = false;
};

// A panel with a one-pixel raised bevel. Its Enabled only holds back input: the controls on it
// keep their own enabled state and look, while assistive technology is told they cannot be used.
class TPanel : public TControl {
 public:
  explicit TPanel(TControl* Parent);

  Property<bool> Enabled;
  TMouseMoveEvent OnMouseMove;

 protected:
  void Receive(const web::Event& e) override;

 private:
  bool enabled_ = true;
};

class TButton : public TControl {
 public:
  explicit TButton(TControl* Parent);

  Property<String> Caption;
  // A disabled button is greyed out and cannot be clicked.
  Property<bool> Enabled;
  // Not run while the button is disabled or a disabled panel holds it back.
  TNotifyEvent OnClick;
  // Clicks the button as the user would: only an enabled button that nothing holds back.
  void Click();

 protected:
  void Receive(const web::Event& e) override;

 private:
  String caption_;
  bool enabled_ = true;
};

class TEdit : public TControl {
 public:
  explicit TEdit(TControl* Parent);

  // What the field holds: what the user typed, read from the page.
  Property<String> Text;
  // Enter in the field.
  TNotifyEvent OnReturnPressed;

 protected:
  void Receive(const web::Event& e) override;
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
  TListBox* owner_;
};

// The selection stays with its entry across inserts and deletes and is lost with it.
class TListBox : public TControl {
 public:
  explicit TListBox(TControl* Parent);

  TStrings Items;
  Property<int> ItemIndex;
  Property<int> ItemHeight;

 protected:
  void Receive(const web::Event& e) override;

 private:
  friend class TStrings;
  void Select(int Index);
  std::vector<String> items_;
  int selected_ = -1;
  int itemHeight_ = 13;
};

class TTrackBar : public TControl {
 public:
  explicit TTrackBar(TControl* Parent);

  Property<int> Min;
  Property<int> Max;
  // Where the thumb stands; each change of it, by the user or the program, runs OnChange.
  Property<int> Position;
  Property<int> Frequency;
  // How far Page Up and Page Down move the thumb.
  Property<int> PageSize;
  TNotifyEvent OnChange;

 protected:
  void Receive(const web::Event& e) override;

 private:
  void Update(int min, int max, int position);
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, pageSize_ = 1;
};

// Ticks arrive through the event queue. A tick that falls while the handler of the previous one is
// still running is dropped, so a handler that waits for events cannot nest itself without end.
class TTimer : public TObject {
 public:
  explicit TTimer(TObject* Owner);
  ~TTimer() override;

  Property<bool> Enabled;
  // Milliseconds between two ticks.
  Property<int> Interval;
  TNotifyEvent OnTimer;

 protected:
  void Receive(const web::Event& e) override;

 private:
  void Apply();
  bool enabled_ = true;
  int interval_ = 1000;
  bool inHandler_ = false;
};
