#pragma once

// The controls of the web backend: each is an element of the page, made and changed through
// Web.h; what the program reads back comes from its own state here, except the text of an edit
// field, which the user changes in the page.

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes.h"
#include "Colors.h"
#include "Models.h"
#include "Property.h"
#include "SysUtils.h"
#include "Web.h"

// A face by its name, at a character height in pixels; the page maps the family to the nearest
// installed face.
struct TFont {
  String Name;
  int Height;
  bool Bold = false;
};

namespace web {

// A property of a control mirrored to the page: a value set is kept in its `Field` and `Tell`
// passes it on to the page.
template <class T, class F>
Property<T> Mirrored(T& Field, F Tell) {
  return Property<T>([&Field] { return Field; },
                     [&Field, Tell](const T& Value) {
                       Field = Value;
                       Tell(Value);
                     });
}
// The same, told only of a change: a walkthrough sets the same texts, colours and states again and
// again, and each change costs the browser a new drawing.
template <class T, class F>
Property<T> MirroredOnChange(T& Field, F Tell) {
  return Property<T>([&Field] { return Field; },
                     [&Field, Tell](const T& Value) {
                       if (Value == Field)
                         return;
                       Field = Value;
                       Tell(Value);
                     });
}

}  // namespace web

// Everything the page knows by a number: owned by its owner, which deletes it.
class TComponent : public TObject, public web::Receiver {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  // The name it is found by: tests and assistive tools use it.
  Property<String> Name;
  int Handle() const { return id_; }

 protected:
  void Receive(const web::Event&) override {}
  virtual void NameChanged() {}
  String name_;

 private:
  TComponent* owner_;
  std::vector<TComponent*> owned_;
  int id_;
};

// Every control: an element of the page placed by left, top, width and height on its parent.
class TControl : public TComponent {
 public:
  TControl(TControl* Parent, const char* Kind);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TControl* Parent() const { return parent_; }
  // Whether input to this control is held back by a disabled panel it lies on.
  bool InputBlocked() const;
  void SetFocus();

  Property<bool> Visible;
  Property<TFont> Font;
  Property<int> Left;
  Property<int> Top;
  // What a screen reader calls the control and tells of it, besides its text.
  Property<String> AccessibleName;
  Property<String> AccessibleDescription;

 protected:
  void NameChanged() override;
  bool visible_ = true;
  TControl* parent_;

 private:
  TFont font_ = {"MS Sans Serif", 11};
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  String accessibleName_, accessibleDescription_;
};

// What a control is placed on: the form or a panel.
using TWinControl = TControl;

namespace web {

// The page's colours for a TColor: its background and the text that goes on it.
struct Colors {
  char plain[8];       // "#RRGGBB" for a plain colour
  const char* system;  // the scheme's colour for a system one, or null
  const char* text;
  const char* Background() const { return system ? system : plain; }
};
Colors ColorsOf(TColor Color);

}  // namespace web

// Labels are opaque boxes in their Color; their text is always plain text.
class TLabel : public TControl {
 public:
  explicit TLabel(TControl* Parent);

  Property<String> Caption;
  Property<TColor> Color;
  Property<bool> AutoSize;
  Property<bool> WordWrap;
  Property<TAlignment> Alignment;
  Property<TTextLayout> Layout;
  // The control that a click on the label focuses.
  Property<TWinControl*> FocusControl;
  // Runs when Caption is given a different text.
  TNotifyEvent OnCaptionChange;

 private:
  void ApplyAlignment();
  String caption_;
  TColor color_ = clBtnFace;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  TWinControl* focusControl_ = nullptr;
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

// A box the user ticks and clears. Its state is the program's: a click or Space on the page is
// queued as a click, and the box shows the new state once the program has taken it, so that what
// it shows is what the program holds, also when a click is refused.
class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TControl* Parent);

  // Plain text.
  Property<String> Caption;
  Property<bool> Checked;
  Property<bool> Enabled;
  // Runs after the user toggled it, never when the program sets Checked.
  TNotifyEvent OnClick;

 protected:
  void Receive(const web::Event& e) override;

 private:
  String caption_;
  bool checked_ = false;
  bool enabled_ = true;
};

class TEdit : public TControl {
 public:
  explicit TEdit(TControl* Parent);

  // What the field holds: what the user typed, read from the page.
  Property<String> Text;
  // Selects all of the text, so that what is typed next replaces it.
  void SelectAll() { mm_select_all(Handle()); }
  // Runs for VK_RETURN, Enter in the field.
  TKeyEvent OnKeyDown;

 protected:
  void Receive(const web::Event& e) override;
};

// The entries of a list box and its selection (core::StringList).
using TStrings = core::StringList<String>;

// The selection stays with its entry across inserts and deletes and is lost with it.
class TListBox : public TControl, private TStrings::View {
 public:
  explicit TListBox(TControl* Parent);

  TStrings Items{*this};
  Property<int> ItemIndex;
  Property<int> ItemHeight;

 protected:
  void Receive(const web::Event& e) override;

 private:
  void Inserted(int Index, const String& S) override;
  void Deleted(int Index) override;
  void Selected(int Index) override;
  int itemHeight_ = 13;
};

// A slider (core::TrackBar).
class TTrackBar : public TControl, public core::TrackBar {
 public:
  explicit TTrackBar(TControl* Parent);

 protected:
  void Receive(const web::Event& e) override;

 private:
  void ShowRange(int Low, int High, int At, int Ticks) override;
};

// Ticks arrive through the event queue. A tick that falls while the handler of the previous one is
// still running is dropped, so a handler that waits for events cannot nest itself without end.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* Owner);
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
  core::TickGate ticks_;
};
