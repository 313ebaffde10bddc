#include "CommandLine.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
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

CommandLine ReadCommandLine(const QStringList& arguments) {
  const QString program =
      arguments.isEmpty() ? QString("minmax") : QFileInfo(arguments.first()).fileName();
  const options::Options read =
      options::ReadArguments(Utf16(arguments.mid(1)), program.toStdU16String(), ToolkitOptions());

  CommandLine result;
  result.program = program;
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
  for (const std::u16string& a : read.passedOn)
    options.toolkitArguments << FromUtf16(a);
  for (const options::PassedOption& o : read.passed) {
    if (o.name == u"style" && o.value)
      options.style = FromUtf16(*o.value);
    else if (o.name == u"platform" && o.value)
      options.platform = FromUtf16(*o.value);
  }
  return result;
}

void ApplyStartOptions(TForm1& form, const StartOptions& options) {
  // The program's own look gives way to the one the user asked for.
  if (!options.style.isEmpty())
    QApplication::setStyle(options.style);
  // The command line typed nothing into the edit field: it keeps its text.
  if (!options.numbers.isEmpty()) {
    const String typed = form.Edit1->Text;
    for (const QString& number : options.numbers) {
      form.Edit1->Text = number;
      form.Button1Click(form.Button1);
    }
    form.Edit1->Text = typed;
  }
  if (options.pace)
    form.TrackBar1->Position = *options.pace;
}

QString NoDisplayMessage(const StartOptions& options) {
  QString platform = options.platform;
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

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
QByteArray failureSentence;

const char* OrNull(const QByteArray& b) {
  return b.isNull() ? nullptr : b.constData();
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The toolkit's own words here would advise reinstalling, which never helps.
    std::fputs(failureSentence.constData(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages.push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(const CommandLine& commandLine) {
  failureSentence =
      (commandLine.program + ": " + NoDisplayMessage(commandLine.options) + ".\n").toLocal8Bit();
  heldMessages.clear();
  previousHandler = qInstallMessageHandler(HoldBack);
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& m : heldMessages) {
    const QMessageLogContext context(OrNull(m.file), m.line, OrNull(m.function),
                                     OrNull(m.category));
    previousHandler(m.type, context, m.text);
  }
  heldMessages.clear();
}
