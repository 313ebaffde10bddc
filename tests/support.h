#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Form1.h"
#include "Texts.h"

// One test program: the application object is made as the program makes it, then the tests run.
#define MINMAX_TEST_MAIN(TestClass)       \
  int main(int argc, char* argv[]) {      \
    TApplication app(argc, argv);         \
    Application->Initialize();            \
    TestClass tc;                         \
    return QTest::qExec(&tc, argc, argv); \
  }

// Colour schemes as a platform theme hands them to the program, every role of every group: a dark
// one (the colours of qt6ct's "darker" scheme) and a high-contrast one, light on black.
QPalette DarkScheme();
QPalette HighContrastScheme();

// A message box as the user saw it.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
  Qt::TextFormat format;
  QString details;      // the box's details, where a text too long for the box is shown whole
  QString informative;  // what the box says below its text, as where the whole text is
  bool onScreen;        // the box and its "OK" lie within the screen's available area
  // The whole text of the message: the details if the box has any, else what it shows.
  QString Message() const { return details.isEmpty() ? text : details; }
};

// The label that shows a message box's text, found by the text it shows.
QLabel* MessageLabel(QMessageBox* box);

// Watches for modal message boxes while a handler runs and dismisses each one by clicking its
// "OK" (or else its first button), as a user would, after an optional action.
class ModalWatcher {
 public:
  ModalWatcher();
  ~ModalWatcher();
  std::vector<SeenBox> boxes;
  // Runs with the box still open, before it is dismissed.
  std::function<void(QMessageBox*)> whileOpen;

 private:
  QTimer timer_;
};

// One level of nesting for as long as it lives, however its scope is left.
class NestingLevel {
 public:
  explicit NestingLevel(int& n) : n_(n) { ++n_; }
  ~NestingLevel() { --n_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& n_;
};

// The window with every wait recorded: which listing line was red, how long the wait was and how
// deeply it was nested. A pause holds the walkthrough by waiting inside the wait it interrupted,
// so its waits run one level down.
class RecordingForm : public TForm1 {
 public:
  struct Step {
    int ms;
    QString redLine;  // object name ("Label4") of the highlighted listing line; "" if none
    int depth;        // 1 for a wait at the outermost level, 2 for one inside it, ...
  };
  std::vector<Step> steps;
  std::function<void(int)> onWait;  // runs at the start of each wait, with its index
  int depth = 0;                    // waits running now, each inside the one before
  int maxDepth = 0;                 // the most there ever were

  void Delay(int ms) override;
  QString RedLines() const;  // names of every red listing line, comma separated
};

// Makes a fresh window through the application object, shows it and waits until it is exposed.
template <class Form = RecordingForm>
std::unique_ptr<Form> ShowForm() {
  Form* f = nullptr;
  Application->CreateForm(f);
  std::unique_ptr<Form> form(f);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get()))
    qWarning("window was not exposed");
  return form;
}

// Fails the test program if it is still alive after `seconds`: a loop that goes round without
// handling events cannot be ended from inside, so this watches from a thread of its own and ends
// the process with `what` on standard error. Disarmed when it goes out of scope.
class HangGuard {
 public:
  HangGuard(QString what, int seconds);
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool disarmed_ = false;
  std::thread thread_;
};

// Posts a press and a release of F8 to `w` for each character of `keys` ('+' F8, '-' Shift+F8),
// all before any is handled: a fast double press or a busy machine delivers keys in one go.
void PostStepKeys(QWidget* w, const QString& keys);

// Types a text into a widget with one key press and release per character, as a keyboard would.
// Unlike QTest::keyClicks (which stops on anything beyond ASCII) it types any text.
void TypeText(QWidget* w, const QString& text);
// Types a text into the edit field, replacing what was there, and clicks "NAPLŇ".
void AddEntry(TForm1* form, const QString& text);
void AddEntries(TForm1* form, const QStringList& texts);
void Click(QWidget* w);
// Clicks entry `row` of a list where the user would.
void ClickEntry(QListWidget* list, int row);
QStringList Entries(TForm1* form);
// The trace table: row r as "c0|c1|c2".
QStringList GridRows(TForm1* form);
// The six lines of the minimum's listing or of the maximum's, in order.
QList<TLabel*> Listing(const TForm1* form, bool minimum);
// Whether a control of the window is enabled as its code set it: a panel's Enabled holds back the
// clicks of the buttons on it without greying them, and a timer is no widget.
bool IsEnabled(const QObject* control);
// The object names of those of `controls` that are enabled, in the order given.
QStringList EnabledNames(const QList<QObject*>& controls);
// The nine buttons of the window's two panels, Button1 to Button9 in order.
QList<QObject*> Buttons(const TForm1* form);
// The window and every control and timer of the layer among its descendants, and none of the
// toolkit's own parts of them (scroll bars, viewports, headers).
QList<QObject*> ControlsOf(TForm1* form);
