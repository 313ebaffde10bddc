#include <QApplication>

#include "support.h"

namespace {

// The slider for every case; a move by "DOLE" then waits half of it, rounded down.
constexpr int kSpeed = 41;
constexpr int kDoleWait = 20;

// The list panel's button with this caption, so that every case also checks the captions.
TButton* PanelButton(TForm1* form, const QString& caption) {
  for (TButton* b : {form->Button6, form->Button7, form->Button8, form->Button9})
    if (b->Caption.get() == caption)
      return b;
  return nullptr;
}

// The list as the user sees it: the entries in order, the one shown as selected in brackets,
// then ItemIndex.
QString ListState(TForm1* form) {
  QStringList parts;
  for (int i = 0; i < form->ListBox1->Items.Count(); ++i) {
    const String text = form->ListBox1->Items[i];
    parts << (form->ListBox1->item(i)->isSelected() ? "[" + text + "]" : text);
  }
  parts << "#" + QString::number(form->ListBox1->ItemIndex);
  return parts.join(' ');
}

void TypeIntoEdit(TForm1* form, const QString& text) {
  form->Edit1->selectAll();
  QTest::keyClicks(form->Edit1, text);
}

// A bare spot of the panel, between its buttons and below the message line.
const QPoint kBarePanelSpot(110, 48);

// Moves the real pointer over `where` ("panel" or a button's caption), coming from a bare part
// of the window as a real pointer would.
void MoveMouseOver(TForm1* form, const QString& where) {
  QTest::mouseMove(form, QPoint(300, 320));
  if (where == "panel")
    QTest::mouseMove(form->Panel2, kBarePanelSpot);
  else
    QTest::mouseMove(PanelButton(form, where));
}

}  // namespace

class ListEdit : public QObject {
  Q_OBJECT
 private slots:
  // Each action is a button's caption or the number of an entry to click in the list; the list,
  // the message line and the number of waits are checked after every action.
  void edits_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("waits");

    QTest::newRow("HORE up to the top")
        << QStringList{"a", "b", "c"} << QStringList{"2", "HORE", "HORE", "HORE"}
        << QStringList{"a b [c] #2", "a [c] b #1", "[c] a b #0", "[c] a b #0"}
        << QStringList{"", "", "", texts::kAtTop} << QList<int>{0, 0, 0, 0};
    QTest::newRow("DOLE down to the bottom")
        << QStringList{"a", "b", "c"} << QStringList{"0", "DOLE", "DOLE", "DOLE"}
        << QStringList{"[a] b c #0", "b [a] c #1", "b c [a] #2", "b c [a] #2"}
        << QStringList{"", "", "", texts::kAtBottom} << QList<int>{0, 1, 1, 0};
    QTest::newRow("moves follow the entry, not its text")
        << QStringList{"5", "5", "7"} << QStringList{"1", "DOLE", "HORE", "HORE"}
        << QStringList{"5 [5] 7 #1", "5 7 [5] #2", "5 [5] 7 #1", "[5] 5 7 #0"}
        << QStringList{"", "", "", ""} << QList<int>{0, 1, 0, 0};
    QTest::newRow("VLOŽ before the selection")
        << QStringList{"a", "b", "c"} << QStringList{"1", "VLOŽ"}
        << QStringList{"a [b] c #1", "a x [b] c #2"} << QStringList{"", ""} << QList<int>{0, 0};
    QTest::newRow("VLOŽ before the first entry")
        << QStringList{"a", "b"} << QStringList{"0", "VLOŽ"}
        << QStringList{"[a] b #0", "x [a] b #1"} << QStringList{"", ""} << QList<int>{0, 0};
    QTest::newRow("VLOŽ with nothing selected appends")
        << QStringList{"a", "b", "c"} << QStringList{"VLOŽ"} << QStringList{"a b c x #-1"}
        << QStringList{""} << QList<int>{0};
    QTest::newRow("ZMAŽ twice") << QStringList{"a", "b", "c"} << QStringList{"1", "ZMAŽ", "ZMAŽ"}
                                << QStringList{"a [b] c #1", "a c #-1", "a c #-1"}
                                << QStringList{"", "", texts::kNothingToDelete}
                                << QList<int>{0, 0, 0};
    QTest::newRow("ZMAŽ one entry after another")
        << QStringList{"a", "b", "c"} << QStringList{"0", "ZMAŽ", "0", "ZMAŽ"}
        << QStringList{"[a] b c #0", "b c #-1", "[b] c #0", "c #-1"} << QStringList{"", "", "", ""}
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("after ZMAŽ nothing is selected for VLOŽ")
        << QStringList{"a", "b", "c"} << QStringList{"0", "ZMAŽ", "VLOŽ"}
        << QStringList{"[a] b c #0", "b c #-1", "b c x #-1"} << QStringList{"", "", ""}
        << QList<int>{0, 0, 0};
    QTest::newRow("empty list: VLOŽ adds")
        << QStringList{"a"} << QStringList{"0", "ZMAŽ", "VLOŽ"}
        << QStringList{"[a] #0", "#-1", "x #-1"} << QStringList{"", "", ""} << QList<int>{0, 0, 0};
    QTest::newRow("empty list: ZMAŽ")
        << QStringList{"a"} << QStringList{"0", "ZMAŽ", "ZMAŽ"}
        << QStringList{"[a] #0", "#-1", "#-1"} << QStringList{"", "", texts::kNothingToDelete}
        << QList<int>{0, 0, 0};
    QTest::newRow("empty list: HORE")
        << QStringList{"a"} << QStringList{"0", "ZMAŽ", "HORE"}
        << QStringList{"[a] #0", "#-1", "#-1"} << QStringList{"", "", texts::kNothingToMoveUp}
        << QList<int>{0, 0, 0};
    QTest::newRow("empty list: DOLE")
        << QStringList{"a"} << QStringList{"0", "ZMAŽ", "DOLE"}
        << QStringList{"[a] #0", "#-1", "#-1"} << QStringList{"", "", texts::kAtBottom}
        << QList<int>{0, 0, 0};
    QTest::newRow("HORE with nothing selected")
        << QStringList{"a", "b"} << QStringList{"HORE"} << QStringList{"a b #-1"}
        << QStringList{texts::kNothingToMoveUp} << QList<int>{0};
    QTest::newRow("DOLE with nothing selected")
        << QStringList{"a", "b"} << QStringList{"DOLE"} << QStringList{"a b #-1"}
        << QStringList{texts::kNothingToMoveDown} << QList<int>{0};
    QTest::newRow("single entry") << QStringList{"a"} << QStringList{"0", "HORE", "DOLE", "ZMAŽ"}
                                  << QStringList{"[a] #0", "[a] #0", "[a] #0", "#-1"}
                                  << QStringList{"", texts::kAtTop, texts::kAtBottom, ""}
                                  << QList<int>{0, 0, 0, 0};
    // Selecting an entry leaves the message alone; the next click of a panel button clears it.
    QTest::newRow("VLOŽ clears the message")
        << QStringList{"a", "b"} << QStringList{"HORE", "VLOŽ"}
        << QStringList{"a b #-1", "a b x #-1"} << QStringList{texts::kNothingToMoveUp, ""}
        << QList<int>{0, 0};
    QTest::newRow("ZMAŽ clears the message")
        << QStringList{"a", "b"} << QStringList{"ZMAŽ", "1", "ZMAŽ"}
        << QStringList{"a b #-1", "a [b] #1", "a #-1"}
        << QStringList{texts::kNothingToDelete, texts::kNothingToDelete, ""} << QList<int>{0, 0, 0};
    QTest::newRow("HORE clears the message")
        << QStringList{"a", "b", "c"} << QStringList{"2", "DOLE", "HORE"}
        << QStringList{"a b [c] #2", "a b [c] #2", "a [c] b #1"}
        << QStringList{"", texts::kAtBottom, ""} << QList<int>{0, 0, 0};
    QTest::newRow("DOLE clears the message")
        << QStringList{"a", "b", "c"} << QStringList{"0", "HORE", "DOLE"}
        << QStringList{"[a] b c #0", "[a] b c #0", "b [a] c #1"}
        << QStringList{"", texts::kAtTop, ""} << QList<int>{0, 0, 1};
  }

  void edits() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, states);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, waits);

    auto form = ShowForm();
    form->TrackBar1->Position = kSpeed;
    AddEntries(form.get(), entries);
    TypeIntoEdit(form.get(), "x");

    QStringList seenStates, seenMessages;
    QList<int> seenWaits;
    for (const QString& action : actions) {
      const size_t before = form->steps.size();
      bool isRow = false;
      const int row = action.toInt(&isRow);
      if (isRow) {
        ClickEntry(form->ListBox1, row);
      } else {
        TButton* button = PanelButton(form.get(), action);
        QVERIFY2(button, qPrintable("no panel button " + action));
        Click(button);
      }
      seenStates << ListState(form.get());
      seenMessages << form->Label36->Caption.get();
      seenWaits << int(form->steps.size() - before);
    }
    QCOMPARE(seenStates, states);
    QCOMPARE(seenMessages, messages);
    QCOMPARE(seenWaits, waits);
    for (const RecordingForm::Step& step : form->steps)
      QCOMPARE(step.ms, kDoleWait);
  }

  // The user may go on clicking while "DOLE" waits: a second "DOLE" runs inside the first one's
  // wait and moves the same entry on.
  void doleHandlesClicksWhileItWaits() {
    auto form = ShowForm();
    form->TrackBar1->Position = kSpeed;
    AddEntries(form.get(), {"a", "b", "c"});
    ClickEntry(form->ListBox1, 0);
    QStringList seenInWaits;
    form->onWait = [&](int index) {
      seenInWaits << ListState(form.get());
      if (index == 0)
        QTimer::singleShot(0, form->Button9, [&] { Click(form->Button9); });
    };
    Click(form->Button9);
    QCOMPARE(seenInWaits, QStringList({"b [a] c #1", "b c [a] #2"}));
    QCOMPARE(ListState(form.get()), QString("b c [a] #2"));
    QCOMPARE(form->Label36->Caption.get(), QString());
  }

  void hintBeforeFirstFill_data() {
    QTest::addColumn<QString>("where");
    for (const char* where : {"panel", "VLOŽ", "ZMAŽ", "HORE", "DOLE"})
      QTest::newRow(where) << QString(where);
  }

  // The buttons are still disabled, so the pointer over them is the panel's; after the first
  // "NAPLŇ" movement over the panel wipes the hint.
  void hintBeforeFirstFill() {
    QFETCH(QString, where);
    auto form = ShowForm();
    if (where != "panel")
      QVERIFY(!PanelButton(form.get(), where)->isEnabled());
    MoveMouseOver(form.get(), where);
    QCOMPARE(form->Label36->Caption.get(), texts::kHint);

    AddEntry(form.get(), "5");
    QCOMPARE(form->Label36->Caption.get(), texts::kHint);
    MoveMouseOver(form.get(), "panel");
    QCOMPARE(form->Label36->Caption.get(), QString());
  }

  void moveAfterRefusal_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("panel") << "panel" << true;
    for (const char* button : {"VLOŽ", "ZMAŽ", "HORE", "DOLE"})
      QTest::newRow(button) << QString(button) << false;
  }

  // An enabled button keeps the pointer's movement, so the refusal it just wrote stays readable.
  void moveAfterRefusal() {
    QFETCH(QString, where);
    QFETCH(bool, cleared);
    auto form = ShowForm();
    AddEntries(form.get(), {"a", "b"});
    Click(form->Button8);
    QCOMPARE(form->Label36->Caption.get(), texts::kNothingToMoveUp);
    MoveMouseOver(form.get(), where);
    QCOMPARE(form->Label36->Caption.get(), cleared ? QString() : texts::kNothingToMoveUp);
  }

  void panelIgnoresInputDuringWalkthrough_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("afterwards");  // the same input once the walkthrough is over

    const std::pair<const char*, const char*> buttons[] = {{"VLOŽ", "4 x [9] 1 #2"},
                                                           {"ZMAŽ", "4 1 #-1"},
                                                           {"HORE", "[9] 4 1 #0"},
                                                           {"DOLE", "4 1 [9] #2"}};
    for (const auto& [button, afterwards] : buttons) {
      for (const char* input : {"click", "space"})
        QTest::addRow("%s %s", button, input) << QString(button) << QString(input) << afterwards;
      QTest::addRow("%s move", button) << QString(button) << "move"
                                       << "4 [9] 1 #1";
    }
    QTest::newRow("panel move") << "panel"
                                << "move"
                                << "4 [9] 1 #1";
  }

  void panelIgnoresInputDuringWalkthrough() {
    QFETCH(QString, where);
    QFETCH(QString, input);
    QFETCH(QString, afterwards);

    auto form = ShowForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->TrackBar1->Position = kSpeed;
    AddEntries(form.get(), {"4", "9", "1"});
    TypeIntoEdit(form.get(), "x");
    ClickEntry(form->ListBox1, 1);

    const auto act = [&] {
      if (input == "move") {
        MoveMouseOver(form.get(), where);
        return;
      }
      TButton* button = PanelButton(form.get(), where);
      if (input == "click") {
        Click(button);
      } else {
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Space);
      }
    };

    QStringList enabledInWait;
    QString stateInWait, messageInWait;
    form->onWait = [&](int index) {
      if (index != 0)
        return;
      for (TButton* b : {form->Button6, form->Button7, form->Button8, form->Button9})
        enabledInWait << QString("%1=%2").arg(b->Caption.get()).arg(int(IsEnabled(b)));
      enabledInWait << QString("Panel2=%1").arg(int(IsEnabled(form->Panel2)));
      act();
      stateInWait = ListState(form.get());
      messageInWait = form->Label36->Caption.get();
    };
    {
      ModalWatcher watcher;  // an edit that got through could make the walkthrough fail
      Click(form->Button3);
      QCOMPARE(int(watcher.boxes.size()), 0);
    }
    QCOMPARE(enabledInWait, QStringList({"VLOŽ=1", "ZMAŽ=1", "HORE=1", "DOLE=1", "Panel2=0"}));
    QCOMPARE(stateInWait, QString("4 [9] 1 #1"));
    QCOMPARE(messageInWait, QString());
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(int(form->steps.size()), 9);  // a "DOLE" that got through would have waited too

    form->onWait = nullptr;
    act();
    QCOMPARE(ListState(form.get()), afterwards);
  }

  void focusLeavesPanelDuringWalkthrough_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Tab") << Qt::Key_Tab;
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab;
  }

  // Keys typed on the held-back panel act on nothing there, but the focus must still be able to
  // leave it, or the keyboard could not reach "PAUSE" and "STOP" any more.
  void focusLeavesPanelDuringWalkthrough() {
    QFETCH(Qt::Key, key);
    auto form = ShowForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->TrackBar1->Position = kSpeed;
    AddEntries(form.get(), {"4", "9", "1"});

    bool left = false;
    form->onWait = [&](int index) {
      if (index != 0)
        return;
      form->Button7->setFocus();
      for (int i = 0; i < 4 && !left; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        left = !form->Panel2->isAncestorOf(QApplication::focusWidget());
      }
    };
    Click(form->Button3);
    QVERIFY(left);
    QCOMPARE(Entries(form.get()), QStringList({"4", "9", "1"}));
  }

  void walkthroughOfEmptiedList_data() {
    QTest::addColumn<QString>("start");
    QTest::newRow("minimum") << "Nájdi minimum";
    QTest::newRow("maximum") << "Nájdi maximum";
  }

  // The "Nájdi" buttons stay enabled when every entry has been deleted; the failed walkthrough
  // reports the error and hands the controls back so that the list can be refilled.
  void walkthroughOfEmptiedList() {
    QFETCH(QString, start);
    auto form = ShowForm();
    form->TrackBar1->Position = kSpeed;
    AddEntries(form.get(), {"5", "7"});
    for (int i = 0; i < 2; ++i) {
      ClickEntry(form->ListBox1, 0);
      Click(form->Button7);
    }
    QCOMPARE(ListState(form.get()), QString("#-1"));
    TButton* button = form->Button3->Caption.get() == start ? form->Button3 : form->Button4;
    QCOMPARE(button->Caption.get(), start);
    QVERIFY(button->isEnabled());

    {
      ModalWatcher watcher;
      Click(button);
      QCOMPARE(int(watcher.boxes.size()), 1);
      QCOMPARE(watcher.boxes[0].text, QString("List index out of bounds (0)"));
      QCOMPARE(watcher.boxes[0].title, Application->Title);
      QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    }
    QVERIFY(form->steps.empty());
    for (TButton* b : {form->Button1, form->Button3, form->Button4})
      QVERIFY2(b->isEnabled(), qPrintable(b->Caption.get()));
    QVERIFY(!form->Button2->isEnabled());
    QVERIFY(!form->Button5->isEnabled());
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
    QVERIFY(form->Panel2->Enabled);

    TypeIntoEdit(form.get(), "3");
    Click(form->Button6);
    QCOMPARE(ListState(form.get()), QString("3 #-1"));
  }
};

MINMAX_TEST_MAIN(ListEdit)
#include "tst_listedit.moc"
