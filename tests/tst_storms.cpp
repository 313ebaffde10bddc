// A storm of thousands of DOLE and HORE clicks, most of them inside DOLE's own wait: every one does
// what a user's click would, and the waits stay bounded. Long, so apart from tst_actions.
#include <QTimer>

#include <algorithm>
#include <functional>

#include "WatchedForm.h"

namespace {

void AddQuickly(TForm1* form, int count) {
  for (int i = 0; i < count; ++i) {
    form->Edit1->Text = QString::number(i);
    form->Button1->click();
  }
}

}  // namespace

class Storms : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(!Application->MainForm); }

  void doleStorm_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("alternate");  // DOLE and HORE by turns
    QTest::newRow("3000 DOLE, 1000 entries") << 1000 << 3000 << false;
    QTest::newRow("2000 DOLE and HORE, 2 entries") << 2 << 2000 << true;
  }

  // Thousands of clicks arrive, most during DOLE's wait at pace 3000: every one moves its entry,
  // the list keeps every entry, and the waits nest at most two deep.
  void doleStorm() {
    QFETCH(int, entries);
    QFETCH(int, clicks);
    QFETCH(bool, alternate);
    auto form = ShowForm<WatchedForm>();
    AddQuickly(form.get(), entries);
    form->TrackBar1->Position = 3000;
    ClickEntry(form->ListBox1, 0);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 0);
    // One click a millisecond, each taken inside whatever wait handles events at that moment
    // (each from a timer of its own: a timer does not fire again inside its own handler).
    int clicked = 0;
    std::function<void()> next = [&] {
      if (clicked == clicks)
        return;
      TButton* b = alternate && clicked % 2 ? form->Button8 : form->Button9;
      ++clicked;
      QTimer::singleShot(1, form.get(), next);
      Click(b);
    };
    next();
    QTRY_VERIFY_WITH_TIMEOUT(clicked == clicks && form->depth == 0, 120000);

    QVERIFY2(form->maxDepth <= 2, qPrintable(QString::number(form->maxDepth)));
    // By turns, an even number of clicks brings the entry back where it was.
    const int at = alternate ? clicks % 2 : std::min(clicks, entries - 1);
    QCOMPARE(form->ListBox1->ItemIndex.get(), at);
    QCOMPARE(form->ListBox1->Items.Count(), entries);
    QStringList expected;
    for (int i = 1; i < entries; ++i)
      expected << QString::number(i);
    expected.insert(at, "0");
    QCOMPARE(Entries(form.get()), expected);
  }
};

MINMAX_TEST_MAIN(Storms)
#include "tst_storms.moc"
