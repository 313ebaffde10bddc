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

  // The window shows the program's own icon wherever the program is started from, its build
  // folder included, where no desktop knows it.
  void windowHasIcon() {
    auto form = ShowForm();
    const QIcon icon = form->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(48, 48).isNull());
    for (int size : {48, 64, 128, 256})
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
               qPrintable(QString::number(size)));
  }
};

MINMAX_TEST_MAIN(Smoke)
#include "tst_smoke.moc"
