#pragma once

// The event model of the web backend, in short.
//
// - The page puts every event (a click, a slider change, a key, a timer tick, a mouse move over a
//   panel, the close button, a message box dismissed) into one queue; nothing in the page calls
//   into the program. ProcessMessages takes them out in order on the program's own stack and
//   hands each to its control, which runs its handler through Dispatch (Dispatch.h).
// - Handlers nest as on the desktop: a walkthrough runs inside its click's handler and waits in
//   TForm1::Delay, which calls ProcessMessages and WaitForMessage; the program's stack sleeps
//   there (the compiler's asynchronous unwinding) while the browser runs, and the page wakes it
//   when an event is queued or the time is up. Only this one stack ever sleeps.
// - The event loop (Run) is the outermost such wait. It ends once Terminate has been called and
//   control is back in it; a walkthrough below a close runs on to its stop test first.
// - A message box is a modal dialog of the page; the handler that opened it waits in a loop of
//   its own until it is dismissed, while timer ticks go on being handled and the window takes no
//   input.

#include <exception>
#include <functional>
#include <initializer_list>
#include <set>

#include "Application.h"
#include "Controls.h"

class TForm : public TControl, public TFormEvents {
 public:
  TForm();

  // The title bar's text.
  Property<String> Caption;
  // With KeyPreview on, OnKeyDown sees the function keys pressed anywhere in the window (by their
  // virtual key codes, VK_F1 to VK_F12; F5, F11 and F12 stay the browser's).
  bool KeyPreview = false;
  TKeyEvent OnKeyDown;

  void SetClientSize(int Width, int Height) { SetBounds(0, 0, Width, Height); }
  void DoCreate() { RunCreate(this); }
  // Asks the window to close, as its close button does.
  void Close();
  // The order Tab takes the focus through these controls, wherever they lie on the form.
  void SetTabOrder(std::initializer_list<TWinControl*> Controls);
  // The control with the focus, or the one that gets it when the form is shown; setting it moves
  // the focus there.
  Property<TWinControl*> ActiveControl;

 protected:
  void Receive(const web::Event& e) override;

 private:
  String caption_;
};

class TApplication final : public TCustomApplication<String, TForm> {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() override;
  void Run() override;
  void ProcessMessages() override;
  void WaitForMessage(int Milliseconds) override;
  void Terminate() override;
  int MessageBox(const String& Text, const String& Caption, int Flags) override;
  void ShowException(const std::exception& E) override;

 private:
  // Handles events until the page's message box `Dialog` has been dismissed.
  void WaitForDialog(int Dialog);
  std::set<int> dismissed_;
};

extern TApplication* Application;
