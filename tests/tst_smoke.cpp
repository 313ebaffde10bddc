#include "support.h"

class Smoke : public QObject {
  Q_OBJECT
 private slots:
  void minimumOfThree() {
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"4", "9", "1"});
    QCOMPARE(Entries(form.get()), QStringList({"4", "9", "1"}));
    Click(form->Button3);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(GridRows(form.get()), QStringList({"i-ta polozka|min|vymena A/N", "9|4|N", "1|4|A"}));
    QCOMPARE(int(form->steps.size()), 9);
  }
};

MINMAX_TEST_MAIN(Smoke)
#include "tst_smoke.moc"
