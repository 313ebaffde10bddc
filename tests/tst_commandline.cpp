/*
 * Runs the start options through three readers and holds them to one another: the command line
 * read in-process by ReadCommandLine, a web query read by options::ReadQuery, and the built
 * program itself. Options that end the program must give the same exit code and text in-process
 * and from the real binary; the others are applied to a shown window and checked on its controls.
 * Parameters plays the browser's part in splitting and decoding a query, and RunWithoutDisplay
 * starts the binary in an environment stripped of display and locale. The later tests use the
 * binary alone, for failures such as unwritable output, an odd character set or no display.
 */
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStyle>
#include <QUrl>

#include "CommandLine.h"
#include "Options.h"
#include "Text.h"
#include "support.h"

namespace {

// The names are compared as whole lists with EnabledNames(Buttons(form)), so their order counts as
// well as their presence. The second list holds as soon as the window has at least one entry.
const QStringList kAfterStart = {"Button1"};
const QStringList kAfterAdding = {"Button1", "Button3", "Button4", "Button6",
                                  "Button7", "Button8", "Button9"};
// Compared with the whole of standard error, line end included, so an additional line from the
// toolkit fails the test.
const char kNoDisplay[] =
    "minmax: okno sa nedá otvoriť, nepodarilo sa pripojiť k žiadnemu displeju.\n";

// An exitCode of -1 means that the program did not start or did not end normally; err then holds
// QProcess's own description and out is empty.
struct Run {
  int exitCode;
  QString out;
  QString err;
};

// The real program, started as from a terminal without any display, in the locale given (an
// empty one: none set at all, as in a minimal system's shell).
Run RunWithoutDisplay(const QStringList& arguments, const QString& locale = "C.UTF-8") {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child would otherwise inherit the platform or display that the tests themselves run under,
  // and could open a window.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    env.remove(name);
  // keys() returns a list of its own, so removing variables inside the loop does not disturb it.
  // All locale variables must go, or the case with none set would still see the caller's.
  for (const QString& name : env.keys())
    if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
      env.remove(name);
  // LC_ALL overrides LANG and the other LC_ variables, so this one setting decides the child's
  // locale.
  if (!locale.isEmpty())
    env.insert("LC_ALL", locale);
  p.setProcessEnvironment(env);
  p.start(MINMAX_BINARY, arguments);
  // -1 waits without a time limit. The wait also returns false when the program could not be
  // started, and a crash shows in exitStatus, since exitCode means nothing then.
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
    return {-1, {}, p.errorString()};
  // The output is decoded in the test's own character set, not in that of the locale given to the
  // child.
  return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

// A query's parameters as a browser decodes them (URLSearchParams: '+' a blank, percent escapes
// as UTF-8, a byte that makes no character U+FFFD), the toolkit standing in for the browser; the
// page's tests read the same addresses in a real one.
std::vector<options::QueryParameter> Parameters(QString Query) {
  // Just one question mark is dropped, as it introduces the query; a second would belong to the
  // first parameter's name.
  if (Query.startsWith('?'))
    Query.remove(0, 1);
  // The fragment is cut off before any decoding, so an escaped %23 inside a value stays in it.
  Query = Query.section('#', 0, 0);
  // The plus signs turn into blanks before the percent escapes are decoded. The other way round, a
  // plus written as %2B would be lost as a blank too.
  const auto decode = [](const QString& part) {
    return QString::fromUtf8(
               QByteArray::fromPercentEncoding(QString(part).replace('+', ' ').toUtf8()))
        .toStdU16String();
  };
  std::vector<options::QueryParameter> parameters;
  for (const QString& pair : Query.split('&', Qt::SkipEmptyParts)) {
    // Without an equals sign indexOf gives -1, and left(-1) returns the whole pair, which is then
    // the name.
    const qsizetype equals = pair.indexOf('=');
    options::QueryParameter p{decode(pair.left(equals)), std::nullopt};
    // A parameter without an equals sign keeps parts unset, while one with it has at least one
    // part, even if empty: "n" gives no parts, "n=" gives one empty part, "n=4,,5" gives three.
    if (equals >= 0) {
      p.parts.emplace();
      // The commas are split on before decoding, so an escaped one belongs to its entry: "%2C1,7"
      // gives ",1" and "7".
      for (const QString& part : pair.mid(equals + 1).split(','))
        p.parts->push_back(decode(part));
    }
    parameters.push_back(p);
  }
  return parameters;
}

}  // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data, and QFETCH
// reads a column by its name and exact type. A renamed column or changed type must therefore be
// changed in both places.
class CommandLineTest : public QObject {
  Q_OBJECT
 private slots:
  // exitCode -1: the window opens, with these entries, enabled buttons and pace.
  void commandLine_data() {
    // In rows that end the program, the last four columns are fillers which commandLine() never
    // reads. An empty outHas or errHas demands that the stream itself be empty.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outHas");
    QTest::addColumn<QString>("errHas");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<int>("pace");
    QTest::addColumn<QString>("style");

    // Each piece is looked for separately anywhere in the help text, so the wording and the layout
    // between them may change freely.
    const QStringList help = {"Použitie: minmax ", "--pace MS",  "--zoom PERCENT",
                              "--predict",         "-h, --help", "-v, --version",
                              "-platform",         "-style",     "minmax --pace 500 4 9 -3 1"};
    QTest::newRow("help") << QStringList{"--help"} << 0 << help << "" << QStringList{}
                          << QStringList{} << 0 << "";
    // The help wins over the entries around it, and "abc" is not complained about.
    QTest::newRow("-h among numbers") << QStringList{"4", "-h", "abc"} << 0 << help << ""
                                      << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringList{"minmax 1.0.0\n"} << ""
                             << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("version beside Qt's options")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-v"} << 0
        << QStringList{"minmax 1.0.0\n"} << "" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("unknown option")
        << QStringList{"4", "--frobnicate", "9"} << 2 << QStringList{}
        << "minmax: neznáma voľba --frobnicate " << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("unknown single-dash option")
        << QStringList{"-x"} << 2 << QStringList{} << "neznáma voľba -x " << QStringList{}
        << QStringList{} << 0 << "";
    // The reader itself has to notice that nothing follows the toolkit's option; the message must
    // be the program's own single line.
    QTest::newRow("Qt option without its value")
        << QStringList{"4", "-platform"} << 2 << QStringList{} << "za voľbou -platform chýba"
        << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("pace above range") << QStringList{"--pace", "3001"} << 2 << QStringList{}
                                      << "nie „3001“" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("pace below range") << QStringList{"--pace=-1", "4"} << 2 << QStringList{}
                                      << "nie „-1“" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("pace not a number") << QStringList{"--pace", "1.5"} << 2 << QStringList{}
                                       << "nie „1.5“" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("pace without value")
        << QStringList{"--pace"} << 2 << QStringList{} << "za voľbou --pace chýba hodnota"
        << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("zoom below range") << QStringList{"--zoom", "99"} << 2 << QStringList{}
                                      << "--zoom chce celé číslo od 100 do 400 (percent), nie „99“"
                                      << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("zoom above range") << QStringList{"4", "--zoom=401"} << 2 << QStringList{}
                                      << "nie „401“" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("zoom not a number") << QStringList{"--zoom", "1.5"} << 2 << QStringList{}
                                       << "nie „1.5“" << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("zoom without value")
        << QStringList{"--zoom"} << 2 << QStringList{} << "za voľbou --zoom chýba hodnota"
        << QStringList{} << QStringList{} << 0 << "";
    // Both values are out of range and the zoom is typed first, yet the pace is the one reported.
    // The row also shows that "-5" after --pace is taken as its value and not as an entry.
    QTest::newRow("a wrong pace is told before a wrong zoom")
        << QStringList{"--zoom", "0", "--pace", "-5"} << 2 << QStringList{} << "--pace chce"
        << QStringList{} << QStringList{} << 0 << "";
    QTest::newRow("flag with a value")
        << QStringList{"--version=2"} << 2 << QStringList{} << "voľba --version nemá hodnotu"
        << QStringList{} << QStringList{} << 0 << "";

    QTest::newRow("no arguments") << QStringList{} << -1 << QStringList{} << "" << QStringList{}
                                  << kAfterStart << 1500 << "";
    QTest::newRow("numbers") << QStringList{"4", "9", "1"} << -1 << QStringList{} << ""
                             << QStringList{"4", "9", "1"} << kAfterAdding << 1500 << "";
    // Entries are passed on unchecked and untrimmed: the empty one, the blank before 7 and "abc"
    // all reach the list. "-0x1F" is an entry and not an unknown option because a digit follows
    // its dash.
    QTest::newRow("negative and not a number")
        << QStringList{"-3", "5", "abc", "-0x1F", "", " 7"} << -1 << QStringList{} << ""
        << QStringList{"-3", "5", "abc", "-0x1F", "", " 7"} << kAfterAdding << 1500 << "";
    // The first "--" ends the options and disappears; what follows is an entry whatever it looks
    // like, including "--pace" and the second "--".
    QTest::newRow("after --") << QStringList{"1", "--", "--pace", "-x", "--"} << -1 << QStringList{}
                              << "" << QStringList{"1", "--pace", "-x", "--"} << kAfterAdding
                              << 1500 << "";
    QTest::newRow("pace") << QStringList{"--pace", "0"} << -1 << QStringList{} << ""
                          << QStringList{} << kAfterStart << 0 << "";
    QTest::newRow("pace among numbers")
        << QStringList{"7", "--pace=3000", "-2"} << -1 << QStringList{} << ""
        << QStringList{"7", "-2"} << kAfterAdding << 3000 << "";
    // The style is expected in small letters because QStyle::name() gives it so. The values
    // "offscreen" and "Windows" must be taken with their options, or they would turn up among the
    // entries.
    QTest::newRow("Qt's options with numbers")
        << QStringList{"-platform", "offscreen", "-style", "Windows", "4", "9"} << -1
        << QStringList{} << "" << QStringList{"4", "9"} << kAfterAdding << 1500 << "windows";
    // -reverse takes no value and must not swallow the argument after it; --platform does take
    // one, so only "8" is left as an entry.
    QTest::newRow("Qt's options, double dash and joined")
        << QStringList{"--style=Fusion", "-reverse", "--platform", "offscreen", "8"} << -1
        << QStringList{} << "" << QStringList{"8"} << kAfterAdding << 1500 << "fusion";
  }

  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outHas);
    QFETCH(QString, errHas);

    // The program's name stands first, as in the real argument list, and must not become an entry.
    const CommandLine read = ReadCommandLine(QStringList{"minmax"} + arguments);
    QCOMPARE(read.ends, exitCode != -1);
    if (read.ends) {
      QCOMPARE(read.exitCode, exitCode);
      for (const QString& s : outHas)
        QVERIFY2(read.out.contains(s), qPrintable(read.out));
      // The two checks work in both directions: help and version leave standard error empty, and
      // an error writes nothing to standard output.
      QCOMPARE(read.out.isEmpty(), outHas.isEmpty());
      QCOMPARE(read.err.isEmpty(), errHas.isEmpty());
      if (!errHas.isEmpty()) {
        QVERIFY2(read.err.startsWith("minmax: ") && read.err.contains(errHas),
                 qPrintable(read.err));
        // One line end in all, and it is the last character: the error is exactly one line.
        QCOMPARE(read.err.count('\n'), 1);
        QVERIFY(read.err.endsWith('\n'));
      }
      // The program itself says the same, and needs no display for it.
      const Run run = RunWithoutDisplay(arguments);
      QCOMPARE(run.exitCode, exitCode);
      QCOMPARE(run.out, read.out);
      QCOMPARE(run.err, read.err);
      return;
    }

    QFETCH(QStringList, entries);
    QFETCH(QStringList, enabled);
    QFETCH(int, pace);
    QFETCH(QString, style);
    QVERIFY(!read.options.zoom);
    // A row with -style changes the style of the whole application, so the name is kept here and
    // the style put back below, before the next row runs.
    const QString ownStyle = QApplication::style()->name();
    auto form = ShowForm<TForm1>();
    ApplyStartOptions(*form, read.options);
    QCOMPARE(Entries(form.get()), entries);
    QCOMPARE(EnabledNames(Buttons(form.get())), enabled);
    // Adding the entries from the options must leave the edit box with its starting text, not with
    // the last entry added.
    QCOMPARE(form->Edit1->Text.get(), QString("463"));
    QCOMPARE(form->TrackBar1->Position.get(), pace);
    QCOMPARE(form->Label17->Caption.get(), QString::number(pace));
    QCOMPARE(QApplication::style()->name(), style.isEmpty() ? ownStyle : style);
    QApplication::setStyle(ownStyle);

    // The same as a user typing each entry and adding it with NAPLŇ.
    auto typed = ShowForm<TForm1>();
    AddEntries(typed.get(), entries);
    QCOMPARE(Entries(typed.get()), Entries(form.get()));
    QCOMPARE(EnabledNames(Buttons(typed.get())), EnabledNames(Buttons(form.get())));
  }

  // Entries holding line breaks reach the list whole from the command line, as from the query,
  // and fail as no number; the report shows each break as U+FFFD.
  void entriesWithLineBreaksComeWhole() {
    // One entry holds a line feed and the other a carriage return, so neither may be treated as a
    // separator or trimmed away.
    const QStringList given = {"1\n2", "3\r4"};
    const CommandLine read = ReadCommandLine(QStringList{"minmax", "--pace", "0", "5"} + given);
    QVERIFY(!read.ends);
    // The same entries are given once as a single list and once as repeated parameters, with the
    // escapes in capital and in small letters.
    for (const char* query : {"?n=5,1%0A2,3%0D4", "?n=5&n=1%0a2&n=3%0d4"}) {
      QStringList linked;
      for (const std::u16string& n : options::ReadQuery(Parameters(query)).numbers)
        linked << QString::fromStdU16String(n);
      QCOMPARE(linked, QStringList{"5"} + given);
    }
    auto form = ShowForm<TForm1>();
    ApplyStartOptions(*form, read.options);
    QCOMPARE(Entries(form.get()), QStringList{"5"} + given);
    // The watcher has to exist before the click, as it records the boxes that the click brings up.
    // Just one is expected: 5 passes, "1\n2" fails first, and "3\r4" gets no box of its own.
    ModalWatcher watcher;
    Click(form->Button4);
    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(watcher.boxes[0].Message(), "'1\uFFFD2' is not a valid integer value");
  }

  // A web page reads the same options from its query. exitCode 2: the page says `error`.
  void query_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("pace");  // -1: none given
    QTest::addColumn<QString>("error");
    const QString noPace = "";
    QTest::newRow("pace and numbers")
        << "?pace=500&n=4,9,1" << QStringList{"4", "9", "1"} << 500 << noPace;
    QTest::newRow("without the question mark") << "n=-3&pace=0" << QStringList{"-3"} << 0 << noPace;
    QTest::newRow("nothing") << "" << QStringList{} << -1 << noPace;
    QTest::newRow("only the question mark") << "?" << QStringList{} << -1 << noPace;
    QTest::newRow("empty list") << "?n=" << QStringList{} << -1 << noPace;
    // Without a value, n simply adds nothing, but pace is refused and the message quotes an empty
    // value.
    QTest::newRow("name without value") << "?n&pace" << QStringList{} << -1
                                        << "pace chce celé číslo od 0 do 3000 (milisekúnd), nie „“";
    QTest::newRow("several lists add up")
        << "?n=4&n=5,6" << QStringList{"4", "5", "6"} << -1 << noPace;
    QTest::newRow("empty and unchecked entries")
        << "?n=4,,abc,0x1F" << QStringList{"4", "", "abc", "0x1F"} << -1 << noPace;
    // Decoded part by part: %2D7 is "-7", %2C1 is ",1" and not a separator, %C3%A9 is the two
    // UTF-8 bytes of "é", the plus in 1+2 is a blank, and %20%35 is " 5".
    QTest::newRow("escapes") << "?n=%2D7,%2C1,%C3%A9,1+2,%20%35"
                             << QStringList{"-7", ",1", "é", "1 2", " 5"} << -1 << noPace;
    // How a browser decodes bad escapes and bytes that are no UTF-8 is the page's tests' to
    // check (tests/web/window.test.mjs): the toolkit decodes them otherwise.
    QTest::newRow("a character beyond the first plane")
        << "?n=%F0%9F%98%80" << QStringList{"\U0001F600"} << -1 << noPace;
    // Parameter names are case-sensitive: "N=8" is somebody else's parameter and adds no entry.
    QTest::newRow("others' parameters left alone")
        << "?utm_source=mail&n=7&fbclid=x&N=8" << QStringList{"7"} << -1 << noPace;
    QTest::newRow("fragment") << "?pace=3000#n=1" << QStringList{} << 3000 << noPace;
    QTest::newRow("the last pace counts") << "?pace=5&pace=2500" << QStringList{} << 2500 << noPace;
    // The plus decodes to a blank here and is no sign: the value read is 10 with two blanks before
    // it and one after.
    QTest::newRow("pace with blanks and sign")
        << "?pace=+%2010%20" << QStringList{} << 10 << noPace;
    QTest::newRow("pace above range")
        << "?pace=3001&n=1" << QStringList{} << -1
        << "pace chce celé číslo od 0 do 3000 (milisekúnd), nie „3001“";
    QTest::newRow("pace below range") << "?pace=-1" << QStringList{} << -1
                                      << "pace chce celé číslo od 0 do 3000 (milisekúnd), nie „-1“";
    QTest::newRow("pace not a number")
        << "?pace=1.5" << QStringList{} << -1
        << "pace chce celé číslo od 0 do 3000 (milisekúnd), nie „1.5“";
    // Twenty nines do not fit even a 64-bit integer. The value must be refused like any other out
    // of range and quoted in full, not wrapped round into the range.
    QTest::newRow("pace far out of range")
        << "?pace=99999999999999999999" << QStringList{} << -1
        << "pace chce celé číslo od 0 do 3000 (milisekúnd), nie „99999999999999999999“";
  }

  void query() {
    QFETCH(QString, query);
    QFETCH(QStringList, entries);
    QFETCH(int, pace);
    QFETCH(QString, error);
    const options::Options read = options::ReadQuery(Parameters(query));
    QCOMPARE(QString::fromStdU16String(read.error), error);
    if (!error.isEmpty())
      return;
    QStringList numbers;
    for (const std::u16string& n : read.numbers)
      numbers << QString::fromStdU16String(n);
    QCOMPARE(numbers, entries);
    // -1 can stand for "none given" because a negative pace is never accepted.
    QCOMPARE(read.pace.value_or(-1), pace);
    QVERIFY(!read.help && !read.version && read.passedOn.empty());
  }

  // The query and the command line are one set of rules: the same pace is accepted or refused
  // alike, and the same list results.
  void queryAgreesWithCommandLine_data() {
    QTest::addColumn<QString>("pace");
    // The rows carry no expected result: the test asks only that both readers decide alike. The
    // last value is a digit three of another script.
    for (const char* pace : {"0", "1500", "3000", "007", " 12", "+3", "-0", "-1", "3001", "1e3",
                             "0x10", "", "abc", "\u0663"})
      QTest::newRow(pace) << QString(pace);
  }
  void queryAgreesWithCommandLine() {
    QFETCH(QString, pace);
    const QStringList numbers = {"4", "-9", "x", ""};
    // The pace is an argument of its own, so even an empty one or "-1" reaches the option as its
    // value.
    const CommandLine typed =
        ReadCommandLine(QStringList{"minmax", "--pace", pace, "--"} + numbers);
    // The encoding matters for "+3": unescaped, its plus would arrive as a blank and the two
    // readers would be given different values. The comma at the end of the list makes the fourth,
    // empty entry.
    const QString query = "?pace=" + QUrl::toPercentEncoding(pace) + "&n=4,-9,x,";
    const options::Options linked = options::ReadQuery(Parameters(query));
    QCOMPARE(linked.error.empty(), typed.err.isEmpty());
    if (!typed.err.isEmpty()) {
      // The two messages differ only in their frame: the query's "pace chce ..." becomes "minmax:
      // --pace chce ..." with a line end on the command line.
      QCOMPARE("minmax: --" + QString::fromStdU16String(linked.error) + '\n', typed.err);
      return;
    }
    QCOMPARE(linked.pace, typed.options.pace);
    QStringList linkedNumbers;
    for (const std::u16string& n : linked.numbers)
      linkedNumbers << QString::fromStdU16String(n);
    QCOMPARE(linkedNumbers, typed.options.numbers);
    QCOMPARE(linkedNumbers, numbers);
  }

  // The zoom, from the command line in both forms and from the query, accepted or refused alike.
  void zoom_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("zoom");  // -1: refused
    // The first element is written out as a pair so that the type of the whole list can be
    // deduced. "0200" is expected as 200: a leading zero does not make the number octal.
    for (const auto& [value, zoom] : {std::pair{"100", 100},
                                      {"400", 400},
                                      {"200", 200},
                                      {" 150 ", 150},
                                      {"+250", 250},
                                      {"0200", 200}})
      QTest::newRow(value) << QString(value) << zoom;
    // The value in escapes is 200 in digits of another script. It is refused as a zoom, although
    // dashAndDigitOfAnyScript lets such digits make an argument a number.
    for (const char* value : {"99", "401", "0", "-200", "1.5", "", "abc", "200%", "2e2",
                              "\u0662\u0660\u0660", "99999999999999999999"})
      QTest::newRow(value) << QString(value) << -1;
  }
  void zoom() {
    QFETCH(QString, value);
    QFETCH(int, zoom);
    // The expected text passes the value through core::BidiIsolate as the real message does. For a
    // plain value such as 99 nothing changes, as the zoom row of commandLine_data shows.
    const QString error = "zoom chce celé číslo od 100 do 400 (percent), nie „" +
                          QString::fromStdU16String(core::BidiIsolate(value.toStdU16String())) +
                          "“";
    // The separate form has the entry after it and the joined form before it, so the 4 must
    // survive in both places. With "-200" the separate form also checks that a value may begin
    // with a dash.
    for (const QStringList& arguments :
         {QStringList{"--zoom", value, "4"}, QStringList{"4", "--zoom=" + value}}) {
      const CommandLine typed = ReadCommandLine(QStringList{"minmax"} + arguments);
      QCOMPARE(typed.err, zoom == -1 ? "minmax: --" + error + '\n' : QString());
      if (zoom != -1) {
        QCOMPARE(typed.options.zoom, std::optional<int>(zoom));
        QCOMPARE(typed.options.numbers, QStringList{"4"});
      }
    }
    const options::Options linked =
        options::ReadQuery(Parameters(QString("?n=4&zoom=") + QUrl::toPercentEncoding(value)));
    QCOMPARE(QString::fromStdU16String(linked.error), zoom == -1 ? error : QString());
    QCOMPARE(linked.zoom.value_or(-1), zoom);
  }

  // "Tipovanie A/N" checked at start: a switch on the command line, predict=1 in the query, with
  // the same rules for wrong values as the pace's; and the window starts with the box checked.
  void predict_data() {
    QTest::addColumn<QStringList>("arguments");  // empty: the query alone
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("predict");
    // The whole text is compared. A row for the command line therefore includes the "minmax: "
    // prefix and the line end, and a row for the query has neither.
    QTest::addColumn<QString>("error");
    const QString fine;
    QTest::newRow("switch") << QStringList{"--predict", "4"} << "" << true << fine;
    QTest::newRow("single dash, among numbers")
        << QStringList{"4", "-predict", "9"} << "" << true << fine;
    // The same setting differs in form: on the command line it is a bare switch and "=1" is an
    // error, while the query needs the 1.
    QTest::newRow("switch with a value")
        << QStringList{"--predict=1"} << "" << false << "minmax: voľba --predict nemá hodnotu\n";
    QTest::newRow("none") << QStringList{"4"} << "" << false << fine;
    QTest::newRow("query 1") << QStringList{} << "?n=4&predict=1" << true << fine;
    QTest::newRow("query 0") << QStringList{} << "?predict=0" << false << fine;
    QTest::newRow("query with blanks") << QStringList{} << "?predict=%201" << true << fine;
    QTest::newRow("query 2") << QStringList{} << "?predict=2" << false
                             << "predict chce celé číslo od 0 do 1, nie „2“";
    QTest::newRow("query yes") << QStringList{} << "?predict=yes" << false
                               << "predict chce celé číslo od 0 do 1, nie „yes“";
    QTest::newRow("query without value")
        << QStringList{} << "?predict" << false << "predict chce celé číslo od 0 do 1, nie „“";
  }
  void predict() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, query);
    QFETCH(bool, predict);
    QFETCH(QString, error);
    // Rows without arguments test the query alone and stop here; no window is opened for them.
    if (arguments.isEmpty()) {
      const options::Options read = options::ReadQuery(Parameters(query));
      QCOMPARE(QString::fromStdU16String(read.error), error);
      QCOMPARE(read.predict, predict);
      return;
    }
    const CommandLine typed = ReadCommandLine(QStringList{"minmax"} + arguments);
    QCOMPARE(typed.err, error);
    if (!error.isEmpty())
      return;
    QCOMPARE(typed.options.predict, predict);
    auto form = ShowForm<TForm1>();
    ApplyStartOptions(*form, typed.options);
    QCOMPARE(bool(form->CheckBox1->Checked), predict);
    QVERIFY(form->CheckBox1->Enabled);
  }

  // "A dash and a digit is a number" counts the digits of every script, as Qt does.
  void dashAndDigitOfAnyScript() {
    int differences = 0;
    QString first;
    // The counter is wider than the 16-bit unit it stands for: a char16_t would wrap from 0xFFFF
    // to 0 and the loop would never end.
    for (char32_t c = 0; c < 0x10000; ++c) {
      const std::u16string argument = {u'-', char16_t(c)};
      // The argument counts as a number when it ends up in the list of entries; taken as an
      // option, it leaves that list empty.
      const bool number = options::ReadArguments({argument}, u"minmax").numbers.size() == 1;
      // The counter goes up only when the two sides disagree, and the first such unit is kept for
      // the message. The test thus fails once with a total instead of stopping at the first
      // difference.
      if (number != QChar::isDigit(c) && c != u'-' && differences++ == 0)
        first = QString::number(uint(c), 16);
    }
    QVERIFY2(differences == 0,
             qPrintable(QString::number(differences) + " units differ, the first U+" + first));
  }

  // When --help or --version cannot be written, the program fails with one line on standard
  // error, as command-line tools do.
  void unwritableOutput_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("help") << "--help";
    QTest::newRow("version") << "--version";
  }
  void unwritableOutput() {
    QFETCH(QString, option);
    QProcess p;
    // On Linux every write to /dev/full fails as if the disk were full, although opening it
    // succeeds.
    p.setStandardOutputFile("/dev/full");
    p.start(MINMAX_BINARY, {option});
    QVERIFY(p.waitForFinished(-1));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Any code but 0 will do; the check before it has already ruled out a crash.
    QVERIFY(p.exitCode() != 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.startsWith("minmax: ") && err.count('\n') == 1 && err.endsWith('\n'),
             qPrintable(err));
  }

  // With no locale set, or the C/POSIX one, the program's words come out whole, in UTF-8, as
  // Qt's own do: not with '?' for every Slovak letter.
  void textWithoutALocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("none set") << QString();
    QTest::newRow("C") << "C";
    QTest::newRow("POSIX") << "POSIX";
    // Setting a locale that is not installed fails and leaves the program in the C locale, so this
    // case must read like the ones above it.
    QTest::newRow("one not installed") << "xx_XX.UTF-8";
    QTest::newRow("C.UTF-8") << "C.UTF-8";
  }
  void textWithoutALocale() {
    QFETCH(QString, locale);
    const Run help = RunWithoutDisplay({"--help"}, locale);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Použitie: minmax "), qPrintable(help.out));
    const Run wrong = RunWithoutDisplay({"--frobnicate"}, locale);
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY2(wrong.err.startsWith("minmax: neznáma voľba --frobnicate"), qPrintable(wrong.err));
    // A plain entry gets past the option reading to the opening of the window, so this covers the
    // third kind of message, compared in full.
    QCOMPARE(RunWithoutDisplay({"4"}, locale).err, kNoDisplay);
    // An argument typed in UTF-8 is read as such.
    const Run typed = RunWithoutDisplay({"--pace", "žľť"}, locale);
    // The value is no number, so the refusal quotes it back. That shows both the reading of the
    // argument and the writing of the message.
    QVERIFY2(typed.err.contains("nie „žľť“"), qPrintable(typed.err));
  }

  // An argument is read in the locale's character set: "é" typed in ISO-8859-2 stays "é".
  void argumentsInTheLocalesCharacterSet() {
    const QString locales = QDir::temp().filePath("minmax-locales");
    // The folder has a fixed name, so whatever a broken-off run left in it is cleared first.
    QDir(locales).removeRecursively();
    QDir().mkpath(locales);
    // localedef may fail and still leave an empty folder behind (no charmaps without the
    // locales package), so its exit status decides.
    QProcess def;
    // The output name contains a slash, so localedef writes the locale into that folder and not
    // among the system's own.
    def.start("localedef", {"-i", "sk_SK", "-f", "ISO-8859-2", locales + "/sk_SK.ISO-8859-2"});
    const bool built =
        def.waitForFinished(-1) && def.exitStatus() == QProcess::NormalExit && def.exitCode() == 0;
    if (!built) {
      const QString why = QString::fromLocal8Bit(def.readAllStandardError()).trimmed();
      // QSKIP leaves the function at once, so the folder has to be removed before it.
      QDir(locales).removeRecursively();
      QSKIP(
          qPrintable("localedef could not build an ISO-8859-2 locale here (the locales package "
                     "has its source): " +
                     (why.isEmpty() ? def.errorString() : why)));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C library looks for compiled locales in LOCPATH, under a folder named like the locale;
    // LC_ALL must therefore match the name given to localedef.
    env.insert("LOCPATH", locales);
    env.insert("LC_ALL", "sk_SK.ISO-8859-2");
    p.setProcessEnvironment(env);
    // The bytes a Latin-2 terminal sends for "xé" (Qt would pass an argument on as UTF-8).
    p.start("/bin/sh", {"-c", "exec \"$0\" --pace \"$(printf 'x\\351')\"", MINMAX_BINARY});
    QVERIFY(p.waitForFinished(-1));
    QCOMPARE(p.exitCode(), 2);
    // The output stays as raw bytes: it is in Latin-2, and decoding it in the test's own character
    // set could spoil the very byte looked for.
    const QByteArray err = p.readAllStandardError();
    // Octal 351 in the printf is the byte 0xE9, "é" in ISO-8859-2, and it must come back as that
    // single byte.
    QVERIFY2(err.contains("x\xE9"), err.constData());
    // EF BF BD is U+FFFD in UTF-8, which a reader taking the lone 0xE9 for UTF-8 would put in its
    // place.
    QVERIFY2(!err.contains("\xEF\xBF\xBD"), err.constData());
    QDir(locales).removeRecursively();
  }

  // Started where no window can be opened, the program says why in one sentence, not in the
  // toolkit's words.
  void withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::newRow("numbers") << QStringList{"4", "5"} << kNoDisplay;
    QTest::newRow("nothing") << QStringList{} << kNoDisplay;
    // The platform asked for is named in the message, so the user can tell a mistyped name from a
    // missing display.
    QTest::newRow("unknown platform")
        << QStringList{"-platform", "bogus", "4"}
        << "minmax: okno sa nedá otvoriť, grafická platforma „bogus“ sa nedala spustiť.\n";
  }

  void withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Run run = RunWithoutDisplay(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QString());
    // Greater than 0, not just different from it: RunWithoutDisplay gives -1 for a program that
    // crashed or never started, and that must not pass as an orderly failure.
    QVERIFY(run.exitCode > 0);
  }
};

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included here, after the class.
MINMAX_TEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
