#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support.h"

namespace {

// Fires once, `ms` from now. Whatever is raced against it was in time while it has not fired; and
// a wait that slept through the events it should have woken for would sleep until it fires.
class Deadline {
 public:
  explicit Deadline(int ms) {
    timer_.setSingleShot(true);
    timer_.start(ms);
  }
  bool Passed() const { return !timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

class Wait : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(!Application->MainForm); }

  // The wait counts whole milliseconds, so it may end less than one before its length; a wait of
  // 0 still sleeps once.
  void neverEndsEarly_data() {
    QTest::addColumn<int>("ms");
    for (int ms : {0, 1, 30, 250})
      QTest::addRow("%d ms", ms) << ms;
  }
  void neverEndsEarly() {
    QFETCH(int, ms);
    auto form = ShowForm<TForm1>();
    QElapsedTimer clock;
    clock.start();
    form->Delay(ms);
    const qint64 atLeastNs = std::max(ms - 1, 1) * qint64{1'000'000};
    QVERIFY2(clock.nsecsElapsed() >= atLeastNs, qPrintable(QString::number(clock.nsecsElapsed())));
  }

  void zeroHandlesWhatIsPendingAndReturns() {
    auto form = ShowForm<TForm1>();
    bool handled = false;
    QTimer::singleShot(0, form.get(), [&] { handled = true; });
    Deadline late(1000);
    form->Delay(0);
    QVERIFY(handled);
    QVERIFY2(!late.Passed(), "a wait of 0 waited for a further event");
  }

  // An event that arrives during a long wait is handled then, not when the wait is over; whether
  // it is the toolkit's own timer or an event posted from another thread, as input arrives.
  void eventHandledAtOnce_data() {
    QTest::addColumn<bool>("fromThread");
    QTest::addRow("timer") << false;
    QTest::addRow("posted from another thread") << true;
  }
  void eventHandledAtOnce() {
    QFETCH(bool, fromThread);
    auto form = ShowForm<TForm1>();
    Deadline late(1000);
    bool handled = false;
    bool inTime = false;
    const auto handler = [&] {
      handled = true;
      inTime = !late.Passed();
    };
    std::thread poster;
    if (fromThread)
      poster = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QMetaObject::invokeMethod(form.get(), handler, Qt::QueuedConnection);
      });
    else
      QTimer::singleShot(50, form.get(), handler);
    form->Delay(1500);
    if (poster.joinable())
      poster.join();
    QVERIFY(handled);
    QVERIFY2(inTime, "the event waited for the end of the wait");
  }

  // A wait run from a handler inside another wait, as the pause's waits are: neither may end
  // early, and the outer one must wake at its own end whichever of the two ends first.
  void nested_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addRow("inner ends first") << 300 << 50;
    QTest::addRow("inner outlasts the outer") << 50 << 300;
    QTest::addRow("inner of 0") << 100 << 0;
  }
  void nested() {
    QFETCH(int, outer);
    QFETCH(int, inner);
    constexpr int kInnerStart = 10;
    auto form = ShowForm<TForm1>();
    QElapsedTimer clock;
    qint64 innerStart = -1;
    qint64 innerEnd = -1;
    QTimer::singleShot(kInnerStart, form.get(), [&] {
      innerStart = clock.nsecsElapsed();
      form->Delay(inner);
      innerEnd = clock.nsecsElapsed();
    });
    clock.start();
    Deadline late(std::max(outer, kInnerStart + inner) + 1000);
    form->Delay(outer);
    const qint64 outerEnd = clock.nsecsElapsed();

    constexpr qint64 kMs = 1'000'000;
    QVERIFY2(innerEnd >= 0, "the inner wait did not run inside the outer one");
    QVERIFY(innerEnd - innerStart >= (inner - 1) * kMs);
    QVERIFY(outerEnd >= (outer - 1) * kMs);
    QVERIFY2(!late.Passed(), "the outer wait slept past its end");
  }
};

MINMAX_TEST_MAIN(Wait)
#include "tst_wait.moc"
