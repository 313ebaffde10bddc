#pragma once

#include <exception>

#include "Classes.h"

// What every backend's form and application object share, over the backend's own text and form
// classes; how events are handled and boxes shown is each backend's own (its Forms.h).

// A form's OnCreate and OnClose, which run through Dispatch.
class TFormEvents {
 public:
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

 protected:
  void RunCreate(TObject* Sender) const;
  // What OnClose makes of a close: caHide when the form has none.
  TCloseAction RunClose(TObject* Sender) const;
};

// The program's one application object. It reports the errors Dispatch catches and ends the event
// loop once Terminate has been called and the outermost handler has returned.
template <class TText, class TMainForm>
class TCustomApplication {
 public:
  TCustomApplication() = default;
  TCustomApplication(const TCustomApplication&) = delete;
  TCustomApplication& operator=(const TCustomApplication&) = delete;
  virtual ~TCustomApplication() = default;

  virtual void Initialize() = 0;
  // Makes a form and runs its OnCreate; the first one made is the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T();
    if (!MainForm)
      MainForm = Reference;
    Reference->DoCreate();
  }
  // Shows the main form and handles events until Terminate has been called and control is back
  // in this loop.
  virtual void Run() = 0;
  virtual void ProcessMessages() = 0;
  // Gives up the processor until an event arrives or `Milliseconds` have passed, whichever comes
  // first, and handles what arrived.
  virtual void WaitForMessage(int Milliseconds) = 0;
  virtual void Terminate() = 0;
  bool Terminated() const { return terminated_; }

  // A box with `Text`, always read as plain text, and one "OK" button; the handler that opens it
  // waits until it is closed. The program only asks for that one kind (Flags 0).
  virtual int MessageBox(const TText& Text, const TText& Caption, int Flags) = 0;
  virtual void ShowException(const std::exception& E) = 0;

  TText Title;
  TMainForm* MainForm = nullptr;

 protected:
  bool terminated_ = false;
};
