// The window by keyboard alone: Enter, where the focus goes when a walkthrough starts and ends,
// the trace table in the tab order, and a visible focus mark.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

#include "NarratorListener.h"

#include "support.h"

namespace {

// Every control that received the focus, in order.
class FocusLog : public QObject {
 public:
  FocusLog() { qApp->installEventFilter(this); }
  ~FocusLog() override { qApp->removeEventFilter(this); }
  QList<QWidget*> got;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn)
      if (auto* w = qobject_cast<QWidget*>(o))
        got << w;
    return false;
  }
};

std::unique_ptr<RecordingForm> ShowActiveForm() {
  auto form = ShowForm();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowActive(form.get()))
    qWarning("window was not activated");
  return form;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class Keyboard : public QObject {
  Q_OBJECT
 private slots:
  void enterKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }

  // Enter in the number field adds it while NAPLŇ can be used, and only then.
  void enterInNumberField_data() { enterKeys_data(); }
  void enterInNumberField() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = ShowActiveForm();
    const auto enter = [&] {
      QTest::keyClick(form->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    form->Edit1->selectAll();
    TypeText(form->Edit1, "12");
    enter();
    QCOMPARE(Entries(form.get()), QStringList{"12"});
    QVERIFY(form->Button3->Enabled);  // as NAPLŇ leaves it

    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    QStringList during;
    form->onWait = [&](int index) {
      if (index != 0)
        return;
      enter();
      during = Entries(form.get());
    };
    Click(form->Button3);
    QCOMPARE(during, QStringList{"12"});
    QCOMPARE(Entries(form.get()), QStringList{"12"});
  }

  // Enter on a focused button clicks it, if it can be clicked.
  void enterOnButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome");
    for (const char* b : {"NAPLŇ", "Nájdi minimum", "ZMAŽ", "VLOŽ during a walkthrough"}) {
      QTest::addRow("%s, Return", b) << QString(b) << int(Qt::Key_Return) << int(Qt::NoModifier);
      QTest::addRow("%s, keypad Enter", b)
          << QString(b) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
  }
  void enterOnButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = ShowActiveForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    const auto enterOn = [&](QWidget* w) {
      w->setFocus();
      QCOMPARE(QApplication::focusWidget(), w);
      Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    if (button == "NAPLŇ") {
      enterOn(form->Button1);
      QCOMPARE(Entries(form.get()), QStringList{"463"});
      return;
    }
    AddEntries(form.get(), {"5", "-2"});
    if (button == "Nájdi minimum") {
      enterOn(form->Button3);
      QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -2"));
    } else if (button == "ZMAŽ") {
      enterOn(form->Button7);
      QCOMPARE(form->Label36->Caption.get(), texts::kNothingToDelete);
    } else {
      form->onWait = [&](int index) {
        if (index == 0)
          enterOn(form->Button6);
      };
      Click(form->Button3);
      QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -2"));
      QCOMPARE(Entries(form.get()), QStringList({"5", "-2"}));
    }
  }

  // A walkthrough takes the focus to PAUSE, straight from the button that started it, and gives
  // it back to that button at its end, unless the user has gone elsewhere meanwhile.
  void focusFollowsWalkthrough_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("during");
    for (const char* start : {"Space on Nájdi minimum", "mouse on Nájdi maximum"})
      for (const char* during : {"nothing", "STOP by keyboard", "Shift+Tab to the slider"})
        QTest::addRow("%s, %s", start, during) << QString(start) << QString(during);
  }
  void focusFollowsWalkthrough() {
    QFETCH(QString, start);
    QFETCH(QString, during);
    auto form = ShowActiveForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"5", "-2", "8"});
    const bool minimum = start.contains("minimum");
    TButton* const starter = minimum ? form->Button3 : form->Button4;
    starter->setFocus();

    QWidget* atStart = nullptr;
    form->onWait = [&](int index) {
      if (index == 0)
        atStart = QApplication::focusWidget();
      if (index != 1)
        return;
      if (during == "STOP by keyboard") {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button5);
        Press(Qt::Key_Space);
      } else if (during == "Shift+Tab to the slider") {
        Press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->TrackBar1);
      }
    };
    FocusLog log;
    if (minimum)
      QTest::keyClick(starter, Qt::Key_Space);
    else
      Click(starter);

    QVERIFY(!form->Button2->Enabled);  // over
    QCOMPARE(atStart, form->Button2);
    QList<QWidget*> expected = {form->Button2};
    if (during == "STOP by keyboard")
      expected << form->Button5 << starter;
    else if (during == "Shift+Tab to the slider")
      expected << form->TrackBar1;
    else
      expected << starter;
    QCOMPARE(log.got, expected);
    QCOMPARE(QApplication::focusWidget(), expected.last());
  }

  // The user was on PAUSE as the walkthrough ended and goes back with Shift+Tab, then presses
  // Space: that lands on no "Nájdi" button and starts nothing.
  void spaceMeantForPauseStartsNothing() {
    auto form = ShowActiveForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"5", "-2", "8"});
    form->Button3->setFocus();
    Press(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), form->Button3);
    const size_t waits = form->steps.size();
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->TrackBar1);
    Press(Qt::Key_Space);
    QCOMPARE(form->steps.size(), waits);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -2"));
  }

  // Once shown, the trace table is a tab stop between the list and the list panel.
  void traceTableInTabOrder() {
    auto form = ShowActiveForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"5", "-2", "8"});
    Click(form->Button3);
    form->ListBox1->setFocus();
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->StringGrid1);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button6);
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->StringGrid1);
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
  }

  // Rows below the visible ones are reached by keys.
  void traceTableScrollsWithKeys() {
    auto form = ShowActiveForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    QStringList entries;
    for (int i = 0; i < 30; ++i)
      entries << QString::number(i);
    AddEntries(form.get(), entries);
    Click(form->Button3);
    form->ListBox1->setFocus();
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->StringGrid1);
    QScrollBar* bar = form->StringGrid1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    Press(Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(form->StringGrid1->currentIndex().row(), 28);  // the last of 29 rows
    Press(Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    Press(Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    const int afterPage = bar->value();
    for (int i = 0; i < 20; ++i)
      Press(Qt::Key_Down);
    QVERIFY(bar->value() > afterPage);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);
  }

  // After NAPLŇ, by the button or Enter, the field keeps its text, all of it selected, so that the
  // next number typed replaces it; the addition is told.
  void addedTextSelectedAndTold_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("NAPLŇ") << false;
    QTest::newRow("Enter") << true;
  }
  void addedTextSelectedAndTold() {
    QFETCH(bool, byEnter);
    auto form = ShowActiveForm();
    NarratorListener heard(form.get());
    form->Edit1->setFocus();
    for (const char* number : {"4", "9"}) {
      form->Edit1->selectAll();
      TypeText(form->Edit1, number);
      if (byEnter)
        QTest::keyClick(form->Edit1, Qt::Key_Return);
      else
        Click(form->Button1);
      QCOMPARE(form->Edit1->Text.get(), QString(number));
      QCOMPARE(form->Edit1->selectedText(), QString(number));
    }
    QCOMPARE(heard.said, QStringList({"Pridané 4, prvé v zozname", "Pridané 9, druhé v zozname"}));
    form->Edit1->setFocus();
    TypeText(form->Edit1, "7");  // replaces the selected 9
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(Entries(form.get()), QStringList({"4", "9", "7"}));
  }

  // Entering the list makes its selected entry the current one, or with none selected the first,
  // left unselected; either is named to assistive technology as the one with the focus. Nothing is
  // selected on the way in, and the first Down selects the first entry.
  void listCurrentEntryOnFocus() {
    auto form = ShowActiveForm();
    AddEntries(form.get(), {"4", "9", "1"});
    form->TrackBar1->setFocus();
    QCOMPARE(form->ListBox1->ItemIndex.get(), -1);
    QSignalSpy selections(form->ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged);
    // The entry assistive technology finds focused in the list, and whether it is selected.
    const auto focused = [&]() -> QString {
      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->ListBox1);
      for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().focused)
          return list->child(i)->text(QAccessible::Name) +
                 (list->child(i)->state().selected ? " selected" : "");
      return {};
    };
    for (int i = 0; i < 5 && QApplication::focusWidget() != form->ListBox1; ++i)
      Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ListBox1);
    QCOMPARE(form->ListBox1->currentIndex().row(), 0);
    QCOMPARE(form->ListBox1->ItemIndex.get(), -1);
    QCOMPARE(selections.count(), 0);
    QCOMPARE(focused(), QString("4"));
    Press(Qt::Key_Down);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 0);
    Press(Qt::Key_Down);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 1);

    form->Button1->setFocus();
    form->ListBox1->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->ListBox1->currentIndex().row(), 1);
    QCOMPARE(focused(), QString("9 selected"));
    Press(Qt::Key_Down);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 2);
  }

  // A click into the list, from elsewhere, selects the entry under the pointer: taking the focus
  // does not scroll to the selected entry first.
  void clickIntoTheListLandsWhereItPoints() {
    auto form = ShowActiveForm();
    QStringList entries;
    for (int i = 0; i < 20; ++i)
      entries << QString::number(i);
    AddEntries(form.get(), entries);
    form->ListBox1->ItemIndex = 17;
    form->Button1->setFocus();
    form->ListBox1->scrollToItem(form->ListBox1->item(0));
    ClickEntry(form->ListBox1, 1);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 1);
  }

  // The toolkit's own texts come in Slovak; the program's own stay as they are.
  void toolkitTextsInSlovak() {
    auto form = ShowForm();
    std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
      if (!a->isSeparator())
        texts << a->text();
    QVERIFY2(!texts.contains("&Undo") && !texts.contains("Select All"),
             qPrintable(texts.join(", ")));
    QVERIFY(QMessageBox::tr("Show Details...") != "Show Details...");
    QCOMPARE(form->Button1->Caption.get(), QString("NAPLŇ"));
    try {
      StrToInt("abc");
      QFAIL("no error");
    } catch (const EConvertError& e) {
      QCOMPARE(e.Message, QString("'abc' is not a valid integer value"));
    }
  }

  // The focused button shows its focus mark before any key has been pressed.
  void focusMarkFromStartUp() {
    auto form = ShowActiveForm();
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    const QImage focused = form->Button1->grab().toImage();
    form->Edit1->setFocus();
    const QImage plain = form->Button1->grab().toImage();
    QVERIFY(focused != plain);
  }
};

MINMAX_TEST_MAIN(Keyboard)
#include "tst_keyboard.moc"
