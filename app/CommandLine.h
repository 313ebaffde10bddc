#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TForm1;

// What the command line asks the window to start with.
struct StartOptions {
  QStringList toolkitArguments;  // Qt's own options with their values, as typed
  QString style;                 // the -style the user chose, or empty
  QString platform;              // the -platform the user chose, or empty
  QStringList numbers;           // list entries, in order, unchecked
  std::optional<int> pace;       // slider position, within the range of Pace.h
  std::optional<int> zoom;       // the window's size in percent of its own
  bool predict = false;          // "Tipovanie A/N" checked at start
};

// The command line read before any window can exist: either the program ends here, with a text
// for standard output or standard error and an exit code, or it starts with `options`.
struct CommandLine {
  QString program;  // the name it was started under, for its messages
  bool ends = false;
  int exitCode = 0;
  QString out;
  QString err;
  StartOptions options;
};

// `Arguments` as the process got them, the program's name first.
CommandLine ReadCommandLine(const QStringList& Arguments);

// Scales everything the toolkit shows by the zoom asked for, through Qt's scale factor for the
// process; to be called before the application exists. A QT_SCALE_FACTOR the user set already is
// kept and multiplied: --zoom 200 makes the window twice what it would be without it.
void ApplyZoom(const StartOptions& Options);

// Gives a freshly created window what the command line asked for, through the window's own
// handlers, as if the user had done it.
void ApplyStartOptions(TForm1& Form, const StartOptions& Options);

// While it lives, a failure of the toolkit to open its platform (no display) ends the program with
// one sentence on standard error instead of the toolkit's own abort. Any other message the toolkit
// gives meanwhile is held back and passed on when the guard ends.
class PlatformStartGuard {
 public:
  explicit PlatformStartGuard(const CommandLine& Read);
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// The sentence said when no window can be opened, without the program's name.
QString NoDisplayMessage(const StartOptions& Options);

// Text in the character set of the locale (LC_CTYPE, set by the caller): an argument as the
// terminal typed it, and the program's words as the terminal shows them. A byte the locale does
// not know reads as U+FFFD; a character it cannot show is written as '?'.
QString FromLocale(const char* Bytes);
QByteArray ToLocale(const QString& Text);

// Writes what a command line that ends the program has to say, and gives its exit code: when the
// text for standard output cannot be written, one line on standard error and a failure, as
// command-line tools do.
int Finish(const CommandLine& Read);
