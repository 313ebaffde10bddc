#pragma once

// The event model every backend keeps, and how this one keeps it, is told once in docs/layer.md
// ("The event model"); docs/layer.md is also the contract for what the window uses here.

#include <QApplication>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

#include "Application.h"
#include "Controls.h"

class TForm : public TControl<QWidget>, public TFormEvents {
 public:
  TForm();
  ~TForm() override;

  // The title bar's text.
  Property<String> Caption{this, &QWidget::windowTitle, &QWidget::setWindowTitle};
  // With KeyPreview on, OnKeyDown sees every key pressed anywhere in the window before the control
  // with the focus does (letters neither with Ctrl, Alt or Meta held nor in a text field); a
  // handler that sets Key to 0 keeps it from the control.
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
  void DoCreate() { RunCreate(this); }

  // What the window shows of its work, on paper: the listings with their red line, the result,
  // every row of the trace table and every entry of the list. Ctrl+P anywhere in the window opens
  // the print dialog for it (modal, as a message box is), as a browser prints a page.
  void Print();
  // The same without the dialog, into a PDF file; false if the file could not be written.
  bool PrintTo(const String& PdfPath);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* Watched, QEvent* e) override;

 private:
  // A key the handler leaves goes on to the parents of its control; it is previewed once.
  const QEvent* previewed_ = nullptr;
  QPointer<QWidget> previewedAt_;
};

class TApplication final : public TCustomApplication<String, TForm> {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize() override;
  void Run() override;
  void ProcessMessages() override;
  void WaitForMessage(int Milliseconds) override;
  void Terminate() override;
  int MessageBox(const String& Text, const String& Caption, int Flags) override;
  void ShowException(const std::exception& E) override;

 private:
  void EndLoop();

  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTimer> wake_;  // bounds WaitForMessage; runs only inside it
  std::unique_ptr<QTranslator> translator_;
  bool running_ = false;
};

extern TApplication* Application;
