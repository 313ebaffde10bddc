#pragma once

// The event model, in short.
//
// - Each handler of the window (a click, a slider change, a timer tick, a mouse move over a panel,
//   OnClose) is run through Dispatch (Dispatch.h) by the control that caught the Qt signal or
//   event; OnCreate is run through it by CreateForm. Dispatch is the one place where an error a
//   handler raised is reported (TApplication::ShowException) instead of reaching Qt, and it counts
//   how deeply handlers are nested. A label's OnCaptionChange is no such handler: the Caption
//   setter calls it, inside the handler that set the caption.
// - Handlers nest: a walkthrough runs inside its click's handler and waits with TForm1::Delay,
//   which calls ProcessMessages and WaitForMessage, so further handlers (PAUSE, STOP, the slider,
//   closing) run inside it. The pause is such a handler too: PAUSE starts Timer1, whose tick's
//   handler waits with Delay for as long as the timer stays enabled, so the walkthrough below it
//   cannot get past its own wait.
// - The guards: the handler depth lets Terminate end the event loop only once the outermost
//   handler has returned; TTimer drops a tick that falls while its own handler still runs, so the
//   pause cannot nest itself without end; WaitForMessage bounds each wait with one shared wake
//   timer, which a nested wait re-arms for itself and stops, so the outer wait returns once it has
//   handled the event that ran the nested handler, and Delay waits again for the time left.
// - TForm::closeEvent is always ignored: the window stays on the screen while a walkthrough below
//   the close in the call stack runs on to its stop test; it goes when the loop has ended.
//   Terminate waits for the outermost handler because once Qt's loop is told to end, every modal
//   box opened after that returns at once: a handler still running could report nothing.

#include <QApplication>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

#include "Controls.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TControl<QWidget> {
 public:
  TForm();
  ~TForm() override;

  // The title bar's text.
  Property<String> Caption{this, &QWidget::windowTitle, &QWidget::setWindowTitle};
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // Sizes the client area (the title bar and border are the window manager's).
  void SetClientSize(int Width, int Height) { resize(Width, Height); }
  void DoCreate();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

// The program's one application object. It reports the errors Dispatch catches and ends the event
// loop once Terminate has been called and the outermost handler has returned.
class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T();
    if (!MainForm)
      MainForm = Reference;
    Reference->DoCreate();
  }
  // Shows the main form and handles events until Terminate has been called and control is back
  // in this loop.
  void Run();
  void ProcessMessages();
  // Gives up the processor until an event arrives or `Milliseconds` have passed, whichever comes
  // first, and handles what arrived.
  void WaitForMessage(int Milliseconds);
  void Terminate();
  bool Terminated() const { return terminated_; }

  int MessageBox(const String& Text, const String& Caption, int Flags);
  void ShowException(const std::exception& E);

  String Title;
  TForm* MainForm = nullptr;

 private:
  void EndLoop();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTimer> wake_;  // bounds WaitForMessage; runs only inside it
  bool running_ = false;
  bool terminated_ = false;
};

extern TApplication* Application;

enum { IDOK = 1 };
