#include <QTimer>

#include <algorithm>
#include <utility>

#include "support.h"

namespace {

// A pause holds the walkthrough by waiting inside the wait it interrupted, so its slices run one
// level down; anything deeper means pause waits pile up.
class NestingForm : public RecordingForm {
 public:
  bool InPause(int wait) const { return steps[size_t(wait)].depth > 1; }
  // The lengths of the walkthrough's own waits so far, without the pause's slices.
  QList<int> StepWaits() const {
    QList<int> out;
    for (const Step& step : steps)
      if (step.depth == 1)
        out << step.ms;
    return out;
  }
};

// The pass whose row the trace table ends with; 0 before the first pass.
int Pass(TForm1* form) {
  return form->StringGrid1->RowCount - 1;
}

QStringList EnabledControls(TForm1* form) {
  return EnabledNames(
      {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5, form->Panel2});
}

const QStringList kIdle = {"Button1", "Button3", "Button4", "Panel2"};
const QStringList kFiveCases = {"5", "8", "3", "9", "1", "7"};

}  // namespace

class Pause : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(!Application->MainForm); }

  // At speed 0 the whole walkthrough would pass in a moment, so the pause must take hold at the
  // first tick and then keep every step back for seconds, with its waits nested only one deep.
  void longPauseAtSpeedZero() {
    // Long enough that even at speed 0 (every wait sleeps at least 1 ms) the walkthrough lasts
    // several ticks of the pause timer.
    constexpr int kEntries = 150;
    constexpr int kSlices = 30;  // each pause wait lasts at least 100 ms: a pause of 3 s or more
    auto form = ShowForm<NestingForm>();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    QStringList entries;
    for (int i = kEntries; i >= 1; --i)
      entries << QString::number(i);
    AddEntries(form.get(), entries);
    const int allSteps = 2 + 4 * (kEntries - 1);  // every entry replaces the minimum

    int stepsAtPause = -1;
    int stepsAtHold = -1;
    int slices = 0;
    bool movedWhilePaused = false;
    form->onWait = [&](int i) {
      const int steps = int(form->StepWaits().size());
      if (!form->InPause(i)) {
        if (steps == 2) {
          stepsAtPause = steps;
          Click(form->Button2);
        }
        return;
      }
      if (++slices == 1)
        stepsAtHold = steps;
      movedWhilePaused |= steps != stepsAtHold;
      if (slices == kSlices)
        Click(form->Button2);
    };
    Click(form->Button3);

    QVERIFY2(stepsAtHold > 0, "the pause never took hold");
    QVERIFY2(stepsAtHold < allSteps, "the pause took hold only after the last step");
    qInfo("PAUSE at speed 0 took hold after %d further steps", stepsAtHold - stepsAtPause);
    QVERIFY(!movedWhilePaused);
    QCOMPARE(slices, kSlices);
    QCOMPARE(form->maxDepth, 2);
    QCOMPARE(int(form->StepWaits().size()), allSteps);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  // "PAUSE" in the last wait at speed 0: the walkthrough ends before the timer's first tick. The
  // pause must end with it, or that tick would hold the idle window with "PLAY" disabled.
  void pauseInTheLastWaitEndsWithTheWalkthrough() {
    auto form = ShowForm<NestingForm>();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"4", "9", "1"});
    const int lastWait = 2 + 3 * 2 + 1 - 1;
    form->onWait = [&](int i) {
      if (i == lastWait)
        Click(form->Button2);
    };
    Click(form->Button3);

    QCOMPARE(int(form->steps.size()), lastWait + 1);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QVERIFY(!form->Timer1->Enabled);
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
    QCOMPARE(EnabledControls(form.get()), kIdle);
    // A tick would have come by now; the window takes a new walkthrough as usual.
    QTest::qWait(250);
    form->onWait = nullptr;
    Click(form->Button4);
    QCOMPARE(form->Label3->Caption.get(), QString("Maximum je: 9"));
  }

  // The interrupted wait counts the pause as time waited, so once the pause has outlasted it,
  // "PLAY" lets the next step come within the current pause slice. The next step is raced against
  // a timer as long as a whole wait: a generous bound next to one 100 ms slice.
  void playAfterLongPauseResumesAtOnce() {
    constexpr int kSlices = 20;  // at least 2 s, longer than the 1500 ms wait it interrupts
    auto form = ShowForm<NestingForm>();
    QTest::keyClick(form->TrackBar1, Qt::Key_End);
    AddEntries(form.get(), {"4", "9", "1"});
    QTimer fullWait;
    fullWait.setSingleShot(true);
    fullWait.setInterval(form->TrackBar1->Position / 2);

    int slices = 0;
    bool nextStepBeforeFullWait = false;
    QString entryAtNextStep;
    form->onWait = [&](int i) {
      if (form->InPause(i)) {
        if (++slices == kSlices) {
          Click(form->Button2);
          fullWait.start();
        }
        return;
      }
      const int steps = int(form->StepWaits().size());
      if (steps == 1) {
        Click(form->Button2);
      } else if (steps == 2) {
        nextStepBeforeFullWait = fullWait.isActive();
        entryAtNextStep = form->StringGrid1->Cells[0][1];
        QTest::keyClick(form->TrackBar1, Qt::Key_Home);  // the rest need not be watched slowly
      }
    };
    Click(form->Button3);

    QCOMPARE(slices, kSlices);
    QVERIFY2(nextStepBeforeFullWait, "after PLAY the walkthrough waited a whole step again");
    QCOMPARE(entryAtNextStep, QString("9"));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  void pauseHoldsStopAndTakesNewSpeed() {
    auto form = ShowForm<NestingForm>();
    form->TrackBar1->Position = 400;
    AddEntries(form.get(), {"4", "9", "1"});
    struct Seen {
      bool stopEnabled = false;
      QString caption;
      QString readout;
    } paused, resumed;
    int slices = 0;
    int heldIn = 0;  // the step whose wait the pause held
    form->onWait = [&](int i) {
      if (!form->InPause(i)) {
        if (form->StepWaits().size() == 2)
          Click(form->Button2);
        return;
      }
      if (++slices == 1) {
        heldIn = int(form->StepWaits().size());
        QTest::keyClick(form->TrackBar1, Qt::Key_Home);
        Click(form->Button5);  // greyed: must not stop the walkthrough
        paused = {form->Button5->Enabled, form->Button2->Caption, form->Label17->Caption};
      } else if (slices == 3) {
        Click(form->Button2);
        resumed = {form->Button5->Enabled, form->Button2->Caption, form->Label17->Caption};
      }
    };
    Click(form->Button3);

    QCOMPARE(paused.stopEnabled, false);
    QCOMPARE(paused.caption, QString("PLAY"));
    QCOMPARE(paused.readout, QString("0"));
    QCOMPARE(resumed.stopEnabled, true);
    QCOMPARE(resumed.caption, QString("PAUSE"));
    // The paused wait keeps the length it began with; every later one has the new speed.
    QVERIFY(heldIn >= 2);
    QCOMPARE(form->StepWaits(), QList<int>(heldIn, 200) + QList<int>(9 - heldIn, 0));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  void stop_data() {
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<int>("stopAtStep");  // counting the walkthrough's waits from 1
    QTest::addColumn<int>("pass");        // the pass that step belongs to
    QTest::addColumn<int>("steps");       // waits the walkthrough makes in all
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("redLine");

    const QString stopped = texts::kStopped;
    const QStringList minRows = {
        "i-ta polozka|min|vymena A/N", "8|5|N", "3|5|A", "9|3|N", "1|3|A", "7|1|N"};
    const QStringList maxRows = {
        "i-ta polozka|max|vymena A/N", "8|5|A", "3|8|N", "9|8|A", "1|9|N", "7|9|N"};
    const QStringList minStopped = minRows.mid(0, 4) << "1||";
    const QStringList maxStopped = maxRows.mid(0, 4) << "1||";
    QTest::newRow("minimum, first wait of pass 3")
        << false << 9 << 3 << 11 << minStopped << stopped << "Label5";
    QTest::newRow("minimum, last wait of pass 3")
        << false << 11 << 3 << 11 << minStopped << stopped << "Label5";
    QTest::newRow("maximum, first wait of pass 3")
        << true << 9 << 3 << 12 << maxStopped << stopped << "Label10";
    QTest::newRow("maximum, replacing in pass 3")
        << true << 11 << 3 << 12 << maxStopped << stopped << "Label10";
    QTest::newRow("minimum, last pass") << false << 16 << 5 << 19 << minRows << "Minimum je: 1"
                                        << "Label9";
    QTest::newRow("maximum, after the last pass")
        << true << 19 << 5 << 19 << maxRows << "Maximum je: 9"
        << "Label14";
  }

  // "STOP" only asks: the current pass goes on, waits included, and the next stop test ends the
  // walkthrough; a request in the last pass or later comes too late to stop it.
  void stop() {
    QFETCH(bool, maximum);
    QFETCH(int, stopAtStep);
    auto form = ShowForm<NestingForm>();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), kFiveCases);
    int passAtStop = -1;
    QStringList stopping;
    form->onWait = [&](int) {
      if (form->StepWaits().size() != stopAtStep)
        return;
      passAtStop = Pass(form.get());
      Click(form->Button5);
      stopping = EnabledControls(form.get());
    };
    Click(maximum ? form->Button4 : form->Button3);

    QTEST(passAtStop, "pass");
    QCOMPARE(stopping, QStringList({"Button5"}));
    QTEST(int(form->StepWaits().size()), "steps");
    QTEST(GridRows(form.get()), "rows");
    QTEST(form->Label3->Caption.get(), "result");
    QTEST(form->RedLines(), "redLine");
    QCOMPARE(EnabledControls(form.get()), kIdle);
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
  }
};

MINMAX_TEST_MAIN(Pause)
#include "tst_pause.moc"
