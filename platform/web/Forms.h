#pragma once

// The event model every backend keeps, and how this one keeps it, is told once in docs/layer.md
// ("The event model"); docs/layer.md is also the contract for what the window uses here.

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
  // virtual key codes, VK_F1 to VK_F12; F5, F11 and F12 stay the browser's), and the letters as
  // 'A' to 'Z', but neither with Ctrl, Alt or Meta held nor in a text field.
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
