#pragma once

// The event model, in short.
//
// - A control runs each handler of the window (a click, a slider change, a timer tick, a mouse
//   move over a panel, OnClose; OnCreate from CreateForm) through Dispatch (Dispatch.h): the one
//   place where an error a handler raised is reported (ShowException) instead of reaching Qt, and
//   where handlers are counted as they nest. A label's OnCaptionChange is called by its setter.
// - Handlers nest: a walkthrough runs inside its click's handler and waits in TForm1::Delay, which
//   calls ProcessMessages and WaitForMessage, so PAUSE, STOP, the slider and closing run inside it.
//   PAUSE starts Timer1, whose tick waits in Delay for as long as the timer stays enabled, so the
//   walkthrough below it cannot get past its own wait.
// - Guards: the handler depth lets Terminate end the loop only once the outermost handler has
//   returned; TTimer drops a tick that falls while its handler still runs, so the pause cannot nest
//   itself without end; WaitForMessage bounds every wait with one shared wake timer, which a nested
//   wait re-arms and stops: the outer wait returns after the event that ran the nested handler,
//   and Delay waits again for the time left.
// - TForm::closeEvent is always ignored: the window stays while a walkthrough below the close runs
//   on to its stop test, and goes when the loop has ended. Terminate waits for the outermost
//   handler because once Qt's loop is told to end, every modal box opened after it returns at once.

#include <QApplication>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <functional>
#include <initializer_list>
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
  // With KeyPreview on, OnKeyDown sees every key pressed anywhere in the window before the control
  // with the focus does; a handler that sets Key to 0 keeps it from the control.
  bool KeyPreview = false;
  TKeyEvent OnKeyDown;

  // Sizes the client area (the title bar and border are the window manager's).
  void SetClientSize(int Width, int Height) { resize(Width, Height); }
  // The order Tab takes the focus through these controls, wherever they lie on the form.
  void SetTabOrder(std::initializer_list<TWinControl*> Controls);
  // The control with the focus, or the one that gets it when the form becomes active; setting it
  // moves the focus there.
  Property<TWinControl*> ActiveControl{[this] { return focusWidget(); },
                                       [this](TWinControl* c) {
                                         if (c)
                                           c->setFocus(Qt::OtherFocusReason);
                                       }};
  void DoCreate();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* Watched, QEvent* e) override;

 private:
  // A key the handler leaves goes on to the parents of its control; it is previewed once.
  const QEvent* previewed_ = nullptr;
  QPointer<QWidget> previewedAt_;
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
  std::unique_ptr<QTranslator> translator_;
  bool running_ = false;
  bool terminated_ = false;
};

extern TApplication* Application;

enum { IDOK = 1 };
