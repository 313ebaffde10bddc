// Both walkthroughs, played through the window's own buttons at the fastest pace.
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

#include "support.h"

namespace {

// Rows are compared as text with the cells joined by '|'. The middle column is the value held
// before the comparison: for 4 9 1 and the minimum, the last row is 1|4|A, still showing 4
// although 1 then replaces it.
const QString kMinHeader = QStringLiteral("i-ta polozka|min|vymena A/N");
const QString kMaxHeader = QStringLiteral("i-ta polozka|max|vymena A/N");
// Both state strings must list the controls in the order ControlState visits them. Here every
// control that starts or edits something is on again, and PAUSE, STOP and Timer1 are off.
const QString kIdle = QStringLiteral(
    "NAPLŇ on, Nájdi minimum on, Nájdi maximum on, PAUSE off, STOP off, Tipovanie on, "
    "Áno (A) off, Nie (N) off, Panel2 on, Timer1 off");
// While running, PAUSE and STOP are the two that are on. Timer1 is off here too, because the
// walkthrough is running and not paused.
const QString kRunning = QStringLiteral(
    "NAPLŇ off, Nájdi minimum off, Nájdi maximum off, PAUSE on, STOP on, Tipovanie off, "
    "Áno (A) off, Nie (N) off, Panel2 off, Timer1 off");

// The buttons' state as the user reads it.
QString ControlState(TForm1* f) {
  const auto on = [](bool b) { return QString(b ? "on" : "off"); };
  QStringList parts;
  // Buttons are named by their captions, not their object names, so a comparison with kIdle also
  // fails if Button2 is left with a caption other than PAUSE.
  for (TButton* b : {f->Button1, f->Button3, f->Button4, f->Button2, f->Button5})
    parts << b->Caption + ' ' + on(IsEnabled(b));
  parts << "Tipovanie " + on(IsEnabled(f->CheckBox1));
  for (TButton* b : {f->Button12, f->Button13})
    parts << b->Caption + ' ' + on(IsEnabled(b));
  // These two are named by their object names, which is why the expected strings spell them Panel2
  // and Timer1.
  for (QObject* o : std::initializer_list<QObject*>{f->Panel2, f->Timer1})
    parts << o->objectName() + ' ' + on(IsEnabled(o));
  return parts.join(", ");
}

// Listing lines written as digits, one per wait ("1 222 5"; blanks only for reading), as the
// names of their labels.
QStringList LineNames(const TForm1* f, bool minimum, const QString& lines) {
  // Digits count lines from 1 and the list from 0, so "15" gives the names of listing[0] and
  // listing[4]. A 0 must not appear in `lines`, as it would index -1.
  const QList<TLabel*> listing = Listing(f, minimum);
  QStringList names;
  for (QChar c : lines)
    if (c.isDigit())
      names << listing[c.digitValue() - 1]->objectName();
  return names;
}

// The red lines of the listing that is shown, as listing line numbers.
QString ShownRedLines(TForm1* f) {
  QString out;
  for (bool minimum : {true, false}) {
    const QList<TLabel*> lines = Listing(f, minimum);
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i]->isVisible() && lines[i]->Color == clRed)
        out += QString::number(i + 1);
  }
  return out;
}

// The red listing lines at each wait.
QStringList RedAtWaits(const RecordingForm* f) {
  // One element per wait, holding the names of the red lines joined by commas. Two lines red at
  // once therefore make one element with two names, which matches nothing LineNames builds.
  QStringList out;
  for (const RecordingForm::Step& s : f->steps)
    out << s.redLine;
  return out;
}

// The same for one listing only: a hidden listing may keep a red line from its own run.
QStringList RedAtWaits(const RecordingForm* f, bool minimum) {
  // The digits name all six lines of the wanted listing; any red name outside this set belongs to
  // the other one.
  const QStringList own = LineNames(f, minimum, "123456");
  QStringList out;
  for (const QString& red : RedAtWaits(f)) {
    QStringList names = red.split(',', Qt::SkipEmptyParts);
    // An element left without names stays in the result as an empty string, so positions still
    // match the waits one to one.
    names.removeIf([&own](const QString& name) { return !own.contains(name); });
    out << names.join(',');
  }
  return out;
}

// The length asked for at each wait, in the order of the waits. It is the requested length, not
// measured time, so the tests that use it do not depend on how fast the machine is.
QList<int> MsAtWaits(const RecordingForm* f) {
  QList<int> out;
  for (const RecordingForm::Step& s : f->steps)
    out << s.ms;
  return out;
}

// The window with the slider moved to 0 by the keyboard and the entries added by typing.
std::unique_ptr<RecordingForm> Prepared(const QStringList& entries) {
  // The slider is set before anything runs, so the tests that expect waits of 0 ms do not rest on
  // the position it starts in.
  auto form = ShowForm();
  QTest::keyClick(form->TrackBar1, Qt::Key_Home);
  AddEntries(form.get(), entries);
  return form;
}

// Moves the slider from where it stands by `steps` presses of the right arrow, posted so that
// they are handled by whatever event loop runs next.
void PostSliderSteps(TTrackBar* slider, int steps) {
  for (int i = 0; i < steps; ++i) {
    // The event queue takes ownership of a posted event, so each must be a fresh heap object.
    // Sending the keys directly would move the slider at once, inside the caller, and not during
    // the wait that follows.
    QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, {}));
    QCoreApplication::postEvent(slider, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, {}));
  }
}

}  // namespace

// Each test builds its own window and clicks Button3 for the minimum or Button4 for the maximum.
// The click returns when the walkthrough is over, so results are checked right after it. What
// happens in between is read from `steps`, which has one record per wait, or caught by `onWait`,
// which gets the index of the wait from 0.
class WalkthroughTest : public QObject {
  Q_OBJECT
 private slots:
  void oneEntry_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QString>("result");

    QTest::newRow("minimum") << true << "Minimum je: 7";
    QTest::newRow("maximum") << false << "Maximum je: 7";
  }
  void oneEntry() {
    QFETCH(bool, minimum);
    QFETCH(QString, result);

    auto form = Prepared({"7"});
    Click(minimum ? form->Button3 : form->Button4);
    QCOMPARE(RedAtWaits(form.get()), LineNames(form.get(), minimum, "15"));
    QCOMPARE(MsAtWaits(form.get()), QList<int>({0, 0}));
    QCOMPARE(ShownRedLines(form.get()), QString("6"));
    QCOMPARE(form->Label3->Caption.get(), result);
    QVERIFY(!form->StringGrid1->isVisible());
    QCOMPARE(GridRows(form.get()), QStringList({minimum ? kMinHeader : kMaxHeader}));
    QCOMPARE(ControlState(form.get()), kIdle);
  }

  void finishes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("rows");  // after the header
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("lines");  // the red listing line at each wait

    // In `lines` each group is one stage: 1 is the start, 222 a pass that keeps the value, 2234 a
    // pass that replaces it, 5 the end. Here 9 keeps 4 and 1 replaces it, which gives 1 + 3 + 4 +
    // 1 = 9 waits.
    QTest::newRow("4 9 1, minimum")
        << QStringList{"4", "9", "1"} << true << QStringList{"9|4|N", "1|4|A"} << "Minimum je: 1"
        << "1 222 2234 5";
    QTest::newRow("4 9 1, maximum")
        << QStringList{"4", "9", "1"} << false << QStringList{"9|4|A", "1|9|N"} << "Maximum je: 9"
        << "1 2234 222 5";
    // A tie keeps the value held, in both directions, so the answer is N and the pass has three
    // waits.
    QTest::newRow("equal, minimum")
        << QStringList{"5", "5"} << true << QStringList{"5|5|N"} << "Minimum je: 5"
        << "1 222 5";
    QTest::newRow("equal, maximum")
        << QStringList{"5", "5"} << false << QStringList{"5|5|N"} << "Maximum je: 5"
        << "1 222 5";
    QTest::newRow("negative, minimum")
        << QStringList{"-3", "2"} << true << QStringList{"2|-3|N"} << "Minimum je: -3"
        << "1 222 5";
    QTest::newRow("negative, maximum")
        << QStringList{"-3", "2"} << false << QStringList{"2|-3|A"} << "Maximum je: 2"
        << "1 2234 5";
    // The entry column shows the text as typed, leading blank included, while the middle column
    // and the result show the converted number: $1F becomes 31 and 0x10 becomes 16.
    QTest::newRow("hex, minimum") << QStringList{"$1F", " 0x10"} << true
                                  << QStringList{" 0x10|31|A"} << "Minimum je: 16"
                                  << "1 2234 5";
    // Leading blanks, a plus sign, leading zeros and both hex prefixes are accepted, with a minus
    // before the x as well. 31 from the second entry stays the maximum, so the later passes answer
    // N.
    QTest::newRow("other forms, maximum")
        << QStringList{" 0x10", "$1F", "-x5", "+7", "  008"} << false
        << QStringList{"$1F|16|A", "-x5|31|N", "+7|31|N", "  008|31|N"} << "Maximum je: 31"
        << "1 2234 222 222 222 5";
    QTest::newRow("descending, minimum")
        << QStringList{"5", "4", "3", "2", "1"} << true
        << QStringList{"4|5|A", "3|4|A", "2|3|A", "1|2|A"} << "Minimum je: 1"
        << "1 2234 2234 2234 2234 5";
    QTest::newRow("descending, maximum")
        << QStringList{"5", "4", "3", "2", "1"} << false
        << QStringList{"4|5|N", "3|5|N", "2|5|N", "1|5|N"} << "Maximum je: 5"
        << "1 222 222 222 222 5";
    // The two ends of the 32-bit range. Comparing them by subtraction would overflow, so these
    // rows also guard the way the comparison is done.
    QTest::newRow("limits, minimum")
        << QStringList{"2147483647", "-2147483648"} << true
        << QStringList{"-2147483648|2147483647|A"} << "Minimum je: -2147483648"
        << "1 2234 5";
    QTest::newRow("limits, maximum")
        << QStringList{"-2147483648", "2147483647"} << false
        << QStringList{"2147483647|-2147483648|A"} << "Maximum je: 2147483647"
        << "1 2234 5";
  }
  void finishes() {
    QFETCH(QStringList, entries);
    QFETCH(bool, minimum);
    QFETCH(QStringList, rows);
    QFETCH(QString, result);
    QFETCH(QString, lines);

    auto form = Prepared(entries);
    // Checked before the run so that a failure in typing the entries is not mistaken for one in
    // the walkthrough.
    QCOMPARE(Entries(form.get()), entries);
    Click(minimum ? form->Button3 : form->Button4);

    QCOMPARE(form->Label3->Caption.get(), result);
    QCOMPARE(GridRows(form.get()), QStringList{minimum ? kMinHeader : kMaxHeader} + rows);
    QCOMPARE(RedAtWaits(form.get()), LineNames(form.get(), minimum, lines));
    // One wait at the start, three per pass, one more per replacing pass, one at the end.
    const int passes = int(entries.size()) - 1;
    // Counts the rows whose last cell is A. The pattern is tied to the end of the row, so an entry
    // that contains an A cannot be counted. For 4 9 1 and the minimum this is 1, and 2 + 3 * 2 + 1
    // = 9 waits.
    const int replacing = int(rows.filter(QRegularExpression("\\|A$")).size());
    QCOMPARE(int(form->steps.size()), 2 + 3 * passes + replacing);
    QCOMPARE(MsAtWaits(form.get()), QList<int>(int(form->steps.size()), 0));

    QCOMPARE(ShownRedLines(form.get()), QString("6"));
    // Panel5 holds the minimum's listing and Panel4 the maximum's; exactly one of them may be
    // showing.
    QCOMPARE((minimum ? form->Panel5 : form->Panel4)->isVisible(), true);
    QCOMPARE((minimum ? form->Panel4 : form->Panel5)->isVisible(), false);
    QCOMPARE(ControlState(form.get()), kIdle);
    QCOMPARE(Entries(form.get()), entries);

    // The trace table as shown: the header row stays on top, then one row per pass.
    QVERIFY(form->StringGrid1->isVisible());
    QCOMPARE(form->StringGrid1->FixedRows.get(), 1);
    const QAbstractItemModel* model = form->StringGrid1->model();
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString(minimum ? "min" : "max"));
    // The model keeps the header apart from its rows, so it has one row per pass, whereas GridRows
    // counts the header as well. Its row 0 is for the second entry, since the first is the
    // starting value.
    QCOMPARE(model->rowCount(), passes);
    QCOMPARE(model->index(0, 0).data().toString(), entries[1]);
  }

  // While it runs, the walkthrough's own buttons, NAPLŇ and the list panel take no input.
  void runningState() {
    auto form = Prepared({"4", "9", "1"});
    // Values are collected inside the hook and compared after the run, because a failing QCOMPARE
    // in a lambda would return from the lambda alone and let the test go on.
    QString state, caption;
    QStringList entries;
    // Wait 0 is the start and waits 1 to 3 are the pass for 9, so index 2 falls in the middle of a
    // pass.
    form->onWait = [&](int i) {
      if (i != 2)
        return;
      state = ControlState(form.get());
      caption = form->Label3->Caption;
      // Each click here would change the list if it got through: Button1 would add the 5 and
      // Button7 would delete the entry just selected.
      form->Edit1->Text = "5";
      Click(form->Button1);
      ClickEntry(form->ListBox1, 0);
      Click(form->Button7);
      entries = Entries(form.get());
    };
    Click(form->Button3);
    QCOMPARE(state, kRunning);
    QCOMPARE(caption, QString());
    QCOMPARE(entries, QStringList({"4", "9", "1"}));
    QCOMPARE(form->Label36->Caption.get(), QString());
    QVERIFY(form->Button7->isEnabled());
    QCOMPARE(form->ListBox1->ItemIndex.get(), 0);  // selecting an entry is still possible
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  void fails_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("rows");  // after the header
    QTest::addColumn<QString>("lines");     // the red listing line at each wait
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("mended");  // the result once the rejected entry is deleted

    QTest::newRow("abc at 2, minimum")
        << QStringList{"4", "9", "abc", "1"} << true << QStringList{"9|4|N", "abc|4|"} << "1 222 22"
        << "'abc' is not a valid integer value"
        << "Minimum je: 1";
    QTest::newRow("abc at 2, maximum") << QStringList{"4", "9", "abc", "1"} << false
                                       << QStringList{"9|4|A", "abc|9|"} << "1 2234 22"
                                       << "'abc' is not a valid integer value"
                                       << "Maximum je: 9";
    // The first entry is converted before the first wait, so a bad one leaves no red line, no row
    // and no recorded wait.
    QTest::newRow("empty entry first") << QStringList{"", "1"} << true << QStringList{} << ""
                                       << "'' is not a valid integer value"
                                       << "Minimum je: 1";
    // A trailing blank is what makes this entry invalid; leading blanks alone are accepted, as the
    // finishing cases show.
    QTest::newRow("blanks around")
        << QStringList{"3", " 5 "} << false << QStringList{" 5 |3|"} << "1 22"
        << "' 5 ' is not a valid integer value"
        << "Maximum je: 3";
    // One more than the largest 32-bit value, which is refused and not wrapped round to a negative
    // number.
    QTest::newRow("too large") << QStringList{"3", "2147483648"} << true
                               << QStringList{"2147483648|3|"} << "1 22"
                               << "'2147483648' is not a valid integer value"
                               << "Minimum je: 3";
    QTest::newRow("markup") << QStringList{"1", "<b>x</b>"} << true << QStringList{"<b>x</b>|1|"}
                            << "1 22"
                            << "'<b>x</b>' is not a valid integer value"
                            << "Minimum je: 1";
    QTest::newRow("image markup first")
        << QStringList{"<img src=x>", "1"} << false << QStringList{} << ""
        << "'<img src=x>' is not a valid integer value"
        << "Maximum je: 1";
  }
  void fails() {
    QFETCH(QStringList, entries);
    QFETCH(bool, minimum);
    QFETCH(QStringList, rows);
    QFETCH(QString, lines);
    QFETCH(QString, error);
    QFETCH(QString, mended);

    auto form = Prepared(entries);
    ModalWatcher watcher;
    QStringList shownAs;
    // Looks at the label that really draws the message, as well as the format set on the box. Left
    // to detect the format itself, a label could render an entry such as <b>x</b> as bold text.
    watcher.whileOpen = [&](QMessageBox* box) {
      for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == error)
          shownAs << QString::number(label->textFormat());
    };
    Click(minimum ? form->Button3 : form->Button4);

    QCOMPARE(watcher.boxes.size(), size_t(1));
    QCOMPARE(watcher.boxes[0].text, error);
    QCOMPARE(watcher.boxes[0].title, QString("tst_walkthrough"));
    QCOMPARE(watcher.boxes[0].format, Qt::PlainText);
    QCOMPARE(shownAs, QStringList{QString::number(Qt::PlainText)});

    // Everything the walkthrough had shown stays as it was.
    QCOMPARE(RedAtWaits(form.get()), LineNames(form.get(), minimum, lines));
    // The last digit of `lines` is the line that was red at the last wait. It must still be red,
    // so the user can see where the walkthrough stopped.
    const QString lastLine = lines.isEmpty() ? QString() : lines.right(1);
    QCOMPARE(ShownRedLines(form.get()), lastLine);
    QCOMPARE(GridRows(form.get()), QStringList{minimum ? kMinHeader : kMaxHeader} + rows);
    QCOMPARE(form->StringGrid1->isVisible(), !rows.isEmpty());
    QCOMPARE((minimum ? form->Panel5 : form->Panel4)->isVisible(), true);
    QCOMPARE(form->Label3->Caption.get(), QString());
    // Entries are shown as typed, never as markup.
    QCOMPARE(Entries(form.get()), entries);
    for (int i = 0; i < entries.size(); ++i)
      QCOMPARE(form->ListBox1->model()->index(i, 0).data().toString(), entries[i]);
    // Row i belongs to entry i + 1, because the first entry has no row.
    for (int i = 0; i < rows.size(); ++i)
      QCOMPARE(form->StringGrid1->model()->index(i, 0).data().toString(), entries[i + 1]);

    // Once the report is dismissed the window is idle again, so the list can be mended.
    QCOMPARE(ControlState(form.get()), kIdle);
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
    // Rows start with the second entry and the last one is for the rejected entry, so their number
    // is its index: two rows for 4 9 abc 1 point to index 2, and no rows to index 0.
    ClickEntry(form->ListBox1, int(rows.size()));  // the rejected entry
    Click(form->Button7);
    Click(minimum ? form->Button3 : form->Button4);
    // Still the one report from the first run: the mended list must finish without a second one.
    QCOMPARE(watcher.boxes.size(), size_t(1));
    QCOMPARE(form->Label3->Caption.get(), mended);
  }

  void emptyList_data() {
    QTest::addColumn<bool>("minimum");
    QTest::newRow("minimum") << true;
    QTest::newRow("maximum") << false;
  }
  void emptyList() {
    QFETCH(bool, minimum);

    // The list is emptied by deleting its one entry, so the test covers a list that has been used
    // before.
    auto form = Prepared({"1"});
    ClickEntry(form->ListBox1, 0);
    Click(form->Button7);
    QCOMPARE(form->ListBox1->Items.Count(), 0);
    ModalWatcher watcher;
    Click(minimum ? form->Button3 : form->Button4);

    QCOMPARE(watcher.boxes.size(), size_t(1));
    QCOMPARE(watcher.boxes[0].text, QString("List index out of bounds (0)"));
    QCOMPARE(watcher.boxes[0].title, QString("tst_walkthrough"));
    // Reading entry 0 fails before the first wait. The listing's panel is already showing by then,
    // but no line is red and the table stays hidden.
    QVERIFY(form->steps.empty());
    QCOMPARE(ShownRedLines(form.get()), QString());
    QVERIFY(!form->StringGrid1->isVisible());
    QCOMPARE((minimum ? form->Panel5 : form->Panel4)->isVisible(), true);
    QCOMPARE(form->Label3->Caption.get(), QString());
    QCOMPARE(ControlState(form.get()), kIdle);

    // The window must be usable after the report; a single new entry is enough for a full run.
    AddEntry(form.get(), "8");
    Click(minimum ? form->Button3 : form->Button4);
    QCOMPARE(form->Label3->Caption.get(), QString(minimum ? "Minimum je: 8" : "Maximum je: 8"));
  }

  // A PAUSE just before the error must not hold the report or the idle controls after it.
  void pauseBeforeAnError() {
    auto form = Prepared({"4", "abc"});
    // Index 1 is the first wait of the pass for abc. One more wait follows before the conversion
    // fails, so the pause is still pending when the report opens.
    form->onWait = [&](int i) {
      if (i == 1)
        Click(form->Button2);
    };
    bool heldPaused = false;
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox*) {
      // Long enough for the pause timer to tick while the report is open; if it does and holds,
      // PLAY is clicked the way the user would have to.
      QTimer::singleShot(1000, form.get(), [&] {
        // Timer1 is off in both the running and the idle state, so finding it on means the window
        // is held in a pause. The flag is checked after the run, once this click has let it go on.
        if (form->Timer1->Enabled) {
          heldPaused = true;
          Click(form->Button2);
        }
      });
      // Runs the event loop while the report is open, so that timers can fire. The check above is
      // due at 1000 ms, well after this ends; if the window is gone by then, Qt drops the call,
      // because `form` is its context.
      QTest::qWait(300);
    };
    Click(form->Button3);
    QCOMPARE(watcher.boxes.size(), size_t(1));
    QVERIFY(!heldPaused);
    QCOMPARE(ControlState(form.get()), kIdle);
  }

  // A move of the slider inside a wait applies from the next wait on.
  void sliderDuringWalkthrough() {
    auto form = Prepared({"4", "9", "1"});
    int readoutAtNextWait = -1;
    // The key presses are posted at wait 3 and handled by the event loop of that same wait, whose
    // length was already fixed. The readout is therefore 21 by wait 4, and waits 4 to 8 last 21 /
    // 2 = 10 ms.
    form->onWait = [&](int i) {
      if (i == 3)
        PostSliderSteps(form->TrackBar1, 21);
      if (i == 4)
        readoutAtNextWait = StrToInt(form->Label17->Caption);
    };
    Click(form->Button3);
    QCOMPARE(readoutAtNextWait, 21);
    QCOMPARE(MsAtWaits(form.get()), QList<int>({0, 0, 0, 0, 10, 10, 10, 10, 10}));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  void waitIsHalfThePosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("ms");
    // Odd positions round down, so position 1 still gives a wait of 0.
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("8") << 8 << 4;
    QTest::newRow("21") << 21 << 10;
  }
  void waitIsHalfThePosition() {
    QFETCH(int, position);
    QFETCH(int, ms);

    auto form = Prepared({"4", "9", "1"});
    for (int i = 0; i < position; ++i)
      QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(form->Label17->Caption.get(), QString::number(position));
    Click(form->Button4);
    // The parentheses make nine copies of `ms`; braces would make a list of the two numbers. Nine
    // is 2 + 3 * 2 passes + 1 replacement.
    QCOMPARE(MsAtWaits(form.get()), QList<int>(9, ms));
  }

  // Each walkthrough starts from a clean listing, trace table and result line.
  void walkthroughAfterAnother_data() {
    QTest::addColumn<bool>("firstMinimum");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("rows");  // after the header
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("lines");

    const QStringList minRows{"9|4|N", "1|4|A"}, maxRows{"9|4|A", "1|9|N"};
    QTest::newRow("maximum after minimum") << true << false << maxRows << "Maximum je: 9"
                                           << "1 2234 222 5";
    QTest::newRow("minimum after maximum") << false << true << minRows << "Minimum je: 1"
                                           << "1 222 2234 5";
    // Its own last line, left red by the first run, is plain again.
    QTest::newRow("minimum again") << true << true << minRows << "Minimum je: 1"
                                   << "1 222 2234 5";
    QTest::newRow("maximum again") << false << false << maxRows << "Maximum je: 9"
                                   << "1 2234 222 5";
  }
  void walkthroughAfterAnother() {
    QFETCH(bool, firstMinimum);
    QFETCH(bool, minimum);
    QFETCH(QStringList, rows);
    QFETCH(QString, result);
    QFETCH(QString, lines);

    auto form = Prepared({"4", "9", "1"});
    Click(firstMinimum ? form->Button3 : form->Button4);
    QVERIFY(!form->Label3->Caption.get().isEmpty());

    QString atStart;
    // Set after the first run, so that it catches the state at the start of the second run alone.
    form->onWait = [&](int i) {
      if (i == 0)
        atStart = QString("min listing %1, max listing %2, red %3, result '%4', grid %5 %6")
                      .arg(form->Panel5->isVisible())
                      .arg(form->Panel4->isVisible())
                      .arg(ShownRedLines(form.get()), form->Label3->Caption,
                           GridRows(form.get()).join('/'))
                      .arg(form->StringGrid1->isVisible() ? "shown" : "hidden");
    };
    // Drops the waits of the first run, so that the red lines compared below come from the second.
    form->steps.clear();
    Click(minimum ? form->Button3 : form->Button4);

    const QString header = minimum ? kMinHeader : kMaxHeader;
    QCOMPARE(atStart, QString("min listing %1, max listing %2, red 1, result '', grid %3 hidden")
                          .arg(minimum)
                          .arg(!minimum)
                          .arg(header));
    QCOMPARE(RedAtWaits(form.get(), minimum), LineNames(form.get(), minimum, lines));
    QCOMPARE(GridRows(form.get()), QStringList{header} + rows);
    QCOMPARE(form->Label3->Caption.get(), result);
    QCOMPARE(ShownRedLines(form.get()), QString("6"));
    QCOMPARE(ControlState(form.get()), kIdle);
  }

  // A shorter list after a longer one leaves no rows of the old one behind.
  void shorterListAfterLonger() {
    auto form = Prepared({"1", "2", "3", "4"});
    Click(form->Button4);
    // The header and three passes.
    QCOMPARE(form->StringGrid1->RowCount.get(), 4);
    // Deleting index 0 twice removes 1 and then 2, as the list closes up after each deletion. What
    // is left is 3 and 4, which makes a single pass.
    for (int i = 0; i < 2; ++i) {
      ClickEntry(form->ListBox1, 0);
      Click(form->Button7);
    }
    Click(form->Button4);
    QCOMPARE(GridRows(form.get()), QStringList({kMaxHeader, "4|3|A"}));
    QCOMPARE(form->Label3->Caption.get(), QString("Maximum je: 4"));
  }
};

// The generated moc code is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
MINMAX_TEST_MAIN(WalkthroughTest)
#include "tst_walkthrough.moc"
