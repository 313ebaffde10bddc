// The window on paper: Ctrl+P and the printout, read back from the PDF as its text and its picture
// (poppler's pdftotext and pdftoppm).
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CommandLine.h"
#include "support.h"

namespace {

const QString kMarker = QStringLiteral("\u25C4");
const QString kHeader = QStringLiteral("i-ta polozka min vymena A/N");
// Text on paper no smaller than 8 pt: a word's box is its face's ascent and descent, a little more
// than the size itself.
constexpr double kSmallestWordHeight = 8 * 1.1;

const QStringList kTwenty = {"25",  "31", "-7", "14",  "-7", "40", "-19", "2",  "-3",  "88",
                             "-20", "5",  "0",  "-64", "17", "9",  "-64", "33", "-70", "11"};

QStringList Sixty() {
  QStringList items;
  for (int i = 0; i < 60; ++i)
    items << QString::number((i * 53) % 97 - 48);
  return items;
}

struct PrintedWord {
  QRectF box;  // in points
  QString text;
};
struct Page {
  QSizeF size;  // in points
  QList<PrintedWord> words;
  // The words as lines top to bottom, each left to right and joined by one blank.
  QStringList Lines() const;
};

QStringList Page::Lines() const {
  QList<PrintedWord> sorted = words;
  std::sort(sorted.begin(), sorted.end(), [](const PrintedWord& a, const PrintedWord& b) {
    return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
  });
  QStringList lines;
  double top = 0;
  for (const PrintedWord& w : sorted) {
    if (!lines.isEmpty() && std::abs(w.box.top() - top) < 2) {
      lines.last() += ' ' + w.text;
      continue;
    }
    lines << w.text;
    top = w.box.top();
  }
  return lines;
}

QString Run(const QString& Program, const QStringList& Arguments) {
  QProcess p;
  p.start(Program, Arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    qWarning("%s failed: %s", qPrintable(Program), p.readAllStandardError().constData());
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages of a PDF with their words.
QList<Page> ReadPages(const QString& Pdf) {
  const QString xml = Run("pdftotext", {"-bbox", Pdf, "-"});
  static const QRegularExpression page(R"x(<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>)x",
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression word(
      R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x");
  QList<Page> pages;
  for (const QRegularExpressionMatch& p : page.globalMatch(xml)) {
    Page out{{p.captured(1).toDouble(), p.captured(2).toDouble()}, {}};
    for (const QRegularExpressionMatch& w : word.globalMatch(p.captured(3))) {
      QString text = w.captured(5);
      for (const auto& [entity, c] : {std::pair{"&lt;", "<"},
                                      {"&gt;", ">"},
                                      {"&quot;", "\""},
                                      {"&apos;", "'"},
                                      {"&amp;", "&"}})
        text.replace(entity, c);
      out.words << PrintedWord{QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                      QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                               text};
    }
    pages << out;
  }
  return pages;
}

// The first page as a picture, at 100 dots to the inch.
QImage FirstPage(const QString& Pdf, const QString& Folder) {
  Run("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", Pdf, Folder + "/p"});
  return QImage(Folder + "/p.png");
}

bool IsRed(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

QString Squeezed(const QString& s) {
  return s.simplified();
}

// The window after a minimum's walkthrough over `Items`, typed in, at pace 0.
std::unique_ptr<TForm1> Walked(const QStringList& Items) {
  auto form = ShowForm<TForm1>();
  QTest::keyClick(form->TrackBar1, Qt::Key_Home);
  AddEntries(form.get(), Items);
  Click(form->Button3);
  return form;
}

// What the printout must say, line by line, of the window as it stands: its title, the minimum's
// listing with the red line marked, the result, the trace table's header and rows.
QStringList ExpectedLines(TForm1* form) {
  QStringList lines = {form->windowTitle()};
  for (const TLabel* line : Listing(form, true))
    lines << Squeezed(line->Caption.get()) + (line->Color == clRed ? ' ' + kMarker : QString());
  lines << form->Label3->Caption.get() << kHeader;
  for (const QString& row : GridRows(form).mid(1))
    lines << QString(row).replace('|', ' ');
  return lines;
}

const QRegularExpression kRow(R"(^\S+ \S+ [AN]$)");

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;

 private slots:
  void twentyEntriesOnOnePageAcross() {
    auto form = Walked(kTwenty);
    const QString pdf = folder.filePath("twenty.pdf");
    QVERIFY(form->PrintTo(pdf));
    const QList<Page> pages = ReadPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(
        std::abs(pages[0].size.width() - 842) < 2 && std::abs(pages[0].size.height() - 595) < 2,
        "A4 across");
    const QStringList lines = pages[0].Lines();
    const QStringList expected = ExpectedLines(form.get());
    QCOMPARE(lines.mid(0, expected.size()), expected);
    QCOMPARE(expected.size(), 1 + 6 + 1 + 1 + 19);
    QVERIFY(expected.contains(Squeezed(form->Label9->Caption.get()) + ' ' + kMarker));
    // The list, every entry in order, some to a line.
    QCOMPARE(lines.mid(expected.size()).join(' ').split(' '), Entries(form.get()));

    for (const PrintedWord& w : pages[0].words)
      QVERIFY2(w.box.height() >= kSmallestWordHeight, qPrintable(w.text + " under 8 pt"));
    for (qsizetype i = 0; i < pages[0].words.size(); ++i)
      for (qsizetype j = i + 1; j < pages[0].words.size(); ++j) {
        const QRectF both = pages[0].words[i].box.intersected(pages[0].words[j].box);
        QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                 qPrintable(pages[0].words[i].text + " overlaps " + pages[0].words[j].text));
      }

    // The red line is red on paper, inside a dark border that shows without the colour.
    const QImage picture = FirstPage(pdf, folder.path());
    QRect red;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (IsRed(picture.pixel(x, y)))
          red |= QRect(x, y, 1, 1);
    QVERIFY2(red.width() > 100 && red.height() > 10, "a red line");
    for (const int y : {red.top() - 1, red.bottom() + 1}) {
      int dark = 0;
      for (int x = red.left(); x <= red.right(); ++x)
        dark += qGray(picture.pixel(x, y)) < 100;
      QVERIFY2(dark > red.width() * 9 / 10, "bordered above and below");
    }
  }

  // A table longer than a page comes back with its header at the top of each page it runs on to.
  void sixtyEntriesOverPagesWithTheHeaderOnEach() {
    auto form = Walked(Sixty());
    const QString pdf = folder.filePath("sixty.pdf");
    QVERIFY(form->PrintTo(pdf));
    const QList<Page> pages = ReadPages(pdf);
    QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
    QStringList rows;
    QStringList rest;
    for (qsizetype p = 0; p < pages.size(); ++p) {
      const QStringList lines = pages[p].Lines();
      const qsizetype first = lines.indexOf(kRow);
      if (first >= 0)
        QCOMPARE(lines.value(first - 1), kHeader);
      for (qsizetype i = std::max<qsizetype>(first, 0); i < lines.size(); ++i)
        (kRow.match(lines[i]).hasMatch() && rest.isEmpty() ? rows : rest) << lines[i];
    }
    QCOMPARE(rows, ExpectedLines(form.get()).mid(9));
    QCOMPARE(rest.join(' ').split(' '), Entries(form.get()));
  }

  // --zoom 200 scales the window, not the paper: the same printout from a window zoomed so.
  void zoomLeavesThePrintoutAlone() {
    auto form = Walked(kTwenty);
    const QString plain = folder.filePath("plain.pdf");
    const QString zoomed = folder.filePath("zoomed.pdf");
    QVERIFY(form->PrintTo(plain));
    QProcess again;
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QCoreApplication::applicationFilePath(), {"--print-zoomed", zoomed});
    QVERIFY(again.waitForFinished(120000));
    QCOMPARE(again.exitCode(), 0);
    const QList<Page> a = ReadPages(plain);
    const QList<Page> b = ReadPages(zoomed);
    QCOMPARE(b.size(), a.size());
    for (qsizetype p = 0; p < a.size(); ++p) {
      QCOMPARE(b[p].size, a[p].size);
      QCOMPARE(b[p].words.size(), a[p].words.size());
      for (qsizetype i = 0; i < a[p].words.size(); ++i) {
        QCOMPARE(b[p].words[i].text, a[p].words[i].text);
        QVERIFY2((b[p].words[i].box.topLeft() - a[p].words[i].box.topLeft()).manhattanLength() < 1,
                 qPrintable(a[p].words[i].text));
      }
    }
  }

  // Ctrl+P during a walkthrough, with the focus on a control a disabled panel holds back: the
  // dialog is modal as a message box is, ticks go on, the window takes no click, and the
  // walkthrough goes on once it is closed. Printing from it writes the printout.
  void ctrlPOpensAModalPrintDialog() {
    auto form = ShowForm();
    AddEntries(form.get(), {"4", "9", "1"});
    form->TrackBar1->Position = 200;
    TTimer ticker(form.get());
    int ticks = 0;
    ticker.Interval = 10;
    ticker.OnTimer = [&ticks](TObject*) { ++ticks; };
    const QString pdf = folder.filePath("dialog.pdf");
    QString red;
    form->onWait = [&](int index) {
      if (index != 1)
        return;
      red = form->RedLines();
      form->Button6->setFocus();
      QTest::keyClick(form->Button6, Qt::Key_P, Qt::ControlModifier);
    };
    bool seen = false;
    bool ticked = false;
    bool stopped = true;
    bool intoFile = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible())
        return;
      seen = true;
      poll.stop();
      ticker.Enabled = true;
      const int before = ticks;
      Click(form->Button5);  // STOP, held back by the box
      QTest::qWait(200);
      ticker.Enabled = false;
      ticked = ticks > before;
      stopped = form->StopRequested;
      // Into a file, never to a printer this machine may have: the dialog lists that choice last.
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      intoFile = printers && file;
      if (!intoFile) {
        dialog->reject();
        return;
      }
      printers->setCurrentIndex(printers->count() - 1);
      file->setText(pdf);
      Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    poll.start();
    Click(form->Button3);
    QVERIFY(seen);
    QVERIFY2(ticked, "ticks go on while the dialog is open");
    QVERIFY2(!stopped, "the window takes no click meanwhile");
    QVERIFY2(intoFile, "the dialog offers to print into a file");
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    const QList<Page> pages = ReadPages(pdf);
    QCOMPARE(pages.size(), 1);
    // As the window stood when the key was pressed.
    QStringList listing = {form->windowTitle()};
    for (const TLabel* line : Listing(form.get(), true))
      listing << Squeezed(line->Caption.get()) + (line->objectName() == red ? ' ' + kMarker : "");
    QVERIFY(!red.isEmpty());
    QCOMPARE(pages[0].Lines().mid(0, listing.size()), listing);
  }

  // What the user typed is printed as the list shows it: plain text, a line break as a mark of its
  // own, and of a huge entry its beginning.
  void userTextIsPrintedPlain() {
    auto form = ShowForm<TForm1>();
    const QString huge = QString("9").repeated(100000);
    AddEntries(form.get(), {"<b>7</b>", "1&amp;2"});
    for (const QString& pasted : {QStringLiteral("a\nb"), huge}) {
      QGuiApplication::clipboard()->setText(pasted);
      form->Edit1->setFocus();
      form->Edit1->selectAll();
      QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
      Click(form->Button1);
    }
    QCOMPARE(Entries(form.get()).value(2), QString("a\nb"));
    const QString pdf = folder.filePath("plain-text.pdf");
    QVERIFY(form->PrintTo(pdf));
    const QList<Page> pages = ReadPages(pdf);
    QString printed;
    for (const Page& page : pages)
      printed += page.Lines().join('\n') + '\n';
    for (const char* shown : {"<b>7</b>", "1&amp;2", "a\uFFFDb"})
      QVERIFY2(printed.contains(shown), qPrintable(shown));
    // Whole, it would run on over a hundred pages.
    QVERIFY2(pages.size() < 10, qPrintable(QString::number(pages.size())));
    QVERIFY(printed.contains(QStringLiteral("[\u2026]")));
  }

  // The desktop's colour scheme is the screen's: the paper is white with black text.
  void darkSchemePrintsBlackOnWhite() {
    const QPalette was = QApplication::palette();
    QApplication::setPalette(DarkScheme());
    auto form = Walked({"4", "9", "1"});
    const QString pdf = folder.filePath("dark.pdf");
    QVERIFY(form->PrintTo(pdf));
    QApplication::setPalette(was);
    const QImage picture = FirstPage(pdf, folder.path());
    qsizetype white = 0;
    qsizetype black = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const int gray = qGray(picture.pixel(x, y));
        white += gray > 240;
        black += gray < 40;
      }
    QVERIFY(white > qsizetype(picture.width()) * picture.height() * 9 / 10);
    QVERIFY(black > 500);
  }

  void aFileThatCannotBeWrittenIsTold() {
    auto form = ShowForm<TForm1>();
    QVERIFY(!form->PrintTo(folder.filePath("no such folder/out.pdf")));
  }
};

// Started again by zoomLeavesThePrintoutAlone: the window zoomed as --zoom 200 zooms it, after
// the same walkthrough, printed into the file named.
int PrintZoomed(int argc, char* argv[]) {
  StartOptions zoom;
  zoom.zoom = 200;
  ApplyZoom(zoom);
  int one = 1;
  TApplication app(one, argv);
  Application->Initialize();
  auto form = Walked(kTwenty);
  if (form->devicePixelRatioF() != 2) {
    std::fprintf(stderr, "the window is not zoomed: %g\n", form->devicePixelRatioF());
    return 3;
  }
  return argc == 3 && form->PrintTo(QString::fromLocal8Bit(argv[2])) ? 0 : 4;
}

int main(int argc, char* argv[]) {
  if (argc >= 2 && std::strcmp(argv[1], "--print-zoomed") == 0)
    return PrintZoomed(argc, argv);
  TApplication app(argc, argv);
  Application->Initialize();
  PrintTest tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_print.moc"
