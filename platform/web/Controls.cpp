/*
 * Keeps the controls' state in C++ and mirrors it to page elements through the mm_ calls, while
 * input comes back as queued events. A component registers itself when it is built and gets a
 * number, its handle. NextEvent fills an event from the page, and Deliver finds the receiver by
 * that number and calls its Receive. The controls drop input that a disabled panel holds back,
 * then change a property or run the program's handler through Dispatch. A property setter stores
 * the field before it tells the page, so a handler that reads the property sees the new value.
 */
#include "Controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Dispatch.h"
#include "Text.h"

// ---------------------------------------------------------------------------------------------
namespace web {
namespace {

// Built at first use, so registering works whatever the order of static initialization.
std::vector<Receiver*>& Receivers() {
  static std::vector<Receiver*> receivers(1, nullptr);  // 0 is no one
  return receivers;
}

}  // namespace

int Register(Receiver* r) {
  Receivers().push_back(r);
  return static_cast<int>(Receivers().size()) - 1;
}

// The slot is blanked, not erased: numbers are never given out twice, and an event still queued
// for a deleted component finds null in Deliver and is dropped.
void Forget(int id) {
  if (id > 0 && id < static_cast<int>(Receivers().size()))
    Receivers()[id] = nullptr;
}

Receiver* Find(int id) {
  return id > 0 && id < static_cast<int>(Receivers().size()) ? Receivers()[id] : nullptr;
}

void Deliver(const Event& e) {
  if (Receiver* r = Find(e.id))
    r->Receive(e);
}

bool NextEvent(Event& e) {
  // Zeroed so that values the call leaves unset read as 0. Kind 0 means there was no event, and e
  // is overwritten even then.
  int out[4] = {};
  const int kind = mm_next_event(out);
  e = {static_cast<EventKind>(kind), out[0], out[1], out[2], out[3]};
  return kind != 0;
}

// A mask of 5 is 4 + 1 and gives Alt and Shift; bits above the third are ignored.
TShiftState ShiftState(int Mask) {
  TShiftState s;
  if (Mask & 1)
    s << ssShift;
  if (Mask & 2)
    s << ssCtrl;
  if (Mask & 4)
    s << ssAlt;
  return s;
}

// Takes over the buffer: the text is copied and the buffer freed, so it must come from malloc and
// must not be used afterwards.
String TakeText(char16_t* text, int length) {
  String s(std::u16string(text, static_cast<size_t>(length)));
  std::free(text);
  return s;
}

}  // namespace web

// ---------------------------------------------------------------------------------------------
TComponent::TComponent(TComponent* Owner)
    : Name(web::Mirrored(name_, [this](const String&) { NameChanged(); })),
      owner_(Owner),
      id_(web::Register(this)) {
  // The owner ends its components with delete, so one that has an owner must be made with new.
  if (owner_)
    owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  // Done first, so that no event reaches this object while the components it owns are being
  // destroyed.
  web::Forget(id_);
  // Newest first, as they were made on top of one another.
  while (!owned_.empty()) {
    // Read afresh in each round, because a destructor may delete a sibling, which then takes
    // itself off this list.
    TComponent* o = owned_.back();
    owned_.pop_back();
    // With no owner set, the child's destructor skips the search through a list it has already
    // left.
    o->owner_ = nullptr;
    delete o;
  }
  // A component deleted on its own leaves its owner's list; otherwise the owner would delete it a
  // second time.
  if (owner_) {
    auto& siblings = owner_->owned_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// ---------------------------------------------------------------------------------------------
TControl::TControl(TControl* Parent, const char* Kind)
    : TComponent(Parent),
      Visible(web::MirroredOnChange(visible_, [this](bool v) { mm_visible(Handle(), v); })),
      Font(web::Mirrored(font_, [this](const TFont& f) { mm_font(Handle(), f.Height, f.Bold); })),
      Left([this] { return left_; }, [this](int v) { SetBounds(v, top_, width_, height_); }),
      Top([this] { return top_; }, [this](int v) { SetBounds(left_, v, width_, height_); }),
      AccessibleName(web::Mirrored(
          accessibleName_,
          [this](const String& s) { mm_accessible_name(Handle(), s.units().data(), s.size()); })),
      AccessibleDescription(web::Mirrored(accessibleDescription_,
                                          [this](const String& s) {
                                            mm_accessible_description(Handle(), s.units().data(),
                                                                      s.size());
                                          })),
      parent_(Parent) {
  // Handle 0 stands for no parent. The field defaults are not sent: setting Visible to true on a
  // new control is no change and tells the page nothing, so the element has to start out in the
  // state that the fields describe.
  mm_create(Handle(), Kind, Parent ? Parent->Handle() : 0, "");
}

void TControl::NameChanged() {
  mm_set_name(Handle(), Utf8(name_).c_str());
}

// Left and Top are set through here too, with the other three values as they stand: Left = 5 on a
// control at 1, 2, 30, 40 sends 5, 2, 30, 40.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  mm_bounds(Handle(), ALeft, ATop, AWidth, AHeight);
}

// The walk starts at the control itself, so a disabled panel holds back its own mouse moves as
// well. Only panels count; the enabled state of a button or box is checked by its own class.
bool TControl::InputBlocked() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (const auto* panel = dynamic_cast<const TPanel*>(c); panel && !panel->Enabled)
      return true;
  return false;
}

void TControl::SetFocus() {
  mm_focus(Handle());
}

// ---------------------------------------------------------------------------------------------
web::Colors web::ColorsOf(TColor Color) {
  // A system colour leaves the plain text empty and names a style variable of the page instead, so
  // the page decides the actual shade.
  switch (Color) {
    case clWindowText:
      return {"", "var(--text)", "var(--window)"};
    case clWindow:
      return {"", "var(--window)", "var(--text)"};
    case clBtnFace:
      return {"", "var(--face)", "var(--text)"};
    default:
      break;
  }
  // The mask limits the number to six hex digits, which with the "#" and the closing null exactly
  // fill the 8 bytes of plain. 0x0080FF becomes "#0080FF", and the null system pointer makes
  // Background() return it.
  const std::uint32_t rgb = Color & 0xFFFFFF;
  Colors colors{{}, nullptr, core::BlackTextOn(rgb) ? "#000000" : "#FFFFFF"};
  std::snprintf(colors.plain, sizeof colors.plain, "#%06X", static_cast<unsigned>(rgb));
  return colors;
}

namespace {

void ApplyColor(int Handle, TColor Color) {
  // Kept in a local because Background() may point into the struct's own array, which has to live
  // until mm_color returns.
  const web::Colors colors = web::ColorsOf(Color);
  mm_color(Handle, colors.Background(), colors.text);
}

}  // namespace

TLabel::TLabel(TControl* Parent)
    : TControl(Parent, "label"),
      Caption(web::MirroredOnChange(caption_,
                                    [this](const String& s) {
                                      mm_set_text(Handle(), s.units().data(), s.size());
                                      // The field and the page already have the new text. A
                                      // handler that sets the same text again stops at the
                                      // comparison in the setter, so it does not call itself.
                                      if (OnCaptionChange)
                                        OnCaptionChange(this);
                                    })),
      Color(web::MirroredOnChange(color_, [this](TColor c) { ApplyColor(Handle(), c); })),
      AutoSize(web::Mirrored(autoSize_, [this](bool on) { mm_auto_size(Handle(), on); })),
      WordWrap(web::Mirrored(wordWrap_, [this](bool on) { mm_word_wrap(Handle(), on); })),
      Alignment(web::Mirrored(alignment_, [this](TAlignment) { ApplyAlignment(); })),
      Layout(web::Mirrored(layout_, [this](TTextLayout) { ApplyAlignment(); })),
      FocusControl(web::Mirrored(focusControl_, [this](TWinControl* c) {
        mm_focus_control(Handle(), c ? c->Handle() : 0);
      })) {}

// The tables are indexed by the enumerators' values, so their order must match TAlignment and
// TTextLayout. The two differ: index 1 is the far end across, but the centre down.
void TLabel::ApplyAlignment() {
  static const char* const across[] = {"flex-start", "flex-end", "center"};
  static const char* const down[] = {"flex-start", "center", "flex-end"};
  mm_align(Handle(), across[alignment_], down[layout_]);
}

// ---------------------------------------------------------------------------------------------
TPanel::TPanel(TControl* Parent)
    : TControl(Parent, "panel"),
      Enabled(web::MirroredOnChange(enabled_, [this](bool on) { mm_blocked(Handle(), !on); })) {}

void TPanel::Receive(const web::Event& e) {
  if (e.kind != web::EventKind::Move || !OnMouseMove || InputBlocked())
    return;
  Dispatch([&] { OnMouseMove(this, web::ShiftState(e.c), e.a, e.b); });
}

// ---------------------------------------------------------------------------------------------
TButton::TButton(TControl* Parent)
    : TControl(Parent, "button"),
      Caption(web::MirroredOnChange(
          caption_,
          [this](const String& s) { mm_set_text(Handle(), s.units().data(), s.size()); })),
      Enabled(web::MirroredOnChange(enabled_, [this](bool on) { mm_enabled(Handle(), on); })) {}

// Receive comes through here as well, so a click made by the program meets the same checks as one
// made by the user.
void TButton::Click() {
  // An action reaches the button only when the user could make it at that moment: a click queued
  // before the button was disabled, or its panel, or one that would nest deeper than handlers may
  // go, does nothing.
  if (!enabled_ || !visible_ || InputBlocked() || !OnClick || !HandlerMayStart())
    return;
  Dispatch([this] { OnClick(this); });
}

void TButton::Receive(const web::Event& e) {
  if (e.kind == web::EventKind::Click)
    Click();
}

// ---------------------------------------------------------------------------------------------
TCheckBox::TCheckBox(TControl* Parent)
    : TControl(Parent, "checkbox"),
      Caption(web::MirroredOnChange(
          caption_,
          [this](const String& s) { mm_set_text(Handle(), s.units().data(), s.size()); })),
      Checked(web::MirroredOnChange(checked_, [this](bool on) { mm_checked(Handle(), on); })),
      Enabled(web::MirroredOnChange(enabled_, [this](bool on) { mm_enabled(Handle(), on); })) {}

void TCheckBox::Receive(const web::Event& e) {
  if (e.kind != web::EventKind::Click)
    return;
  // Asked when the click is taken, as for a button: one queued before the box was disabled, or
  // its panel, does nothing, and the box keeps showing the program's state.
  if (!enabled_ || !visible_ || InputBlocked() || !HandlerMayStart())
    return;
  // Set through the property, not the field, so that the page's box is told. This comes before
  // OnClick, which therefore reads the new state; the setter itself runs no handler.
  Checked = !checked_;
  if (OnClick)
    Dispatch([this] { OnClick(this); });
}

// ---------------------------------------------------------------------------------------------
TEdit::TEdit(TControl* Parent)
    : TControl(Parent, "edit"),
      Text(
          [this] {
            // There is no field behind Text: every read asks the page, and TakeText frees the
            // buffer that comes back.
            int length = 0;
            char16_t* text = mm_get_text(Handle(), &length);
            return web::TakeText(text, length);
          },
          [this](const String& s) { mm_set_text(Handle(), s.units().data(), s.size()); }) {}

void TEdit::Receive(const web::Event& e) {
  if (e.kind != web::EventKind::Enter || !OnKeyDown || InputBlocked())
    return;
  // The lambda refers to this local, so it must not be kept beyond this call. The modifier mask is
  // in b here, while a mouse move has it in c, after the position.
  Word key = VK_RETURN;
  Dispatch([&] { OnKeyDown(this, key, web::ShiftState(e.b)); });
}

// ---------------------------------------------------------------------------------------------
namespace {

// What an entry shows as its tooltip when the list cuts it, as the desktop shows it (the page
// wraps it itself); empty where that is what the entry shows.
std::u16string EntryToolTip(const String& S) {
  const core::ToolTip tip = core::OverflowToolTip(S.view());
  if (tip.Note.empty() && tip.Lines.size() == 1)
    return {};
  std::u16string text;
  // The break goes between lines, not before the first: "ab" and "cd" with the note "n" give ab,
  // cd and n on three lines.
  for (const std::u16string& line : tip.Lines)
    text += (text.empty() ? u"" : u"\n") + line;
  return text + u"\n" + tip.Note;
}

}  // namespace

TListBox::TListBox(TControl* Parent)
    : TControl(Parent, "listbox"),
      ItemIndex([this] { return Items.ItemIndex(); }, [this](int i) { Items.SetItemIndex(i); }),
      ItemHeight(web::Mirrored(itemHeight_, [](int) {})) {}

// Part of the View that Items is built on. The page gets a form made for showing, which is not
// read back here; S itself is left unchanged.
void TListBox::Inserted(int Index, const String& S) {
  // The list shows the entry, whatever it holds, on its one line.
  const std::u16string shown = core::Visible(S.view());
  const std::u16string tip = EntryToolTip(S);
  mm_list_insert(Handle(), Index, shown.data(), static_cast<int>(shown.size()), tip.data(),
                 static_cast<int>(tip.size()));
}

void TListBox::Deleted(int Index) {
  mm_list_delete(Handle(), Index);
}

void TListBox::Selected(int Index) {
  mm_list_select(Handle(), Index);
}

void TListBox::Receive(const web::Event& e) {
  if (InputBlocked())
    return;
  // Counted when the event is taken, not when it was queued. The list may have shrunk since, so a
  // selected index is checked against the present count: with 3 entries only 0 to 2 pass.
  const int count = Items.Count();
  if (e.kind == web::EventKind::Select) {
    // A click on empty space leaves the selection as it is.
    if (e.a >= 0 && e.a < count)
      Items.SetItemIndex(e.a);
    return;
  }
  // An empty list must leave here, because std::clamp below needs an upper bound that is not less
  // than 0.
  if (e.kind != web::EventKind::Key || count == 0)
    return;
  const int page = 15;  // entries in sight
  const int selected = Items.ItemIndex();
  int to = selected;
  switch (e.a) {
    case web::kUp:
      // A negative index means nothing is selected; Up and Down then both begin at the first
      // entry.
      to = selected < 0 ? 0 : selected - 1;
      break;
    case web::kDown:
      to = selected < 0 ? 0 : selected + 1;
      break;
    case web::kPageUp:
      to = selected - page;
      break;
    case web::kPageDown:
      to = selected < 0 ? page : selected + page;
      break;
    case web::kHome:
      to = 0;
      break;
    case web::kEnd:
      to = count - 1;
      break;
    default:
      return;
  }
  // The steps above may overshoot. With 20 entries, Page Down from 10 aims at 25 and lands on 19,
  // and Page Up from 10 aims at -5 and lands on 0.
  Items.SetItemIndex(std::clamp(to, 0, count - 1));
}

// ---------------------------------------------------------------------------------------------
TTrackBar::TTrackBar(TControl* Parent) : TControl(Parent, "trackbar"), core::TrackBar(this) {
  // Sent from here because a virtual call made in the base class's constructor would not reach
  // this class's ShowRange.
  ShowRange(model_.Min(), model_.Max(), model_.Position(), model_.Frequency());
}

void TTrackBar::ShowRange(int Low, int High, int At, int Ticks) {
  mm_range(Handle(), Low, High, At, Ticks);
}

void TTrackBar::Receive(const web::Event& e) {
  if (InputBlocked())
    return;
  if (e.kind == web::EventKind::Change) {
    Position = e.a;
    return;
  }
  if (e.kind != web::EventKind::Key)
    return;
  // Up and Page Up raise the position, whereas in a list box they lower the index. No limit is
  // applied here: Right at the maximum hands Max() + 1 to Position.
  switch (e.a) {
    case web::kLeft:
    case web::kDown:
      Position = model_.Position() - 1;
      break;
    case web::kRight:
    case web::kUp:
      Position = model_.Position() + 1;
      break;
    case web::kPageUp:
      Position = model_.Position() + model_.PageSize();
      break;
    case web::kPageDown:
      Position = model_.Position() - model_.PageSize();
      break;
    case web::kHome:
      Position = model_.Min();
      break;
    case web::kEnd:
      Position = model_.Max();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
TTimer::TTimer(TComponent* Owner)
    : TComponent(Owner),
      Enabled(web::MirroredOnChange(enabled_, [this](bool) { Apply(); })),
      Interval(web::Mirrored(interval_, [this](int) { Apply(); })) {
  // The defaults are enabled and 1000 ms, so a new timer is set going at once, before OnTimer has
  // been given.
  Apply();
}

TTimer::~TTimer() {
  // Stops the page's timer while the handle is still registered; the base destructor forgets it
  // next, and ticks still queued then find no receiver.
  mm_timer(Handle(), 0, 0);
}

void TTimer::Apply() {
  mm_timer(Handle(), enabled_, interval_);
}

void TTimer::Receive(const web::Event& e) {
  // Checked when the tick is taken, so one queued before the timer was disabled does nothing.
  if (e.kind != web::EventKind::Tick || !enabled_ || !OnTimer)
    return;
  ticks_.Tick([this] {
    // Holds the page's timer while the handler runs. Both calls stay inside the gate, so that a
    // dropped tick cannot release the hold of the handler still running.
    mm_hold_timer(Handle(), 1);
    Dispatch([this] { OnTimer(this); });
    mm_hold_timer(Handle(), 0);
  });
}
