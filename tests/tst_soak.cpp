// A long walkthrough under a restless pause button: 5,000 entries at pace 0, "PAUSE" and "PLAY"
// from a timer every few tens of milliseconds, "STOP", and a second walkthrough to its end. It
// must finish with the right table and result, with the waits nested no deeper than a pause
// inside a step, and without memory growing beyond what the table holds.

#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include "IntegerOracle.h"
#include "WatchedForm.h"

namespace {

constexpr int kEntries = 5000;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The numbers, in the forms a user may type them; the smallest comes last but one, the largest
// of the negative ones somewhere in the middle.
QStringList Entries() {
  std::mt19937 rng(kEntries);
  QStringList entries;
  for (int i = 0; i < kEntries; ++i) {
    const int v = int(rng() % 2000001) - 1000000;
    switch (rng() % 10) {
      case 0:
        entries << QStringLiteral(" +%1").arg(v < 0 ? -v : v);
        break;
      case 1:
        entries << (v < 0 ? QStringLiteral("-$%1") : QStringLiteral("$%1"))
                       .arg(QString::number(v < 0 ? -v : v, 16).toUpper());
        break;
      default:
        entries << QString::number(v);
    }
  }
  entries[2500] = QStringLiteral("-$7FFFFFFF");
  entries[kEntries - 2] = QStringLiteral("-2147483648");
  return entries;
}

// The trace table the listing gives for a minimum walkthrough over `entries`, header included.
QStringList ExpectedRows(const QStringList& entries, int* replacements) {
  std::vector<std::int32_t> values;
  for (const QString& e : entries)
    values.push_back(*oracle::ParseInt(e));
  QStringList rows = {QStringLiteral("i-ta polozka|min|vymena A/N")};
  *replacements = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    const std::int32_t before = *std::min_element(values.begin(), values.begin() + long(i));
    const bool replaces = values[i] < before;
    *replacements += replaces;
    rows << entries[int(i)] + '|' + oracle::DecimalText(before) + '|' + (replaces ? 'A' : 'N');
  }
  return rows;
}

}  // namespace

class Soak : public QObject {
  Q_OBJECT

 private slots:
  void longWalkthroughUnderRestlessPausing() {
    const QStringList entries = Entries();
    int replacements = 0;
    const QStringList expectedRows = ExpectedRows(entries, &replacements);
    std::vector<std::int32_t> values;
    for (const QString& e : entries)
      values.push_back(*oracle::ParseInt(e));
    const QString expectedResult =
        "Minimum je: " + oracle::DecimalText(*std::min_element(values.begin(), values.end()));

    auto form = ShowForm<WatchedForm>();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    QCOMPARE(int(form->TrackBar1->Position), 0);
    AddEntries(form.get(), entries);
    QCOMPARE(form->ListBox1->Items.Count(), kEntries);
    ModalWatcher watcher;

    // Every tenth pause waits until it has taken hold before "PLAY"; the others are let go at the
    // next toggle, before the pause timer's first tick.
    int pauses = 0;
    int held = 0;
    bool wantHold = false;
    bool holding = false;
    int stepWaits = 0;       // the walkthrough's own waits
    int movedWhileHeld = 0;  // steps taken while a pause held: there must be none
    int stopAfter = -1;      // click "STOP" once this many steps have passed
    QTimer toggle;
    toggle.setInterval(35);
    QObject::connect(&toggle, &QTimer::timeout, [&] {
      if (!form->Button2->Enabled)
        return;
      if (form->Button2->Caption.get() == QLatin1String("PAUSE")) {
        wantHold = ++pauses % 10 == 0;
        holding = false;
        Click(form->Button2);
      } else if (!wantHold || holding) {
        Click(form->Button2);
        holding = false;
      }
    });
    form->onWait = [&](int) {
      if (form->pauseDepth > 0) {
        held += !holding;
        holding = true;
        return;
      }
      ++stepWaits;
      if (holding && form->Timer1->Enabled)
        ++movedWhileHeld;
      if (stopAfter >= 0 && stepWaits >= stopAfter && form->Button5->Enabled) {
        Click(form->Button5);
        stopAfter = -1;
      }
    };
    toggle.start();

    const long before = ResidentKiB();
    stopAfter = 900;
    Click(form->Button3);
    QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
    const QStringList stoppedRows = GridRows(form.get());
    const int stoppedAt = int(stoppedRows.size()) - 1;
    QVERIFY(stoppedAt > 1 && stoppedAt < kEntries);
    QCOMPARE(stoppedRows.mid(0, stoppedAt), expectedRows.mid(0, stoppedAt));
    QCOMPARE(stoppedRows.last(), entries[stoppedAt] + "||");

    stepWaits = 0;
    Click(form->Button3);
    toggle.stop();
    const long after = ResidentKiB();

    QCOMPARE(form->Label3->Caption.get(), expectedResult);
    QCOMPARE(GridRows(form.get()), expectedRows);
    QCOMPARE(stepWaits, 2 + 3 * (kEntries - 1) + replacements);
    QCOMPARE(movedWhileHeld, 0);
    QVERIFY2(held > 0, "no pause took hold");
    QCOMPARE(form->maxDepth, 2);  // a pause's wait inside a step's wait, never deeper
    QVERIFY(watcher.boxes.empty());
    QVERIFY(form->Button3->Enabled && form->Button1->Enabled && !form->Button2->Enabled);
    QVERIFY(!form->Timer1->Enabled && form->Panel2->Enabled);

    qInfo("%d pauses, %d held; %d pause waits; resident memory %ld KiB before, %ld KiB after",
          pauses, held, form->pauseWaits, before, after);
#ifndef __SANITIZE_ADDRESS__
    // Under AddressSanitizer freed memory sits in quarantine, so only the leak check counts there.
    QVERIFY2(after - before < 50 * 1024, "resident memory grew by more than 50 MB");
#endif
  }
};

MINMAX_TEST_MAIN(Soak)
#include "tst_soak.moc"
