/*
 * Turns the process's arguments into a CommandLine and carries it out around the start of the
 * toolkit. ReadCommandLine leaves the parsing to options::ReadArguments and converts the outcome
 * to Qt strings; a result that ends goes to Finish, any other is spent in steps: ApplyZoom before
 * the application object, PlatformStartGuard around its construction, ApplyStartOptions once the
 * form exists. FromLocale and ToLocale carry text in and out at the edges and ask the C library
 * for the current locale, so setlocale has to come before them.
 */
#include "CommandLine.h"

#include <QApplication>
#include <QFileInfo>

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "Form1.h"
#include "Options.h"

namespace {

std::vector<std::u16string> Utf16(const QStringList& List) {
  std::vector<std::u16string> out;
  for (const QString& s : List)
    out.push_back(s.toStdU16String());
  return out;
}

// Qt's documented options of QGuiApplication and QApplication. They go to the toolkit untouched;
// they are recognised here only so that they are neither taken for ours nor for numbers.
const options::PassThrough& ToolkitOptions() {
  // Names stand without dashes, because the parser strips one or two before it looks them up. The
  // third list keeps the '=', which the parser cuts off again: -style=fusion comes back as name
  // "style" with value "fusion", just as -style fusion does.
  static const options::PassThrough toolkit = {
      Utf16({"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
             "stylesheet"}),
      Utf16({"reverse", "widgetcount"}), Utf16({"style=", "stylesheet=", "qmljsdebugger="}),
      u"Program prijíma aj voľby knižnice Qt, napríklad -platform MENO, -style MENO,\n"
      u"-stylesheet SÚBOR a -reverse.\n"};
  return toolkit;
}

QString FromUtf16(const std::u16string& S) {
  return QString::fromStdU16String(S);
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& Arguments) {
  const QString program =
      Arguments.isEmpty() ? QString("minmax") : QFileInfo(Arguments.first()).fileName();
  const options::Options read =
      options::ReadArguments(Utf16(Arguments.mid(1)), program.toStdU16String(), ToolkitOptions());

  CommandLine result;
  result.program = program;
  // An error outranks help and version: the parser then returns nothing but the error, so the
  // other fields hold no half-read options.
  if (!read.error.empty()) {
    result.ends = true;
    result.exitCode = 2;
    result.err = program + ": " + FromUtf16(read.error) + '\n';
    return result;
  }
  if (read.help || read.version) {
    result.ends = true;
    result.out =
        FromUtf16(read.help ? options::HelpText(program.toStdU16String(), ToolkitOptions().help)
                            : options::VersionText(program.toStdU16String()));
    return result;
  }
  StartOptions& options = result.options;
  for (const std::u16string& n : read.numbers)
    options.numbers << FromUtf16(n);
  options.pace = read.pace;
  options.zoom = read.zoom;
  options.predict = read.predict;
  for (const std::u16string& a : read.passedOn)
    options.toolkitArguments << FromUtf16(a);
  // Both spellings of an option arrive here under the same name, and a repeated one overwrites the
  // earlier, so the last given counts.
  for (const options::PassedOption& o : read.passed) {
    if (o.name == u"style" && o.value)
      options.style = FromUtf16(*o.value);
    else if (o.name == u"platform" && o.value)
      options.platform = FromUtf16(*o.value);
  }
  return result;
}

void ApplyZoom(const StartOptions& Options) {
  if (!Options.zoom)
    return;
  bool set = false;
  const double users = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
  // One Qt would not take (not a number, or none above zero) counts as none.
  const double factor = (set && users > 0 && qIsFinite(users) ? users : 1.0) * *Options.zoom / 100;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 15));
}

void ApplyStartOptions(TForm1& Form, const StartOptions& Options) {
  // The program's own look gives way to the one the user asked for.
  if (!Options.style.isEmpty())
    QApplication::setStyle(Options.style);
  // The command line typed nothing into the edit field: it keeps its text.
  if (!Options.numbers.isEmpty()) {
    // The loop below overwrites the field with each number, so its text is saved here and put back
    // after the last one.
    const String typed = Form.Edit1->Text;
    for (const QString& number : Options.numbers) {
      Form.Edit1->Text = number;
      Form.Button1Click(Form.Button1);
    }
    Form.Edit1->Text = typed;
  }
  if (Options.pace)
    Form.TrackBar1->Position = *Options.pace;
  if (Options.predict)
    Form.CheckBox1->Checked = true;
}

QString NoDisplayMessage(const StartOptions& Options) {
  // The option wins over the environment variable; only when both are empty does the sentence name
  // no platform.
  QString platform = Options.platform;
  if (platform.isEmpty())
    platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform.isEmpty())
    return "okno sa nedá otvoriť, nepodarilo sa pripojiť k žiadnemu displeju";
  return QString("okno sa nedá otvoriť, grafická platforma „%1“ sa nedala spustiť").arg(platform);
}

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
};

// A message handler is a plain function with no argument for an object, so what the guard shares
// with HoldBack lives here. That leaves room for one guard at a time.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
QByteArray failureSentence;

// A null QByteArray still gives a pointer to an empty string from constData(), so null is restored
// by hand to keep "not known" apart from "empty".
const char* OrNull(const QByteArray& Bytes) {
  return Bytes.isNull() ? nullptr : Bytes.constData();
}

void HoldBack(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtFatalMsg) {
    // The toolkit's own words here would advise reinstalling, which never helps.
    std::fputs(failureSentence.constData(), stderr);
    // _Exit runs no destructors or exit handlers and need not flush streams, hence the explicit
    // flush. Messages held so far are dropped with the process.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  // The context holds bare pointers that may not outlive this call; the QByteArray members copy
  // the text they point to.
  heldMessages.push_back(
      {Type, Context.file, Context.line, Context.function, Context.category, Text});
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(const CommandLine& Read) {
  // Composed and encoded before the handler goes in, so that on a fatal message HoldBack has only
  // to write finished bytes.
  failureSentence = ToLocale(Read.program + ": " + NoDisplayMessage(Read.options) + ".\n");
  heldMessages.clear();
  previousHandler = qInstallMessageHandler(HoldBack);
}

PlatformStartGuard::~PlatformStartGuard() {
  // The old handler returns first: a message raised during the replay then goes straight to it
  // instead of growing heldMessages under the loop.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : heldMessages) {
    const QMessageLogContext context(OrNull(m.file), m.line, OrNull(m.function),
                                     OrNull(m.category));
    previousHandler(m.type, context, m.text);
  }
  heldMessages.clear();
}

namespace {

// The C/POSIX locale, which a shell with no locale set has, counts as UTF-8, as it does for Qt and
// Python: its ASCII-only character set would turn every Slovak letter into '?'.
bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::strcmp(codeset, "UTF-8") == 0)
    return true;
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

QString FromLocale(const char* Bytes) {
  if (LocaleIsUtf8())
    return QString::fromUtf8(Bytes);
  QString out;
  std::mbstate_t state{};
  const char* p = Bytes;
  std::size_t left = std::strlen(Bytes);
  while (left > 0) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, p, left, &state);
    // An invalid sequence and one cut off by the end of the string are treated alike: one byte
    // becomes U+FFFD, the conversion state, unusable after an error, starts afresh, and decoding
    // resumes at the next byte.
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      out += QChar(QChar::ReplacementCharacter);
      state = std::mbstate_t{};
      ++p;
      --left;
      continue;
    }
    const char32_t u = static_cast<char32_t>(c);
    out += QString::fromUcs4(&u, 1);
    // At least one byte is consumed per round, so a result of 0 could not stall the loop.
    p += std::max<std::size_t>(n, 1);
    left -= std::max<std::size_t>(n, 1);
  }
  return out;
}

QByteArray ToLocale(const QString& Text) {
  if (LocaleIsUtf8())
    return Text.toUtf8();
  QByteArray out;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  // Goes by whole code points, so a character stored as a surrogate pair is converted once and
  // costs one '?' at most, not two.
  for (const char32_t u : Text.toUcs4()) {
    const std::size_t n = std::wcrtomb(buffer, static_cast<wchar_t>(u), &state);
    if (n == static_cast<std::size_t>(-1)) {
      out += '?';
      state = std::mbstate_t{};
    } else {
      out.append(buffer, static_cast<qsizetype>(n));
    }
  }
  return out;
}

int Finish(const CommandLine& Read) {
  const QByteArray out = ToLocale(Read.out);
  // Cleared so that a value left by an earlier call is not reported as the reason below; if it is
  // still 0 after a failure, the message gives no reason.
  errno = 0;
  // Output is buffered, so a full disk may show only at the flush. Empty text passes the first
  // test as 0 == 0.
  const bool written =
      std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout) == std::size_t(out.size()) &&
      std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) {
    const QString why = errno ? FromLocale(std::strerror(errno)) : QString();
    std::fputs(ToLocale(Read.program + ": štandardný výstup sa nedá zapísať" +
                        (why.isEmpty() ? QString() : ": " + why) + '\n')
                   .constData(),
               stderr);
    // Replaces the exit code that was read, and Read.err is not written in this case.
    return EXIT_FAILURE;
  }
  std::fputs(ToLocale(Read.err).constData(), stderr);
  return Read.exitCode;
}
