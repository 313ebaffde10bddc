#include <QTimer>
#include <QWindow>

#include "support.h"

// What the user does in the same pass before closing the window.
enum class Before { Nothing, Pause, Stop };
Q_DECLARE_METATYPE(Before)

namespace {

constexpr int kPauseSlice = 100;  // the pause timer's interval, the length of each pause wait
constexpr int kStepMs = 200;      // the walkthrough's waits at the speed these tests start with
// Far beyond the longest case (a few seconds), only so that a loop that never ends fails the
// test instead of hanging it.
constexpr int kWatchdogMs = 60000;

const QStringList kFiveCases = {"5", "8", "3", "9", "1", "7"};
const QStringList kMinRows = {
    "i-ta polozka|min|vymena A/N", "8|5|N", "3|5|A", "9|3|N", "1|3|A", "7|1|N"};

// Closes the window as its title bar's close button does.
void CloseWindow(QWidget* w) {
  w->windowHandle()->close();
}

// Runs the program's event loop as its start-up does, with `start` as the loop's first event.
// Returns whether the loop ended by itself; if not, a watchdog releases the window and ends it.
bool RunLoop(TForm1* form, const std::function<void()>& start) {
  bool overran = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    overran = true;
    form->Timer1->Enabled = false;
    form->StopRequested = true;
    form->TrackBar1->Position = 0;
    QCoreApplication::exit(1);
  });
  watchdog.start(kWatchdogMs);
  QTimer::singleShot(0, form, start);
  Application->Run();
  return !overran;
}

// What every ending leaves behind: an idle window, still on the screen, whose loop has ended.
void VerifyEnded(TForm1* form) {
  QVERIFY(Application->Terminated());
  QVERIFY2(form->isVisible(), "nothing but the end of the program may take the window away");
  QVERIFY(form->Button1->Enabled);
  QVERIFY(form->Button3->Enabled);
  QVERIFY(form->Button4->Enabled);
  QVERIFY(!form->Button2->Enabled);
  QVERIFY(!form->Button5->Enabled);
  QVERIFY(form->Panel2->Enabled);
  QVERIFY(!form->Timer1->Enabled);
  QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
}

}  // namespace

class Closing : public QObject {
  Q_OBJECT
 private slots:
  // The tests share one application object: each starts with no main window left by another.
  void init() { QVERIFY(!Application->MainForm); }

  void closeWhenIdle_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("walkthroughFirst");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("no walkthrough yet") << QStringList{"4"} << false << QStringList{};
    // A failed walkthrough gives the controls back, so closing after it is closing when idle.
    QTest::newRow("after a failed walkthrough")
        << QStringList{"4", "abc", "1"} << true
        << QStringList{"'abc' is not a valid integer value"};
  }

  void closeWhenIdle() {
    QFETCH(QStringList, entries);
    QFETCH(bool, walkthroughFirst);
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), entries);
    ModalWatcher watcher;
    bool closed = false;
    bool terminatedEarly = false;
    const bool ended = RunLoop(form.get(), [&] {
      if (walkthroughFirst)
        Click(form->Button3);
      QTimer::singleShot(0, form.get(), [&] {
        closed = true;
        terminatedEarly = Application->Terminated();
        CloseWindow(form.get());
      });
    });

    QVERIFY2(ended, "the event loop did not end");
    QVERIFY2(closed, "the event loop ended before the window was closed");
    QVERIFY2(!terminatedEarly, "the loop began as if an earlier one's end still stood");
    QStringList messages;
    for (const SeenBox& box : watcher.boxes)
      messages << box.text;
    QTEST(messages, "messages");
    VerifyEnded(form.get());
  }

  void closeDuringWalkthrough_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<int>("closePass");  // closed in the first wait of this pass
    QTest::addColumn<bool>("message");   // whether the closing message comes
    QTest::addColumn<int>("closedMs");   // length of every wait begun after the close
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("redLine");

    const QString stopped = texts::kStopped;
    const QStringList stoppedInPass3 = kMinRows.mid(0, 3) << "9||";
    QTest::newRow("running") << Before::Nothing << 2 << true << 0 << stoppedInPass3 << stopped
                             << "Label5";
    // Closing releases the pause too: the program has said it will close, so nothing may hold it.
    QTest::newRow("paused") << Before::Pause << 2 << true << 0 << stoppedInPass3 << stopped
                            << "Label5";
    // "STOP" already ends the walkthrough: no message, and it reaches its stop test at once, as
    // the user wants to leave.
    QTest::newRow("after STOP") << Before::Stop << 2 << false << 0 << stoppedInPass3 << stopped
                                << "Label5";
    QTest::newRow("last pass") << Before::Nothing << 5 << true << 0 << kMinRows << "Minimum je: 1"
                               << "Label9";
  }

  // The close is asked for in the middle of the walkthrough's wait, where the window system's
  // request would arrive; the walkthrough beneath it goes on to its end before the loop ends.
  void closeDuringWalkthrough() {
    QFETCH(Before, before);
    QFETCH(int, closePass);
    QFETCH(bool, message);
    auto form = ShowForm();
    form->TrackBar1->Position = 2 * kStepMs;
    AddEntries(form.get(), kFiveCases);

    struct WhileOpen {
      QString readout;
      bool paused = true;
      QString caption;
      bool visible = false;
    } whileOpen;
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox*) {
      whileOpen = {form->Label17->Caption, form->Timer1->Enabled, form->Button2->Caption,
                   form->isVisible()};
    };

    const auto closeSoon = [&] {
      QTimer::singleShot(0, form.get(), [&] { CloseWindow(form.get()); });
    };
    bool acted = false;
    bool closeAsked = false;
    bool terminatedEarly = false;
    bool hiddenAfterClose = false;
    QList<int> msAfterClose;
    int slices = 0;
    form->onWait = [&](int i) {
      const int ms = form->steps[size_t(i)].ms;
      terminatedEarly |= !closeAsked && Application->Terminated();
      if (closeAsked) {
        msAfterClose << ms;
        hiddenAfterClose |= !form->isVisible();
      } else if (ms == kPauseSlice) {
        if (++slices == 3) {
          closeAsked = true;
          closeSoon();
        }
      } else if (!acted && form->StringGrid1->RowCount - 1 == closePass) {
        acted = true;
        if (before == Before::Pause) {
          Click(form->Button2);
          return;  // closed once the pause holds
        }
        if (before == Before::Stop)
          Click(form->Button5);
        closeAsked = true;
        closeSoon();
      }
    };
    const bool ended = RunLoop(form.get(), [&] { Click(form->Button3); });

    QVERIFY2(ended, "the event loop did not end");
    QVERIFY(closeAsked);
    QVERIFY2(!terminatedEarly, "the loop began as if an earlier one's end still stood");
    QCOMPARE(int(watcher.boxes.size()), message ? 1 : 0);
    if (message) {
      const SeenBox& box = watcher.boxes.front();
      QCOMPARE(box.text, texts::kClosing);
      QCOMPARE(box.title, texts::kClosingTitle);
      QCOMPARE(box.buttons, QStringList{"OK"});
      QCOMPARE(box.icon, QMessageBox::NoIcon);
      QCOMPARE(whileOpen.readout, QString("0"));
      QVERIFY2(!whileOpen.paused, "the closing message came, but the pause still held");
      QCOMPARE(whileOpen.caption, QString("PAUSE"));
      QVERIFY(whileOpen.visible);
    } else {
      QCOMPARE(form->Label17->Caption.get(), QString("0"));
    }
    QVERIFY2(!hiddenAfterClose, "the window went away while the walkthrough still ran");
    QFETCH(int, closedMs);
    QVERIFY(!msAfterClose.isEmpty());
    QCOMPARE(msAfterClose, QList<int>(msAfterClose.size(), closedMs));
    QTEST(GridRows(form.get()), "rows");
    QTEST(form->Label3->Caption.get(), "result");
    QTEST(form->RedLines(), "redLine");
    VerifyEnded(form.get());
  }
};

MINMAX_TEST_MAIN(Closing)
#include "tst_closing.moc"
