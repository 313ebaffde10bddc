// What a screen reader is told while a walkthrough runs and when the list panel has something to
// say: the narrator's utterances, in order.
#include <QAccessible>

#include "NarratorListener.h"
#include "support.h"

namespace {

const QString kMinLines[] = {
    "min:=strtoint(listbox1.Items[0]);", "for i:=1 to listbox1.items.Count-1 do begin",
    "if strtoint(listbox1.items[i])<min then", "min:=strtoint(listbox1.items[i]);", "end;"};
const QString kMaxLines[] = {
    "max:=strtoint(listbox1.Items[0]);", "for i:=1 to listbox1.items.Count-1 do begin",
    "if strtoint(listbox1.items[i])>max then", "max:=strtoint(listbox1.items[i]);", "end;"};

}  // namespace

class Narration : public QObject {
  Q_OBJECT
 private slots:
  // At a pace whose waits outlast the narrator's gap, every change is told as it happens.
  void everyStepAtASlowPace_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("expected");
    const auto line = [](bool minimum, int n) {
      return "Riadok " + QString::number(n) + ": " + (minimum ? kMinLines : kMaxLines)[n - 1];
    };
    QTest::newRow("minimum") << true
                             << QStringList{
                                    line(true, 1), line(true, 2),
                                    line(true, 3), line(true, 4) + " Položka 1: 4, min 5, výmena A",
                                    line(true, 2), "Položka 2: 7, min 4, výmena N",
                                    line(true, 5), "Minimum je: 4"};
    QTest::newRow("maximum") << false
                             << QStringList{line(false, 1),
                                            line(false, 2),
                                            "Položka 1: 4, max 5, výmena N",
                                            line(false, 3),
                                            line(false, 4) + " Položka 2: 7, max 5, výmena A",
                                            line(false, 5),
                                            "Maximum je: 7"};
  }
  void everyStepAtASlowPace() {
    QFETCH(bool, minimum);
    QFETCH(QStringList, expected);
    auto form = ShowForm();
    AddEntries(form.get(), {"5", "4", "7"});
    form->TrackBar1->Position = 1000;
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    Click(minimum ? form->Button3 : form->Button4);
    QVERIFY(heard.SaysLast(expected.last()));
    QCOMPARE(heard.said, expected);
  }

  // At pace 0 the steps overtake each other: a handful of utterances, the result last.
  void paceZeroDoesNotFlood() {
    auto form = ShowForm();
    QStringList entries;
    for (int i = 0; i < 30; ++i)
      entries << QString::number((i * 37) % 101 - 40);
    AddEntries(form.get(), entries);
    form->TrackBar1->Position = 0;
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    Click(form->Button3);
    const QString result = form->Label3->Caption;
    QCOMPARE(result, QString("Minimum je: -40"));
    QVERIFY(heard.SaysLast(result));
    const QStringList said = heard.said;
    QVERIFY2(said.size() <= 5, qPrintable(said.join('\n')));
    QVERIFY2(said.first().startsWith("Riadok 1: "), qPrintable(said.first()));
  }

  void stopIsTold() {
    auto form = ShowForm();
    AddEntries(form.get(), {"5", "4", "7"});
    form->TrackBar1->Position = 1000;
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    form->onWait = [&](int index) {
      if (index == 1)
        Click(form->Button5);
    };
    Click(form->Button3);
    const QString stopped = "program bol predcasne ukonceny...";
    QCOMPARE(form->Label3->Caption.get(), stopped);
    QVERIFY(heard.SaysLast(stopped));
    QCOMPARE(heard.said.count(stopped), 1);
  }

  // The list panel's messages, each time the message line is given one; the hint of an empty list
  // once however long the pointer moves over the panel.
  void listPanelMessages_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    const QString nothing = "Nie je označené, čo mám zmazať!";
    QTest::newRow("delete with nothing selected, twice")
        << "delete twice" << QStringList{nothing, nothing};
    QTest::newRow("first entry up") << "up" << QStringList{"Nejde ísť hore!"};
    QTest::newRow("last entry down") << "down" << QStringList{"Nejde ísť dole!"};
    QTest::newRow("pointer over an unfilled panel")
        << "hover" << QStringList{"Najskôr treba naplniť Listbox!"};
  }
  void listPanelMessages() {
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    auto form = ShowForm();
    if (action != "hover")
      AddEntries(form.get(), {"1", "2"});
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    if (action == "delete twice") {
      Click(form->Button7);
      Click(form->Button7);
    } else if (action == "up" || action == "down") {
      const int row = action == "up" ? 0 : 1;
      form->ListBox1->ItemIndex = row;
      Click(action == "up" ? form->Button8 : form->Button9);
    } else if (action == "hover") {
      for (int x : {10, 20, 30})
        QTest::mouseMove(form->Panel2, QPoint(x, 5));
    }
    QCOMPARE(form->Label36->Caption.get(), expected.last());
    QVERIFY(heard.SaysLast(expected.last()));
    QTRY_COMPARE(heard.said, expected);
  }

  // The newest text replaces one still held back; the end of a sequence is never replaced nor
  // dropped.
  void narratorCoalesces() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* narrator = new TNarrator(&window);
    QCOMPARE(QAccessible::queryAccessibleInterface(narrator)->role(), QAccessible::Notification);
    NarratorListener heard(&window);
    QVERIFY(heard.Found());
    narrator->Say("a");
    narrator->Say("b");
    narrator->Say("c");
    QVERIFY(heard.SaysLast("c"));
    narrator->Say("d");
    narrator->SayLast("result");
    narrator->Say("after");
    QVERIFY(heard.SaysLast("after"));
    QCOMPARE(heard.said, QStringList({"a", "c", "result", "after"}));
    QCOMPARE(narrator->Told(), QString("after"));
  }
};

MINMAX_TEST_MAIN(Narration)
#include "tst_narration.moc"
