#include "CommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "Form1.h"

namespace {

// Qt's documented options of QGuiApplication and QApplication. They go to the toolkit untouched;
// they are recognised here only so that they are neither taken for ours nor for numbers.
const QStringList kToolkitWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
const QStringList kToolkitFlags = {"reverse", "widgetcount"};
const QStringList kToolkitJoinedValue = {"style=", "stylesheet=", "qmljsdebugger="};

struct OwnOption {
  QStringList names;
  QString valueName;
  QString description;
};

const std::vector<OwnOption>& OwnOptions() {
  static const std::vector<OwnOption> options = {
      {{"pace"}, "MS", "rýchlosť na začiatku v milisekundách, od 0 do 3000 (inak 1500)"},
      {{"h", "help"}, "", "vypíše tento návod a skončí"},
      {{"v", "version"}, "", "vypíše verziu programu a skončí"},
  };
  return options;
}

QString Dashed(const QString& name) {
  return (name.size() == 1 ? "-" : "--") + name;
}

// Qt takes "--name" for "-name", and so do we.
QString OptionName(const QString& argument) {
  return argument.mid(argument.startsWith("--") ? 2 : 1);
}

bool IsNumber(const QString& argument) {
  return !argument.startsWith('-') || argument.size() == 1 || argument.at(1).isDigit();
}

QString HelpText(const QString& program) {
  QStringList rows;
  for (const OwnOption& o : OwnOptions()) {
    QStringList names;
    for (const QString& n : o.names)
      names << Dashed(n);
    QString left = names.join(", ");
    if (!o.valueName.isEmpty())
      left += ' ' + o.valueName;
    rows << "  " + left.leftJustified(16) + ' ' + o.description;
  }
  return QString(
             "Použitie: %1 [VOĽBA...] [--] [ČÍSLO...]\n"
             "Krok za krokom ukáže, ako sa hľadá minimum alebo maximum zoznamu čísel.\n"
             "\n"
             "Čísla sa na začiatku pridajú do zoznamu v danom poradí, ako keby boli napísané\n"
             "a pridané tlačidlom NAPLŇ; text sa nekontroluje. Argument, ktorý začína\n"
             "pomlčkou a číslicou (napríklad -3), je číslo, nie voľba; všetko za -- sú čísla.\n"
             "\n"
             "Voľby:\n"
             "%2\n"
             "\n"
             "Program prijíma aj voľby knižnice Qt, napríklad -platform MENO, -style MENO,\n"
             "-stylesheet SÚBOR a -reverse.\n"
             "\n"
             "Príklad:\n"
             "  %1 --pace 500 4 9 -3 1\n")
      .arg(program, rows.join('\n'));
}

CommandLine Ends(int exitCode, const QString& program, const QString& err) {
  CommandLine c;
  c.program = program;
  c.ends = true;
  c.exitCode = exitCode;
  c.err = program + ": " + err + '\n';
  return c;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  const QString program =
      arguments.isEmpty() ? QString("minmax") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  QStringList ownWithValue;
  for (const OwnOption& o : OwnOptions()) {
    parser.addOption(QCommandLineOption(o.names, o.description, o.valueName));
    if (!o.valueName.isEmpty())
      ownWithValue << o.names;
  }

  CommandLine result;
  result.program = program;
  StartOptions& options = result.options;
  QStringList own = {program};
  bool onlyNumbers = false;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (onlyNumbers || IsNumber(a)) {
      options.numbers << a;
      continue;
    }
    if (a == "--") {
      onlyNumbers = true;
      continue;
    }
    const QString name = OptionName(a);
    const bool toolkit = kToolkitWithValue.contains(name);
    if (toolkit || ownWithValue.contains(name)) {
      if (i + 1 == arguments.size())
        return Ends(2, program, QString("za voľbou %1 chýba hodnota").arg(a));
      const QString& value = arguments[++i];
      (toolkit ? options.toolkitArguments : own) << a << value;
      if (name == "style")
        options.style = value;
      else if (name == "platform")
        options.platform = value;
      continue;
    }
    const auto joined = [&](const QString& prefix) { return name.startsWith(prefix); };
    if (kToolkitFlags.contains(name) ||
        std::any_of(kToolkitJoinedValue.begin(), kToolkitJoinedValue.end(), joined)) {
      options.toolkitArguments << a;
      if (name.startsWith("style="))
        options.style = name.mid(6);
      continue;
    }
    if (name.contains('=')) {
      const QString base = name.section('=', 0, 0);
      for (const OwnOption& o : OwnOptions())
        if (o.valueName.isEmpty() && o.names.contains(base))
          return Ends(2, program, QString("voľba %1 nemá hodnotu").arg(a.section('=', 0, 0)));
    }
    own << a;
  }

  if (!parser.parse(own)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString unknown = parser.unknownOptionNames().first();
      QString typed = Dashed(unknown);
      for (const QString& a : own.mid(1))
        if (OptionName(a).section('=', 0, 0) == unknown)
          typed = a.section('=', 0, 0);
      return Ends(2, program,
                  QString("neznáma voľba %1 (zoznam volieb vypíše %2 --help)").arg(typed, program));
    }
    return Ends(2, program, parser.errorText());
  }
  if (parser.isSet("help")) {
    result.ends = true;
    result.out = HelpText(program);
    return result;
  }
  if (parser.isSet("version")) {
    result.ends = true;
    result.out = program + ' ' + MINMAX_VERSION + '\n';
    return result;
  }
  if (parser.isSet("pace")) {
    const QString text = parser.value("pace");
    bool ok = false;
    const int pace = text.toInt(&ok, 10);
    if (!ok || pace < 0 || pace > 3000)
      return Ends(2, program,
                  QString("--pace chce celé číslo od 0 do 3000 (milisekúnd), nie „%1“").arg(text));
    options.pace = pace;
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
      ToLocale(commandLine.program + ": " + NoDisplayMessage(commandLine.options) + ".\n");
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

namespace {

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

QString FromLocale(const char* bytes) {
  if (LocaleIsUtf8())
    return QString::fromUtf8(bytes);
  QString out;
  std::mbstate_t state{};
  const char* p = bytes;
  std::size_t left = std::strlen(bytes);
  while (left > 0) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, p, left, &state);
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      out += QChar(QChar::ReplacementCharacter);
      state = std::mbstate_t{};
      ++p;
      --left;
      continue;
    }
    const char32_t u = static_cast<char32_t>(c);
    out += QString::fromUcs4(&u, 1);
    p += std::max<std::size_t>(n, 1);
    left -= std::max<std::size_t>(n, 1);
  }
  return out;
}

QByteArray ToLocale(const QString& text) {
  if (LocaleIsUtf8())
    return text.toUtf8();
  QByteArray out;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (const char32_t u : text.toUcs4()) {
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

int Finish(const CommandLine& commandLine) {
  const QByteArray out = ToLocale(commandLine.out);
  errno = 0;
  const bool written =
      std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout) == std::size_t(out.size()) &&
      std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) {
    const QString why = errno ? FromLocale(std::strerror(errno)) : QString();
    std::fputs(ToLocale(commandLine.program + ": štandardný výstup sa nedá zapísať" +
                        (why.isEmpty() ? QString() : ": " + why) + '\n')
                   .constData(),
               stderr);
    return EXIT_FAILURE;
  }
  std::fputs(ToLocale(commandLine.err).constData(), stderr);
  return commandLine.exitCode;
}
