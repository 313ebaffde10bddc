// What a screen reader is told while a walkthrough runs and when the list panel has something to
// say: the narrator's utterances, in order.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <functional>

#include "NarratorListener.h"
#include "support.h"

namespace {

// Calls `See` for every event any object of the program gets.
class EventLog : public QObject {
 public:
  explicit EventLog(std::function<void(QObject*, QEvent*)> See) : see_(std::move(See)) {
    qApp->installEventFilter(this);
  }
  ~EventLog() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    see_(o, e);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> see_;
};

// Speech as fast as the tests want it: only the narrator's own order is checked.
void FastSpeech(QWidget* window) {
  window->findChild<TNarrator*>(QStringLiteral("Narrator"))->SetSpeechRate(0, 0);
}

}  // namespace

class Narration : public QObject {
  Q_OBJECT
 private slots:
  // One short sentence per entry compared, numbered from 1 as the list is heard, with the
  // comparison, its outcome and the minimum or maximum after it; then the result. Each goes out
  // through another notification than the one before it, so none can pass for a repeat.
  void sentencesOfTheWalkthrough_data() {
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("minimum") << true
                             << QStringList{"Minimum zatiaľ 5, prvé číslo.",
                                            "Druhé číslo 4 je menšie ako 5, nové minimum 4.",
                                            "Tretie číslo 7 nie je menšie ako 4.", "Minimum je: 4"};
    QTest::newRow("maximum") << false
                             << QStringList{"Maximum zatiaľ 5, prvé číslo.",
                                            "Druhé číslo 4 nie je väčšie ako 5.",
                                            "Tretie číslo 7 je väčšie ako 5, nové maximum 7.",
                                            "Maximum je: 7"};
  }
  void sentencesOfTheWalkthrough() {
    QFETCH(bool, minimum);
    QFETCH(QStringList, expected);
    auto form = ShowForm();
    AddEntries(form.get(), {"5", "4", "7"});
    form->TrackBar1->Position = 200;
    FastSpeech(form.get());
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    Click(minimum ? form->Button3 : form->Button4);
    QVERIFY(heard.SaysLast(expected.last()));
    QCOMPARE(heard.said, expected);
    for (qsizetype i = 0; i < heard.said.size(); ++i) {
      QVERIFY2(heard.said[i].size() <= 60, qPrintable(heard.said[i]));
      if (i > 0)
        QVERIFY(heard.by[i] != heard.by[i - 1]);
    }
  }

  // Entries past the twentieth are numbered in figures; an entry's text is never read in full.
  void longListsAndLongEntries() {
    auto form = ShowForm();
    QStringList entries;
    for (int i = 0; i < 22; ++i)
      entries << QString::number(100 - i);
    AddEntries(form.get(), entries);
    form->TrackBar1->Position = 2;
    FastSpeech(form.get());
    NarratorListener heard(form.get());
    Click(form->Button3);
    QVERIFY(heard.SaysLast("Minimum je: 79"));
    QVERIFY2(heard.said.contains("Dvadsiate číslo 81 je menšie ako 82, nové minimum 81."),
             qPrintable(heard.said.join('\n')));
    QVERIFY2(heard.said.contains("22. číslo 79 je menšie ako 80, nové minimum 79."),
             qPrintable(heard.said.join('\n')));
  }

  // At pace 0 only the result is told.
  void paceZeroTellsOnlyTheResult() {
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
    QCOMPARE(heard.said, QStringList{result});
  }

  // When the pace outruns speech, a sentence not yet told gives way to the newer one; what is
  // told keeps its order and the result comes last, once.
  void nothingPilesUp() {
    QStringList entries;
    for (int i = 0; i < 8; ++i)
      entries << QString::number(10 - i);
    const auto run = [&](int msPerText) {
      auto form = ShowForm();
      AddEntries(form.get(), entries);
      form->TrackBar1->Position = 100;  // a step every 50 ms, far faster than speech
      form->findChild<TNarrator*>(QStringLiteral("Narrator"))->SetSpeechRate(msPerText, 0);
      NarratorListener heard(form.get());
      Click(form->Button3);
      if (!heard.SaysLast("Minimum je: 3"))
        return QStringList();
      QTest::qWait(2 * msPerText);
      return heard.said;
    };
    const QStringList every = run(0);
    QCOMPARE(every.size(), 9);  // the first, seven comparisons, the result
    const QStringList said = run(300);
    QVERIFY2(said.size() >= 2 && said.size() < every.size(), qPrintable(said.join('\n')));
    qsizetype at = -1;
    for (const QString& s : said) {
      const qsizetype next = every.indexOf(s, at + 1);
      QVERIFY2(next > at, qPrintable(said.join('\n')));
      at = next;
    }
    QCOMPARE(said.last(), QString("Minimum je: 3"));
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
    const QString stopped = texts::kStopped;
    QCOMPARE(form->Label3->Caption.get(), stopped);
    QVERIFY(heard.SaysLast(stopped));
    QCOMPARE(heard.said.count(stopped), 1);
  }

  // The end of a walkthrough moves the focus back to its button, which a screen reader names of its
  // own accord: the result or the stop text is told after that move, once the name is likely
  // spoken, whether anything was said before it or not. With the focus elsewhere it is told at
  // once. Once spoken, no notification keeps it.
  void endIsToldAfterTheFocusMove_data() {
    QTest::addColumn<int>("pace");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("focusOnButton");
    QTest::newRow("pace 0") << 0 << false << true;
    QTest::newRow("pace 200") << 200 << false << true;
    QTest::newRow("stopped") << 400 << true << true;
    QTest::newRow("pace 0, focus in the field") << 0 << false << false;
  }
  void endIsToldAfterTheFocusMove() {
    QFETCH(int, pace);
    QFETCH(bool, stop);
    QFETCH(bool, focusOnButton);
    auto form = ShowForm();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    AddEntries(form.get(), {"5", "4", "7"});
    form->TrackBar1->Position = pace;
    constexpr int kPerText = 300;
    form->findChild<TNarrator*>(QStringLiteral("Narrator"))->SetSpeechRate(kPerText, 0);
    QElapsedTimer clock;
    clock.start();
    // What a screen reader hears, in order: the focus coming back to the button, and each text.
    QStringList heard;
    QList<qint64> at;
    EventLog log([&](QObject* o, QEvent* e) {
      if (e->type() == QEvent::FocusIn && o == form->Button3)
        heard << "focus";
      else if (e->type() == QEvent::Show && o->objectName().startsWith("Narrator") &&
               o->isWidgetType())
        heard << static_cast<QWidget*>(o)->accessibleName();
      else
        return;
      at << clock.elapsed();
    });
    if (stop)
      form->onWait = [&](int index) {
        if (index == 1)
          Click(form->Button5);
      };
    QWidget* focus = focusOnButton ? static_cast<QWidget*>(form->Button3) : form->Edit1;
    focus->setFocus();
    QTest::qWait(2 * kPerText);  // what was said before is spoken
    heard.clear();
    at.clear();
    if (focusOnButton)
      QTest::keyClick(form->Button3, Qt::Key_Space);
    else
      form->Button3->click();
    const QString end = stop ? texts::kStopped : QStringLiteral("Minimum je: 4");
    QTRY_VERIFY_WITH_TIMEOUT(heard.contains(end), 5000);
    QTest::qWait(kPerText + 100);
    QCOMPARE(heard.last(), end);
    QCOMPARE(heard.count(end), 1);
    if (focusOnButton) {
      const qsizetype back = heard.lastIndexOf("focus");
      QCOMPARE(back, heard.size() - 2);
      // A timer may fire a little early.
      QVERIFY2(at.last() - at[back] >= kPerText * 9 / 10,
               qPrintable(QString::number(at.last() - at[back])));
    } else {
      QVERIFY(!heard.contains("focus"));
    }
    for (QWidget* voice : form->findChildren<QWidget*>(QRegularExpression("^Narrator\\d+$"))) {
      QCOMPARE(voice->accessibleName(), QString());
      QCOMPARE(voice->accessibleDescription(), QString());
    }
  }

  // The list panel's messages, each time the message line is given one; the hint of an empty list
  // once however long the pointer moves over the panel.
  void listPanelMessages_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    const QString nothing = texts::kNothingToDelete;
    QTest::newRow("delete with nothing selected, twice")
        << "delete twice" << QStringList{nothing, nothing};
    QTest::newRow("first entry up") << "up" << QStringList{texts::kAtTop};
    QTest::newRow("last entry down") << "down" << QStringList{texts::kAtBottom};
    QTest::newRow("pointer over an unfilled panel") << "hover" << QStringList{texts::kHint};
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

  // A text of the flow waits while the one before is being spoken and gives way to a newer one;
  // an end is never replaced and goes out before a new flow begins; an answer to a key goes out
  // at once and drops what of the flow still waits.
  void narratorPacesToSpeech() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* narrator = new TNarrator(&window);
    narrator->SetSpeechRate(300, 0);
    NarratorListener heard(&window);
    QVERIFY(heard.Found());
    for (QWidget* voice : window.findChildren<TNarratorVoice*>())
      QCOMPARE(QAccessible::queryAccessibleInterface(voice)->role(), QAccessible::Notification);
    narrator->Say("a");
    narrator->Say("b");
    narrator->Say("c");
    QCOMPARE(heard.said, QStringList({"a"}));
    QVERIFY(heard.SaysLast("c"));
    narrator->Say("d");
    narrator->SayLast("result");
    narrator->Say("after");
    QVERIFY(heard.SaysLast("after"));
    QCOMPARE(heard.said, QStringList({"a", "c", "result", "after"}));
    narrator->Say("e");
    narrator->SayNow("now");
    QTest::qWait(500);
    QCOMPARE(heard.said, QStringList({"a", "c", "result", "after", "now"}));
    QCOMPARE(narrator->Told(), QString("now"));
    // Every notification in turn.
    QCOMPARE(QSet<QWidget*>(heard.by.begin(), heard.by.end()).size(), heard.by.size());
  }
};

MINMAX_TEST_MAIN(Narration)
#include "tst_narration.moc"
