#pragma once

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

  Property<String> Caption;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // Sizes the client area (the title bar and border are the window manager's).
  void SetClientSize(int Width, int Height) { resize(Width, Height); }
  void DoCreate();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

// The program's one application object. Every handler runs through Dispatch, the boundary at
// which an error a handler raised is reported instead of reaching the toolkit.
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

  template <class F>
  void Dispatch(F&& Handler) {
    ++handlerDepth_;
    try {
      Handler();
    } catch (const std::exception& E) {
      ShowException(E);
    } catch (...) {
      ShowException(Exception("Unknown error"));
    }
    if (--handlerDepth_ == 0 && terminated_)
      EndLoop();
  }

  String Title;
  TForm* MainForm = nullptr;

 private:
  void EndLoop();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTimer> wake_;  // bounds WaitForMessage; runs only inside it
  int handlerDepth_ = 0;
  bool running_ = false;
  bool terminated_ = false;
};

extern TApplication* Application;

enum { IDOK = 1 };
