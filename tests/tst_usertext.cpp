// User text at its extremes: right-to-left text inside the program's messages, entries too long
// for the error report's box or for the toolkit's default field length, cells and entries wider
// than their column, and clicks on the list's empty space.
#include <QAbstractButton>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>

#include "BidiKind.h"
#include "IntegerOracle.h"
#include "support.h"

namespace {

const QString kFsi = QStringLiteral("\u2068");
const QString kPdi = QStringLiteral("\u2069");
const QString kHebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
const QString kArabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627");

// The error report of a minimum walkthrough over "1" and `entry`, as the user saw it.
struct Report {
  SeenBox seen;
  Qt::LayoutDirection paragraph = Qt::LayoutDirectionAuto;
  Qt::LayoutDirection details = Qt::LayoutDirectionAuto;  // of the details, when there are any
  bool detailsStartLeft = false;  // the details' first character is the leftmost of its line
  bool readsLeftToRight = false;  // the entry lies between the quotes, the words after it
  bool selectable = false;
  QString whole;  // the text the box holds in full, shown or in its details
};

// Where the message's own words stand on the box's one line: the opening quote leftmost, every
// position of the entry after it, and the words after the entry to its right.
bool ReadsLeftToRight(QLabel* label) {
  const QTextDocument* document = label->findChild<QTextDocument*>();
  if (!document)
    return false;
  const QTextBlock block = document->firstBlock();
  const QString text = block.text();
  const qsizetype words = text.lastIndexOf(QStringLiteral("' is not"));
  QTextLayout* layout = block.layout();
  if (words < 0 || layout->lineCount() != 1)
    return false;
  const QTextLine line = layout->lineAt(0);
  const qreal quote = line.cursorToX(0);
  const qreal after = line.cursorToX(int(words) + 2);
  for (int p = 1; p <= int(words); ++p) {
    const qreal x = line.cursorToX(p);
    if (x < quote || x > after)
      return false;
  }
  return true;
}

bool StartsLeftmost(QTextLayout* layout) {
  if (layout->lineCount() == 0)
    return false;
  const QTextLine line = layout->lineAt(0);
  for (int p = 1; p <= line.textLength(); ++p)
    if (line.cursorToX(p) < line.cursorToX(0))
      return false;
  return true;
}

Report ReportFor(const QString& entry) {
  auto form = ShowForm();
  form->TrackBar1->Position = 0;
  AddEntry(form.get(), "1");
  form->Edit1->Text = entry;  // any text, as a paste gives it
  Click(form->Button1);
  Report report;
  ModalWatcher watcher;
  watcher.whileOpen = [&](QMessageBox* box) {
    QLabel* label = MessageLabel(box);
    const QTextDocument* document = label->findChild<QTextDocument*>();
    report.paragraph = document ? document->firstBlock().textDirection() : label->layoutDirection();
    report.readsLeftToRight = ReadsLeftToRight(label);
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QMessageBox::ActionRole)
        Click(button);  // shows the details
    for (const QTextEdit* edit : box->findChildren<QTextEdit*>()) {
      const QTextBlock block = edit->document()->firstBlock();
      report.details = block.textDirection();
      report.detailsStartLeft = StartsLeftmost(block.layout());
    }
    report.selectable = label->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                                Qt::TextSelectableByKeyboard);
  };
  Click(form->Button3);
  if (watcher.boxes.size() == 1) {
    report.seen = watcher.boxes[0];
    report.whole = report.seen.Message();
  }
  return report;
}

// The pixels of a view's cell as it is drawn now.
QImage CellImage(QAbstractItemView* view, const QModelIndex& index) {
  view->viewport()->repaint();
  return view->viewport()->grab(view->visualRect(index)).toImage();
}

// Sends the view a tooltip request at the middle of `index`; the tooltip shown, or "".
QString ToolTipAt(QAbstractItemView* view, const QModelIndex& index) {
  const QPoint pos = view->visualRect(index).center();
  QHelpEvent e(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &e);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString PlainToolTip(const QString& text) {
  return "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>";
}

}  // namespace

class UserText : public QObject {
  Q_OBJECT

 private slots:
  // ------------------------------------------------------------------ direction
  void isolate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("isolated");
    QTest::newRow("digits") << "123"
                            << "123";
    QTest::newRow("latin and markup") << "<b>x</b> abc"
                                      << "<b>x</b> abc";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("right-to-left mark") << "\u200F5" << kFsi + "\u200F5" + kPdi;
    QTest::newRow("hebrew") << kHebrew << kFsi + kHebrew + kPdi;
    QTest::newRow("arabic-indic digits") << "\u0661\u0662" << kFsi + "\u0661\u0662" + kPdi;
    QTest::newRow("open isolate") << "\u2067x" << kFsi + "\u2067x" + kPdi + kPdi;
    QTest::newRow("open embedding") << "\u202Bx" << kFsi + "\u202Bx" + kPdi;
    QTest::newRow("closed isolate") << "\u2066x" + kPdi << kFsi + "\u2066x" + kPdi + kPdi;
    QTest::newRow("closer without opener") << kPdi + "x" << kFsi + kFsi + kPdi + "x" + kPdi;
    QTest::newRow("beyond the first plane") << "\U00010900" << kFsi + "\U00010900" + kPdi;
    QTest::newRow("two paragraphs") << "a\n" + kHebrew << "a\n" + kFsi + kHebrew + kPdi;
    // Not a byte order mark here: a character of the text, kept.
    QTest::newRow("leading zero-width no-break space") << "\uFEFF5"
                                                       << "\uFEFF5";
    QTest::newRow("zero-width no-break space before hebrew")
        << "\uFEFF" + kHebrew << kFsi + "\uFEFF" + kHebrew + kPdi;
  }
  void isolate() {
    QFETCH(QString, text);
    QFETCH(QString, isolated);
    QCOMPARE(BidiIsolate(text), isolated);
    QCOMPARE(oracle::Isolated(text), isolated);
  }

  // The backend-free table BidiIsolate reads agrees with Qt's own Unicode tables on every code
  // point, so that both backends isolate the same texts. When Qt's Unicode version moves on, the
  // bidi_table tool writes the table anew.
  void isolateTableMatchesQt() {
    int differences = 0;
    QString first;
    for (char32_t c = 0; c < 0x110000; ++c) {
      const QChar::Direction d = QChar::direction(c);
      BidiKind expected = BidiKind::Neutral;
      if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN ||
          (d >= QChar::DirLRE && d <= QChar::DirPDF))
        expected = BidiKind::Reorders;
      else if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI)
        expected = BidiKind::Opens;
      else if (d == QChar::DirPDI)
        expected = BidiKind::Closes;
      else if (d == QChar::DirB)
        expected = BidiKind::Paragraph;
      if (BidiKindOf(c) != expected && differences++ == 0)
        first = QString::number(uint(c), 16);
    }
    QVERIFY2(differences == 0, qPrintable(QString::number(differences) +
                                          " code points differ, the first U+" + first));
  }

  // Whatever the entry, the report reads "'…' is not a valid integer value" from left to right,
  // and the entry keeps its own direction in the list, the table and the report.
  void reportReadsLeftToRight_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("latin") << "abc"
                           << "'abc' is not a valid integer value";
    QTest::newRow("right-to-left mark")
        << "\u200F5"
        << "'" + kFsi + "\u200F5" + kPdi + "' is not a valid integer value";
    QTest::newRow("hebrew") << kHebrew
                            << "'" + kFsi + kHebrew + kPdi + "' is not a valid integer value";
    QTest::newRow("arabic") << kArabic
                            << "'" + kFsi + kArabic + kPdi + "' is not a valid integer value";
    const QString mixed = "12 abc " + kHebrew;
    QTest::newRow("mixed") << mixed << "'" + kFsi + mixed + kPdi + "' is not a valid integer value";
    const QString hebrewFirst = kHebrew + " abc 12";
    QTest::newRow("hebrew first") << hebrewFirst
                                  << "'" + kFsi + hebrewFirst + kPdi +
                                         "' is not a valid integer value";
    const QString isolated = "\u2067" + kHebrew + kPdi;
    QTest::newRow("isolate in the text")
        << isolated << "'" + kFsi + isolated + kPdi + "' is not a valid integer value";
    QTest::newRow("unterminated isolate")
        << "\u2067" + kHebrew
        << "'" + kFsi + "\u2067" + kHebrew + kPdi + kPdi + "' is not a valid integer value";
    QTest::newRow("unterminated override")
        << "\u202E" + kHebrew + "x"
        << "'" + kFsi + "\u202E" + kHebrew + "x" + kPdi + "' is not a valid integer value";
    QTest::newRow("closer without opener")
        << kPdi + kHebrew
        << "'" + kFsi + kFsi + kPdi + kHebrew + kPdi + "' is not a valid integer value";
  }
  void reportReadsLeftToRight() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    const Report report = ReportFor(entry);
    QCOMPARE(report.seen.text, message);
    QCOMPARE(oracle::ConversionError(entry), message);
    QCOMPARE(report.seen.details, QString());
    QCOMPARE(report.paragraph, Qt::LeftToRight);
    QVERIFY(!message.isRightToLeft());
    QVERIFY(report.readsLeftToRight);
    QVERIFY(report.selectable);
    QVERIFY(report.seen.onScreen);
  }

  // ------------------------------------------------------------------ long entries
  void longReportFitsTheScreen_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("words") << QStringLiteral("abc12 ").repeated(1700);
    QTest::newRow("one run of digits") << QString(10000, QLatin1Char('1'));
    QTest::newRow("hebrew words") << (kHebrew + " ").repeated(2000);
    QTest::newRow("a run just too wide") << QString(120, QLatin1Char('1'));
  }
  void longReportFitsTheScreen() {
    QFETCH(QString, entry);
    const Report report = ReportFor(entry);
    // The box and its OK lie on the screen; the whole text is in its details.
    QVERIFY(report.seen.onScreen);
    QCOMPARE(report.whole, oracle::ConversionError(entry));
    QCOMPARE(report.seen.details, oracle::ConversionError(entry));
    QVERIFY(report.seen.buttons.contains(QStringLiteral("OK")));
    QCOMPARE(report.seen.informative, texts::kTooLongAll.arg(QMessageBox::tr("Show Details...")));
    QVERIFY(report.seen.text.size() < 400);
    QVERIFY(report.seen.text.contains(QStringLiteral(" [\u2026] ")));
    QVERIFY(report.seen.text.endsWith(QStringLiteral("' is not a valid integer value") + kPdi) ||
            report.seen.text.endsWith(QStringLiteral("' is not a valid integer value")));
    QCOMPARE(report.paragraph, Qt::LeftToRight);
    QCOMPARE(report.details, Qt::LeftToRight);
    QVERIFY(report.detailsStartLeft);
    QVERIFY(report.selectable);
  }

  // A text longer than the details hold shows its beginning there, and the box says how much of
  // how much, in the window's language.
  void hugeReportSaysWhatItShows() {
    const QString entry(30000, QLatin1Char('1'));
    const Report report = ReportFor(entry);
    QVERIFY(report.seen.onScreen);
    const QString whole = oracle::ConversionError(entry);
    QCOMPARE(report.seen.details, whole.left(20000) + QStringLiteral(" [\u2026]"));
    QCOMPARE(report.seen.informative,
             texts::kTooLongPart.arg(QMessageBox::tr("Show Details..."),
                                     QStringLiteral("20\u00A0000"), QStringLiteral("30\u00A0031")));
  }

  // A text that fits is shown whole, even when it runs over several lines.
  void reportThatFitsIsWhole() {
    const QString entry = QStringLiteral("abc12 ").repeated(20);
    const Report report = ReportFor(entry);
    QCOMPARE(report.seen.text, oracle::ConversionError(entry));
    QCOMPARE(report.seen.details, QString());
    QCOMPARE(report.seen.informative, QString());
    QCOMPARE(report.seen.buttons, QStringList{"OK"});
    QVERIFY(report.seen.onScreen);
  }

  // Boxes and tooltips are set in the window's own face, whichever face fontconfig would give
  // for a plain "Sans Serif" (with only Liberation fonts installed, a monospaced one).
  void boxesAndTooltipsInTheWindowsFace() {
    auto form = ShowForm();
    const QString face = QFontInfo(form->font()).family();
    QCOMPARE(face, QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    QCOMPARE(QFontInfo(QToolTip::font()).family(), face);
    form->TrackBar1->Position = 0;
    AddEntry(form.get(), "x");
    QString boxFace;
    QString labelFace;
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox* box) {
      boxFace = QFontInfo(box->font()).family();
      if (const QLabel* label = MessageLabel(box))
        labelFace = QFontInfo(label->font()).family();
    };
    Click(form->Button3);
    QCOMPARE(watcher.boxes.size(), std::size_t(1));
    QCOMPARE(boxFace, face);
    QCOMPARE(labelFace, face);
  }

  // ------------------------------------------------------------------ the field
  void longPasteComesBackWhole() {
    auto form = ShowForm();
    const QString text = QStringLiteral("1234567890").repeated(4000);
    QGuiApplication::clipboard()->setText(text);
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit1->Text.get().size(), text.size());
    QCOMPARE(form->Edit1->Text.get(), text);
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(form->ListBox1->Items[0], text);
    // Selected whole after Enter, however long, so that the next number typed replaces it.
    QCOMPARE(form->Edit1->selectedText(), text);
    TypeText(form->Edit1, "7");
    QCOMPARE(form->Edit1->Text.get(), QString("7"));
  }

  // A paste holding what a field does not show (line breaks, a NUL, halves of surrogate pairs)
  // reaches the list whole and fails as no number; the list, the trace table and the error
  // report show each such character as U+FFFD, on the entry's one line.
  void unshowableCharactersComeWholeAndShow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line feed") << "1\n2"
                               << "1\uFFFD2";
    QTest::newRow("carriage return") << "3\r4"
                                     << "3\uFFFD4";
    QTest::newRow("NUL") << QString::fromUtf16(u"7\0x", 3) << "7\uFFFDx";
    QTest::newRow("lone high surrogate") << QString::fromUtf16(
                                                u"a\xD800"
                                                "b",
                                                3)
                                         << "a\uFFFDb";
    QTest::newRow("halves the wrong way round") << QString::fromUtf16(
                                                       u"a\xDC00\xD800"
                                                       "b",
                                                       4)
                                                << "a\uFFFD\uFFFDb";
    QTest::newRow("line separator") << "5\u20286"
                                    << "5\uFFFD6";
  }
  void unshowableCharactersComeWholeAndShow() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntry(form.get(), "5");
    QGuiApplication::clipboard()->setText(text);
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(Entries(form.get()), QStringList({"5", text}));
    const QModelIndex entry = form->ListBox1->model()->index(1, 0);
    QVERIFY(form->ListBox1->sizeHintForIndex(entry).width() >=
            form->ListBox1->fontMetrics().horizontalAdvance(shown));
    ModalWatcher watcher;
    Click(form->Button4);
    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(watcher.boxes[0].Message(), oracle::ConversionError(shown));
    QCOMPARE(QString(form->StringGrid1->Cells[0][1]), text);
    const QModelIndex cell = form->StringGrid1->model()->index(0, 0);
    QVERIFY(form->StringGrid1->sizeHintForIndex(cell).width() >=
            form->StringGrid1->fontMetrics().horizontalAdvance(shown));
    QCOMPARE(form->Label3->Caption.get(), QString());
  }

  // ------------------------------------------------------------------ the table
  // Cells are cut at their edge: the cell shows what the text's own leading characters show.
  void cellsAreCutNotElided_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("smallest") << "-2147483648";
    QTest::newRow("largest") << "2147483647";
    QTest::newRow("hexadecimal") << "$7FFFFFFF";
    QTest::newRow("markup") << "<b>" + QString(30, QLatin1Char('x')) + "</b>";
  }
  void cellsAreCutNotElided() {
    QFETCH(QString, text);
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"1", text});
    ModalWatcher watcher;
    Click(form->Button4);
    TStringGrid* grid = form->StringGrid1;
    QCOMPARE(QString(grid->Cells[0][1]), text);
    const QModelIndex cell = grid->model()->index(0, 0);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->visualRect(cell).width() - 2 * margin;
    QVERIFY2(grid->fontMetrics().horizontalAdvance(text) > room, "the text must overflow");
    QCOMPARE(grid->textElideMode(), Qt::ElideNone);
    QCOMPARE(grid->horizontalHeader()->textElideMode(), Qt::ElideNone);

    // The characters that fit, drawn on their own, look the same as the start of the cell.
    qsizetype fit = 0;
    while (grid->fontMetrics().horizontalAdvance(text.left(fit + 1)) <= room)
      ++fit;
    QVERIFY(fit > 0);
    const QImage whole = CellImage(grid, cell);
    grid->Cells[0][1] = text.left(fit);
    const QImage leading = CellImage(grid, cell);
    // The last column may hold an edge of the next character, smoothed into it.
    const int shown = margin + grid->fontMetrics().horizontalAdvance(text.left(fit)) - 1;
    QCOMPARE(whole.copy(0, 0, shown * whole.devicePixelRatio(), whole.height()),
             leading.copy(0, 0, shown * leading.devicePixelRatio(), leading.height()));
    grid->Cells[0][1] = text;

    // Hovering the cut cell shows the whole text as plain text; a cell that fits shows none.
    QToolTip::hideText();
    QCOMPARE(ToolTipAt(grid, grid->model()->index(0, 2)), QString());
    QCOMPARE(ToolTipAt(grid, cell), PlainToolTip(text));
    QToolTip::hideText();
  }

  // A list entry wider than the list shows itself whole when hovered, as plain text.
  void listEntryToolTip() {
    auto form = ShowForm();
    const QString markup = "<b>x</b>";
    const QString wide = "<b>" + QString(40, QLatin1Char('x')) + "</b>";
    AddEntries(form.get(), {markup, wide});
    TListBox* list = form->ListBox1;
    QToolTip::hideText();
    QCOMPARE(ToolTipAt(list, list->model()->index(0, 0)), QString());
    QCOMPARE(ToolTipAt(list, list->model()->index(1, 0)), PlainToolTip(wide));
    QToolTip::hideText();
  }

  // A huge entry's tooltip shows its beginning, wrapped, says how long it is, and stays inside the
  // screen wherever the window stands.
  void hugeEntryToolTipStaysOnScreen_data() {
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QString>("text");
    const QString digits = QStringLiteral("1234567890").repeated(13100);
    // A tab is as wide as several digits: a few make a line, and the tip grows downwards.
    const QString tabs = QStringLiteral("1\t").repeated(65535) + "1";
    QTest::newRow("digits, top left") << QPoint(0, 0) << digits;
    QTest::newRow("digits, bottom right") << QPoint(-1, -1) << digits;
    QTest::newRow("short lines, top left") << QPoint(0, 0) << tabs;
    QTest::newRow("short lines, bottom right") << QPoint(-1, -1) << tabs;
  }
  void hugeEntryToolTipStaysOnScreen() {
    QFETCH(QPoint, corner);
    QFETCH(QString, text);
    auto form = ShowForm();
    const QRect room = form->screen()->availableGeometry();
    if (corner.x() < 0)
      form->move(room.right() - form->frameGeometry().width() + 1,
                 room.bottom() - form->frameGeometry().height() + 1);
    else
      form->move(room.topLeft());
    form->Edit1->Text = text;  // as pasted
    Click(form->Button1);
    TListBox* list = form->ListBox1;
    QToolTip::hideText();
    const QString tip = ToolTipAt(list, list->model()->index(0, 0));
    QVERIFY(tip.endsWith(QString("<p>[\u2026] (%1 characters in all)</p>").arg(text.size())));
    QVERIFY(tip.size() < 2000);
    QVERIFY(tip.contains("<br>"));
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::ToolTip && w->isVisible())
        shown = w;
    QVERIFY(shown);
    QCoreApplication::processEvents();
    QVERIFY2(room.contains(shown->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(shown->frameGeometry().x())
                            .arg(shown->frameGeometry().y())
                            .arg(shown->frameGeometry().width())
                            .arg(shown->frameGeometry().height())));
    QToolTip::hideText();
  }

  // ------------------------------------------------------------------ the list
  // A click on the empty space below the entries keeps the selection, so "ZMAŽ" deletes the
  // selected entry and "VLOŽ" inserts before it; clicks and arrow keys still select.
  void emptySpaceKeepsSelection() {
    auto form = ShowForm();
    AddEntries(form.get(), {"1", "2", "3"});
    TListBox* list = form->ListBox1;
    const QPoint below(list->viewport()->width() / 2, list->viewport()->height() - 5);
    QVERIFY(!list->indexAt(below).isValid());

    ClickEntry(list, 1);
    QCOMPARE(list->ItemIndex.get(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->ItemIndex.get(), 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->ItemIndex.get(), 1);
    Click(form->Button7);
    QCOMPARE(Entries(form.get()), QStringList({"1", "3"}));
    QCOMPARE(form->Label36->Caption.get(), QString());
    QCOMPARE(list->ItemIndex.get(), -1);  // lost with its entry

    // With nothing selected, a click on empty space selects nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->ItemIndex.get(), -1);

    ClickEntry(list, 1);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->ItemIndex.get(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, below);
    QCOMPARE(list->ItemIndex.get(), 0);
    form->Edit1->Text = "9";
    Click(form->Button6);
    QCOMPARE(Entries(form.get()), QStringList({"9", "1", "3"}));
    QCOMPARE(list->ItemIndex.get(), 1);
  }
};

MINMAX_TEST_MAIN(UserText)
#include "tst_usertext.moc"
