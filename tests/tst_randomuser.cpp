// A seeded random user plays thousands of actions on the real window through real events: typing,
// clicking every button, picking entries, moving the slider, pausing, resuming and stopping
// walkthroughs, pressing buttons as a screen reader does, clicks that come from a timer or an
// animation, storms of DOLE clicks in DOLE's own wait, step keys (F8 and Shift+F8 mixed, posted
// together before the window handles any), predicting on and off, answers at its questions by key
// and by button, right and wrong, or a question left open while the user pauses, steps, stops or
// closes, and at last closing the window. A press that comes later is waited for before the next
// action; when it fires it does what a click does then, and nothing if a user could not act (the
// button or its panel disabled). After every action and at every question it holds what the window
// shows against a model worked out from the window's state table (docs/DESIGN.md) alone. A failure
// names the seed and the shortest run of actions found that still shows it; a window that stops
// handling events ends the program with the seed.
//
// A change of the window's behaviour goes into the state table and the model first, and the window
// is then changed until the random user finds no departure from it.
//
// randomuser/: the user's actions (actions.h), the model (model.h), a session of one window and
// one user (session.h) and the shrinking of a failing run (shrink.h).
//
// A longer run:
//   MINMAX_SEEDS=1-200 MINMAX_ACTIONS=5000 build/tests/tst_randomuser randomUser
// MINMAX_SEEDS takes one seed, a list ("3,17,40") or a range ("1-200"); MINMAX_ACTIONS is the
// number of actions per seed before the user heads for closing the window.

#include <QLabel>
#include <QtTest>

#include <cstdint>
#include <vector>

#include "IntegerOracle.h"
#include "randomuser/session.h"
#include "randomuser/shrink.h"

using namespace randomuser;

namespace {

QList<std::uint64_t> Seeds() {
  const QString seedList = qEnvironmentVariable("MINMAX_SEEDS", QStringLiteral("1-6"));
  QList<std::uint64_t> seeds;
  for (const QString& part : seedList.split(',', Qt::SkipEmptyParts)) {
    const QStringList range = part.split('-');
    const std::uint64_t from = range[0].trimmed().toULongLong();
    const std::uint64_t to = range.size() > 1 ? range[1].trimmed().toULongLong() : from;
    for (std::uint64_t s = from; s <= to; ++s)
      seeds << s;
  }
  return seeds;
}

int ActionsPerSeed() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("MINMAX_ACTIONS", &ok);
  return ok && n > 0 ? n : 2000;
}

}  // namespace

// The offscreen platform says this of every message box; thousands of them would bury the report.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.contains(QLatin1String("propagateSizeHints")))
    previousHandler(type, context, message);
}

class RandomUser : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(QuietHandler); }
  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

  void randomUser_data() {
    QTest::addColumn<quint64>("seed");
    for (std::uint64_t seed : Seeds())
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << quint64(seed);
  }
  void randomUser() {
    QFETCH(quint64, seed);
    const Corpus corpus;
    Session session(seed, ActionsPerSeed(), corpus);
    {
      // A window that stops handling events cannot report through the model: this ends the run,
      // long after a seed's usual ten seconds or so (a minute under the sanitizers).
      const HangGuard guard(QStringLiteral("seed %1 (again: MINMAX_SEEDS=%1 MINMAX_ACTIONS=%2 "
                                           "tst_randomuser randomUser)")
                                .arg(seed)
                                .arg(ActionsPerSeed()),
                            60 + ActionsPerSeed() / 20);
      session.Run();
    }
    const Counts c = session.counts();
    qInfo(
        "seed %llu: %d actions at pace %d, closing %s; %d walkthroughs finished, %d stopped, "
        "%d failed; %d pauses, %d of them held; %d waits after DOLE; at most %d entries; %d later "
        "presses, %d of them when no user could act; %d DOLE storms of %d clicks; %d batches of "
        "step keys, %d steps granted, %d recorded steps played again; %d questions, %d answered "
        "(%d wrong, %d while paused), %d withdrawn",
        seed, c.actions, session.pace(), kGoalNames[int(session.goal())], c.finished, c.stopped,
        c.failed, c.pauses, c.pausesHeld, c.listWaits, c.longestList, c.later, c.laterIgnored,
        c.storms, c.stormClicks, c.stepKeys, c.stepsGranted, c.replayed, c.questions, c.answered,
        c.wrong, c.answeredPaused, c.withdrawn);
    if (!session.failure)
      return;

    std::vector<Action> actions;
    for (const Played& p : session.played)
      actions.push_back(p.action);
    int replays = 0;
    const std::vector<Action> shortest =
        Shrink(seed, actions, session.failure->key, corpus, &replays);
    Session again(seed, shortest, corpus);
    again.Run();
    QStringList lines;
    lines << QStringLiteral("seed %1 failed after %2 actions: %3")
                 .arg(seed)
                 .arg(actions.size())
                 .arg(session.failure->detail);
    lines << QStringLiteral(
                 "Shortest run found (%1 actions, %2 replays), from a fresh window at "
                 "pace %3:")
                 .arg(shortest.size())
                 .arg(replays)
                 .arg(session.pace());
    for (size_t i = 0; i < again.played.size(); ++i)
      lines << QStringLiteral("  %1. %2, %3")
                   .arg(i + 1)
                   .arg(Describe(again.played[i].action, corpus, again.played[i].entries),
                        WhereName(again.played[i].where));
    lines << (again.failure ? QStringLiteral("It fails with: ") + again.failure->detail
                            : QStringLiteral("(this replay did not fail: the fault depends on "
                                             "timing; run the seed again)"));
    lines << QStringLiteral("Again: MINMAX_SEEDS=%1 MINMAX_ACTIONS=%2 tst_randomuser randomUser")
                 .arg(seed)
                 .arg(ActionsPerSeed());
    QFAIL(qPrintable(lines.join('\n')));
  }

  // Text that looks like markup is shown as typed wherever entries show: in the list, in the
  // trace table and in the error report; the result line never shows an entry.
  void userTextIsShownLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << "<b>x</b>";
    QTest::newRow("image") << "<img src=x>";
    QTest::newRow("entity") << "&lt;i&gt;&amp;";
    QTest::newRow("letters of other scripts") << QString::fromUtf8("<i>čšť</i> Ωμέγα 日本語 😀");
    QTest::newRow("table") << "<table><tr><td>1</td></tr></table>";
    QTest::newRow("long") << "<h1>" + QString(2000, QLatin1Char('y')) + "</h1>";
  }
  void userTextIsShownLiterally() {
    QFETCH(QString, text);
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"1", text});
    ModalWatcher watcher;
    Click(form->Button3);

    QCOMPARE(form->ListBox1->item(1)->text(), text);
    const QModelIndex listItem = form->ListBox1->model()->index(1, 0);
    QCOMPARE(form->ListBox1->model()->data(listItem).toString(), text);
    // Drawn as plain text, the entry is as wide as all of its characters.
    const int literalWidth = form->ListBox1->fontMetrics().horizontalAdvance(text);
    QVERIFY(form->ListBox1->sizeHintForIndex(listItem).width() >= literalWidth);

    QCOMPARE(QString(form->StringGrid1->Cells[0][1]), text);
    const QModelIndex cell = form->StringGrid1->model()->index(0, 0);
    QCOMPARE(form->StringGrid1->model()->data(cell).toString(), text);
    QVERIFY(form->StringGrid1->sizeHintForIndex(cell).width() >=
            form->StringGrid1->fontMetrics().horizontalAdvance(text));

    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(watcher.boxes[0].Message(), oracle::ConversionError(text));
    QCOMPARE(watcher.boxes[0].format, Qt::PlainText);
    QCOMPARE(form->Label3->Caption.get(), QString());
    // No label of the window reads its text as markup, whatever it is given.
    for (const QLabel* label : form->findChildren<QLabel*>())
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
  }
};

MINMAX_TEST_MAIN(RandomUser)
#include "tst_randomuser.moc"