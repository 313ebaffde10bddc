/*
 * Runs the event loop and the windows it serves. Run shows the main form, then takes turns between
 * emptying the page's queue and waiting in mm_wait, until Terminate sets a flag. A handler that
 * shows a box or waits for messages enters ProcessMessages again, so handlers can nest and state
 * may change across such a call.
 */
#include "Forms.h"

#include "Dispatch.h"
#include "Text.h"

TApplication* Application = nullptr;

// ---------------------------------------------------------------------------------------------
TForm::TForm()
    : TControl(nullptr, "form"),
      Caption(web::Mirrored(
          caption_,
          [this](const String& s) { mm_set_text(Handle(), s.units().data(), s.size()); })),
      ActiveControl(
          [] {
            // A focused number whose component is gone, or is not a control, gives null.
            const int id = mm_focused();
            return id > 0 ? dynamic_cast<TWinControl*>(web::Find(id)) : nullptr;
          },
          [](TWinControl* c) {
            if (c)
              c->SetFocus();
          }) {
  Font = {"MS Sans Serif", 11};
  // Written to the field so that the page is not told; Visible = true in Run then counts as a
  // change and reaches it.
  visible_ = false;  // shown by Application->Run
}

void TForm::Close() {
  if (RunClose(this) == caNone)
    return;
  // The window stays on the page until the event loop has ended.
  if (Application && Application->MainForm == this)
    Application->Terminate();
  else
    Visible = false;
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> Controls) {
  std::vector<int> ids;
  for (TWinControl* c : Controls)
    ids.push_back(c->Handle());
  mm_tab_order(ids.data(), static_cast<int>(ids.size()));
}

void TForm::Receive(const web::Event& e) {
  if (e.kind == web::EventKind::Close) {
    Close();
  } else if (e.kind == web::EventKind::Key && KeyPreview && OnKeyDown) {
    Word key = static_cast<Word>(e.a);
    Dispatch([&] { OnKeyDown(this, key, web::ShiftState(e.b)); });
  }
}

// ---------------------------------------------------------------------------------------------
TApplication::TApplication() {
  InstallDispatchHooks({[this](const std::exception& E) { ShowException(E); }, nullptr});
  Application = this;
}

TApplication::~TApplication() {
  // An older application destroyed after a newer one was made leaves the newer one's hooks in
  // place.
  if (Application != this)
    return;
  InstallDispatchHooks({});
  Application = nullptr;
}

void TApplication::Initialize() {
  Title = FromUtf8("minmax");
}

void TApplication::Run() {
  terminated_ = false;
  if (MainForm)
    MainForm->Visible = true;
  while (!terminated_) {
    ProcessMessages();
    // Asked again because a handler may just have ended the loop, and no further event need come
    // to end the wait.
    if (!terminated_)
      mm_wait(-1);
  }
}

// After Terminate, a call from inside a handler still takes events, since that handler may be
// waiting for its box to be dismissed.
void TApplication::ProcessMessages() {
  web::Event e;
  // Once the loop is told to end, events wait for no one: they are left to the loop, which ends.
  while (!(terminated_ && HandlerDepth() == 0) && web::NextEvent(e)) {
    if (e.kind == web::EventKind::Dialog)
      dismissed_.insert(e.a);
    else
      web::Deliver(e);
  }
}

void TApplication::WaitForMessage(int Milliseconds) {
  // A negative time becomes 0, so a caller cannot ask for the -1 wait of the loop.
  mm_wait(Milliseconds < 0 ? 0 : Milliseconds);
  ProcessMessages();
}

void TApplication::Terminate() {
  terminated_ = true;
}

namespace {

// A box of the page; what its text holds shows, whatever it holds.
int ShowBox(const String& Title, const String& Text, bool Error) {
  const std::u16string text = core::Visible(Text.view());
  return mm_message_box(Title.units().data(), Title.size(), text.data(),
                        static_cast<int>(text.size()), Error);
}

}  // namespace

// Nested boxes may be dismissed in any order. If box 2 opens over box 1 and 1 goes first, the
// inner wait records 1 and goes on until 2 is dismissed; the outer wait then finds 1 in the set.
// Erasing the number both tests for it and removes it.
void TApplication::WaitForDialog(int Dialog) {
  for (;;) {
    ProcessMessages();
    if (dismissed_.erase(Dialog))
      return;
    mm_wait(-1);
  }
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  (void)Flags;  // the program only asks for a plain box with one "OK" button
  WaitForDialog(ShowBox(Caption, Text, false));
  return IDOK;
}

void TApplication::ShowException(const std::exception& E) {
  // The program's own exceptions carry a String; the text of others is read as UTF-8.
  const auto* own = dynamic_cast<const Exception*>(&E);
  const String text = own ? own->Message : FromUtf8(E.what());
  WaitForDialog(ShowBox(Title, text, true));
}
