// Step mode: F8 and Shift+F8 (and their buttons) while a walkthrough is paused, the recorded steps
// shown again exactly as they were (red line, trace table, result line, pixels), PLAY and STOP
// from an earlier step, F8 while running, F2, and the buttons' place in the window.
#include <QApplication>
#include <QTimer>

#include <deque>
#include <functional>

#include "NarratorListener.h"
#include "support.h"

namespace {

// What a step shows: the listing's red lines, the trace table, the result line, and their pixels.
struct Seen {
  QString red;
  QStringList rows;
  bool grid;
  QString result;
  QImage listing, table, resultLine;

  bool operator==(const Seen& o) const {
    return red == o.red && rows == o.rows && grid == o.grid && result == o.result &&
           listing == o.listing && table == o.table && resultLine == o.resultLine;
  }
};

Seen Look(RecordingForm* form) {
  TPanel* listing = form->Panel5->Visible ? form->Panel5 : form->Panel4;
  return {form->RedLines(),
          GridRows(form),
          form->StringGrid1->Visible,
          form->Label3->Caption,
          listing->grab().toImage(),
          form->StringGrid1->isVisible() ? form->StringGrid1->grab().toImage() : QImage(),
          form->Label3->grab().toImage()};
}

char* Describe(const Seen& s) {
  return qstrdup(qPrintable(QString("red %1; rows %2; grid %3; result \"%4\"")
                                .arg(s.red, s.rows.join(" / "))
                                .arg(s.grid)
                                .arg(s.result)));
}

}  // namespace

namespace QTest {
template <>
char* toString(const Seen& s) {
  return Describe(s);
}
}  // namespace QTest

namespace {

const int kPace = 3000;  // a step's wait, 1500 ms: long enough that only the script moves it on
const int kSlice = 100;  // the pause's own waits

// Runs a walkthrough and, inside each wait of the pause that holds it, the next action of a
// script, one per wait. Waits of the walkthrough itself call `onStep`.
class Driver {
 public:
  explicit Driver(std::unique_ptr<RecordingForm>& form) : form_(form) {
    form_->onWait = [this](int index) {
      const int ms = form_->steps[size_t(index)].ms;
      if (ms == kSlice && form_->Timer1->Enabled) {
        if (!script.empty()) {
          auto action = script.front();
          script.pop_front();
          action();
        }
      } else if (onStep) {
        onStep(ms);
      }
    };
  }
  std::deque<std::function<void()>> script;
  std::function<void(int)> onStep;

 private:
  std::unique_ptr<RecordingForm>& form_;
};

void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w, key, modifiers);
}

// Every step of a walkthrough as it shows, from a run that nothing interrupts.
std::vector<Seen> Reference(const QStringList& entries, bool minimum) {
  auto form = ShowForm();
  QTest::keyClick(form->TrackBar1, Qt::Key_Home);
  AddEntries(form.get(), entries);
  std::vector<Seen> seen;
  form->onWait = [&](int) { seen.push_back(Look(form.get())); };
  Click(minimum ? form->Button3 : form->Button4);
  seen.push_back(Look(form.get()));  // the end
  return seen;
}

}  // namespace

class StepMode : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(!Application->MainForm); }

  // F8 runs one step and pauses again; Shift+F8 shows each earlier step exactly as it was, down
  // to the first; F8 walks forward through them and, past the last, runs live again. The keys
  // work with the focus anywhere in the window.
  void forwardAndBack_data() {
    QTest::addColumn<bool>("minimum");
    QTest::newRow("minimum") << true;
    QTest::newRow("maximum") << false;
  }
  void forwardAndBack() {
    QFETCH(bool, minimum);
    const QStringList entries = {"4", "9", "1"};
    const std::vector<Seen> ref = Reference(entries, minimum);
    QCOMPARE(int(ref.size()), 10);

    auto form = ShowForm();
    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), entries);
    NarratorListener heard(form.get());
    Driver drive(form);
    QWidget* const focus = form->ListBox1;  // keys go to whatever has the focus
    int steps = 0;
    drive.onStep = [&](int) {
      if (++steps == 1)
        Key(focus, Qt::Key_F8);  // running: F8 pauses, as PAUSE does
    };
    struct Check {
      int step;
      bool forward, back;
    };
    std::vector<Check> checks;
    const auto expect = [&](int step) {
      drive.script.push_back([&, step] {
        QCOMPARE(Look(form.get()), ref[size_t(step)]);
        checks.push_back({step, form->Button10->Enabled, form->Button11->Enabled});
      });
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
      drive.script.push_back([&, key, m] { Key(focus, key, m); });
    };
    expect(0);
    press(Qt::Key_F8);  // live: on to the next wait
    expect(1);
    press(Qt::Key_F8);
    expect(2);
    drive.script.push_back([&] { Click(form->Button10); });  // the button does as F8
    expect(3);
    press(Qt::Key_F8, Qt::ShiftModifier);
    expect(2);
    drive.script.push_back([&] { Click(form->Button11); });
    expect(1);
    press(Qt::Key_F8, Qt::ShiftModifier);
    expect(0);
    press(Qt::Key_F8, Qt::ShiftModifier);  // nothing before the first
    expect(0);
    for (int step = 1; step <= 3; ++step) {  // recorded
      press(Qt::Key_F8);
      expect(step);
    }
    press(Qt::Key_F8);  // live again
    expect(4);
    drive.script.push_back([&] {
      QTest::keyClick(form->TrackBar1, Qt::Key_Home);
      Click(form->Button2);  // PLAY: the rest at the pace
    });
    Click(minimum ? form->Button3 : form->Button4);

    QVERIFY2(drive.script.empty(), "the script did not run to its end");
    QCOMPARE(Look(form.get()), ref.back());
    const std::vector<std::pair<int, bool>> backEnabled = {
        {0, false}, {1, true},  {2, true}, {3, true}, {2, true}, {1, true},
        {0, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, true}};
    QCOMPARE(int(checks.size()), int(backEnabled.size()));
    for (size_t k = 0; k < checks.size(); ++k) {
      QCOMPARE(checks[k].step, backEnabled[k].first);
      QVERIFY(checks[k].forward);
      QCOMPARE(checks[k].back, backEnabled[k].second);
    }
    QVERIFY(!form->Button10->Enabled);
    QVERIFY(!form->Button11->Enabled);

    // Each step is told as it is shown; the result last.
    const QString held = minimum ? "minimom" : "maximom";
    const QString best = minimum ? "Minimum" : "Maximum";
    const QString third =
        minimum ? "Druhé číslo 9 nie je menšie ako 4." : "9 je väčšie ako 4, maximum sa zmení.";
    const QString fourth =
        minimum ? "Tretie číslo: 1." : "Druhé číslo 9 je väčšie ako 4, nové maximum 9.";
    const QStringList expected = {"Pozastavené",
                                  "Druhé číslo: 9.",
                                  "Porovnáme ho s " + held + " 4.",
                                  third,
                                  "Porovnáme ho s " + held + " 4.",
                                  "Druhé číslo: 9.",
                                  best + " zatiaľ 4, prvé číslo.",
                                  "Druhé číslo: 9.",
                                  "Porovnáme ho s " + held + " 4.",
                                  third,
                                  fourth,
                                  "Pokračuje"};
    QCOMPARE(heard.said.mid(0, expected.size()), expected);
    QVERIFY(heard.SaysLast(form->Label3->Caption));
  }

  // F8 and Shift+F8 arriving in one go, before the walkthrough has taken a step F8 let it run:
  // they act one after another on what is shown, Shift+F8 withdraws such a step, and the window
  // stays responsive (a timer fires, PLAY resumes, the walkthrough ends with its result).
  // '+' is F8, '-' Shift+F8; the walkthrough is paused at its third step, the live one.
  void keysInOneGo_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("shown");  // the step shown once the keys are handled
    QTest::newRow("F8, Shift+F8") << "+-" << 1;
    QTest::newRow("Shift+F8, F8") << "-+" << 2;
    QTest::newRow("F8, F8: one step") << "++" << 3;
    QTest::newRow("F8, F8, Shift+F8") << "++-" << 1;
    QTest::newRow("F8, Shift+F8, F8") << "+-+" << 2;
    QTest::newRow("F8, Shift+F8, F8, F8") << "+-++" << 3;
    QTest::newRow("back to the first and on past the live step") << "---++++" << 3;
    QTest::newRow("a run of both, back last") << "+-+-+-+-" << 1;
  }
  void keysInOneGo() {
    QFETCH(QString, keys);
    QFETCH(int, shown);
    const HangGuard guard(QStringLiteral("keysInOneGo(%1)").arg(keys), 60);
    const QStringList entries = {"5", "3", "8", "1"};
    const std::vector<Seen> ref = Reference(entries, true);
    QCOMPARE(int(ref.size()), 14);

    auto form = ShowForm();
    form->TrackBar1->Position = 1500;
    AddEntries(form.get(), entries);
    Driver drive(form);
    int steps = 0;
    drive.onStep = [&](int) {
      if (++steps == 1)
        Key(form->ListBox1, Qt::Key_F8);  // pauses at the first step
    };
    drive.script.push_back([&] { Key(form->ListBox1, Qt::Key_F8); });
    drive.script.push_back([&] { Key(form->ListBox1, Qt::Key_F8); });
    bool fired = false;
    Seen afterKeys;
    bool backAfterKeys = false;
    drive.script.push_back([&] {
      QCOMPARE(Look(form.get()), ref[2]);
      PostStepKeys(form->ListBox1, keys);
      // Runs only if the window goes on handling events once it has taken the keys.
      QTimer::singleShot(300, form.get(), [&] {
        fired = true;
        afterKeys = Look(form.get());
        backAfterKeys = form->Button11->Enabled;
        QTest::keyClick(form->TrackBar1, Qt::Key_Home);
        Click(form->Button2);  // PLAY
      });
    });
    Click(form->Button3);

    QVERIFY2(fired, "the window stopped handling events after the keys");
    QCOMPARE(afterKeys, ref[size_t(shown)]);
    QVERIFY(backAfterKeys);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(Look(form.get()), ref.back());
    QVERIFY(!form->Button10->Enabled);
    QVERIFY(!form->Button11->Enabled);
  }

  // PLAY from an earlier step plays the recorded steps at the pace, each once, then goes on live.
  void playFromAnEarlierStep() {
    const QStringList entries = {"4", "9", "1"};
    auto form = ShowForm();
    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), entries);
    Driver drive(form);
    QList<QString> shownAtWaits;
    int steps = 0;
    drive.onStep = [&](int) {
      shownAtWaits << form->RedLines() + " " + GridRows(form.get()).join('/');
      if (++steps == 1)
        Click(form->Button2);
    };
    for (int i = 0; i < 3; ++i)
      drive.script.push_back([&] { QTest::keyClick(form->Button2, Qt::Key_F8); });
    drive.script.push_back([&] { QTest::keyClick(form->Button2, Qt::Key_F8, Qt::ShiftModifier); });
    drive.script.push_back([&] { QTest::keyClick(form->Button2, Qt::Key_F8, Qt::ShiftModifier); });
    drive.script.push_back([&] {
      form->TrackBar1->Position = 2;  // waits of 1 ms from here on
      Click(form->Button2);
    });
    Click(form->Button3);

    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(GridRows(form.get()), QStringList({"i-ta polozka|min|vymena A/N", "9|4|N", "1|4|A"}));
    // The first wait, then (F8 held steps 1 to 3 with no wait of their own) steps 2 and 3 again,
    // and the live steps 4 to 8.
    const auto& at = shownAtWaits;
    QCOMPARE(at.size(), 1 + 2 + 5);
    QCOMPARE(at[0], QString("Label4 i-ta polozka|min|vymena A/N"));
    QCOMPARE(at[1], QString("Label5 i-ta polozka|min|vymena A/N/9|4|"));
    QCOMPARE(at[2], QString("Label5 i-ta polozka|min|vymena A/N/9|4|N"));
    QCOMPARE(at[3], QString("Label5 i-ta polozka|min|vymena A/N/9|4|N/1||"));
  }

  // STOP from an earlier step (after PLAY) and closing the window there both end the walkthrough
  // as they would have at the live step.
  void stopOrCloseFromAnEarlierStep_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("STOP") << false;
    QTest::newRow("closing the window") << true;
  }
  void stopOrCloseFromAnEarlierStep() {
    QFETCH(bool, close);
    const QStringList entries = {"4", "9", "1", "7"};
    // At the live step: STOP at the fourth wait (the end of pass 1).
    QStringList refRows;
    QString refRed;
    {
      auto form = ShowForm();
      QTest::keyClick(form->TrackBar1, Qt::Key_Home);
      AddEntries(form.get(), entries);
      form->onWait = [&](int index) {
        if (index == 3)
          Click(form->Button5);
      };
      Click(form->Button3);
      refRows = GridRows(form.get());
      refRed = form->RedLines();
      QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
    }

    auto form = ShowForm();
    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), entries);
    ModalWatcher watcher;
    Driver drive(form);
    int steps = 0;
    bool replaying = false;
    drive.onStep = [&](int) {
      ++steps;
      if (steps == 1)
        Click(form->Button2);
      else if (replaying) {
        replaying = false;
        Click(form->Button5);
      }
    };
    for (int i = 0; i < 3; ++i)
      drive.script.push_back([&] { QTest::keyClick(form->ListBox1, Qt::Key_F8); });
    drive.script.push_back([&] { QTest::keyClick(form->ListBox1, Qt::Key_F8, Qt::ShiftModifier); });
    drive.script.push_back([&] { QTest::keyClick(form->ListBox1, Qt::Key_F8, Qt::ShiftModifier); });
    drive.script.push_back([&] {
      QCOMPARE(form->RedLines(), QString("Label5"));
      QCOMPARE(GridRows(form.get()).size(), 2);
      if (close) {
        form->close();
      } else {
        replaying = true;
        form->TrackBar1->Position = 0;
        Click(form->Button2);  // PLAY; STOP comes in the first replayed wait
      }
    });
    Click(form->Button3);

    QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
    QCOMPARE(GridRows(form.get()), refRows);
    QCOMPARE(form->RedLines(), refRed);
    QCOMPARE(int(watcher.boxes.size()), close ? 1 : 0);
    QVERIFY(!form->Button10->Enabled);
    QVERIFY(!form->Button11->Enabled);
  }

  // While paused the list cannot change: NAPLŇ, Enter in the field and the list panel do nothing.
  void listFixedWhilePaused() {
    auto form = ShowForm();
    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), {"4", "9", "1"});
    Driver drive(form);
    int steps = 0;
    drive.onStep = [&](int) {
      if (++steps == 1)
        Click(form->Button2);
    };
    drive.script.push_back([&] {
      QTest::keyClick(form->Button2, Qt::Key_F8);
      form->ListBox1->ItemIndex = 1;
      for (TButton* b : {form->Button1, form->Button6, form->Button7, form->Button8, form->Button9})
        Click(b);
      QTest::keyClick(form->Edit1, Qt::Key_Return);
    });
    drive.script.push_back([&] {
      QCOMPARE(Entries(form.get()), QStringList({"4", "9", "1"}));
      QTest::keyClick(form->Button2, Qt::Key_F8, Qt::ShiftModifier);
      QTest::keyClick(form->Button2, Qt::Key_F8);
      form->TrackBar1->Position = 0;
      Click(form->Button2);
    });
    Click(form->Button3);
    QCOMPARE(Entries(form.get()), QStringList({"4", "9", "1"}));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  // Without step mode the keys change nothing: F8 and Shift+F8 while idle, Shift+F8 while running.
  void keysOutsideStepModeDoNothing() {
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"4", "9", "1"});
    QTest::keyClick(form->ListBox1, Qt::Key_F8);
    QTest::keyClick(form->ListBox1, Qt::Key_F8, Qt::ShiftModifier);
    QVERIFY(!form->Timer1->Enabled);
    form->onWait = [&](int index) {
      if (index == 1)
        QTest::keyClick(form->ListBox1, Qt::Key_F8, Qt::ShiftModifier);
    };
    Click(form->Button3);
    QCOMPARE(int(form->steps.size()), 9);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
  }

  // F2 tells the highlighted line in plain words and the minimum or maximum held, also while
  // paused at an earlier step and after the end.
  void f2TellsWhereTheWalkthroughStands() {
    auto form = ShowForm();
    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), {"4", "9", "1"});
    NarratorListener heard(form.get());
    const auto f2 = [&] {
      QTest::keyClick(form->Edit1, Qt::Key_F2);
      return heard.said.value(heard.said.size() - 1);
    };
    QCOMPARE(f2(), QString("Hľadanie sa ešte nezačalo."));
    Driver drive(form);
    int steps = 0;
    drive.onStep = [&](int) {
      if (++steps == 1)
        Click(form->Button2);
    };
    QStringList told;
    for (int i = 0; i < 7; ++i)
      drive.script.push_back([&] { QTest::keyClick(form->Button2, Qt::Key_F8); });
    drive.script.push_back([&] { told << f2(); });
    drive.script.push_back([&] {
      QTest::keyClick(form->Button2, Qt::Key_F8, Qt::ShiftModifier);
      told << f2();
      QTest::keyClick(form->Button2, Qt::Key_F8);
      form->TrackBar1->Position = 0;
      Click(form->Button2);
    });
    Click(form->Button3);
    told << f2();
    QCOMPARE(told, QStringList({"Riadok 4: minimum je toto číslo. Minimum zatiaľ 1.",
                                "Riadok 3: ak je číslo menšie ako minimum. Minimum zatiaľ 4.",
                                "Riadok 6: výpis výsledku. Minimum je: 1"}));
    for (const QString& s : told)
      QVERIFY2(s.size() <= 60, qPrintable(s));
  }

  // The two buttons sit where no control of the window was, come after STOP in the tab order,
  // and are named with their keys.
  void buttonsPlaceAndTabOrder() {
    auto form = ShowForm();
    QCOMPARE(form->Button10->Caption.get(), QString("Krok vpred (F8)"));
    QCOMPARE(form->Button11->Caption.get(), QString("Krok späť (Shift+F8)"));
    for (TButton* b : {form->Button10, form->Button11}) {
      QVERIFY(!b->Enabled);
      QCOMPARE(b->parentWidget(), static_cast<QWidget*>(form.get()));
      QVERIFY(form->rect().contains(b->geometry()));
      QVERIFY(b->width() >= b->sizeHint().width());
      for (QWidget* other : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != b && dynamic_cast<TControl<QWidget>*>(other) == nullptr &&
            other->objectName().startsWith("Narrator") == false)
          QVERIFY2(!other->geometry().intersects(b->geometry()) || other->isHidden(),
                   qPrintable(other->objectName()));
    }
    for (const char* name :
         {"Panel1", "ListBox1", "Panel5", "Panel4", "Panel2", "StringGrid1", "Label3"}) {
      auto* w = form->findChild<QWidget*>(name);
      for (TButton* b : {form->Button10, form->Button11})
        QVERIFY2(!w->geometry().intersects(b->geometry()), name);
    }

    form->TrackBar1->Position = kPace;
    AddEntries(form.get(), {"4", "9", "1"});
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Driver drive(form);
    int steps = 0;
    drive.onStep = [&](int) {
      if (++steps == 1)
        Click(form->Button2);
    };
    QList<QWidget*> forward, back;
    drive.script.push_back([&] { QTest::keyClick(form->Button2, Qt::Key_F8); });
    drive.script.push_back([&] {
      form->Button2->setFocus(Qt::TabFocusReason);
      for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget();
      }
      for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back << QApplication::focusWidget();
      }
      form->TrackBar1->Position = 0;
      Click(form->Button2);
    });
    Click(form->Button3);
    // While paused STOP, both "Nájdi" buttons, the check box and the answer buttons are disabled.
    QCOMPARE(forward, QList<QWidget*>({form->Button10, form->Button11, form->Button14}));
    QCOMPARE(back, QList<QWidget*>({form->Button11, form->Button10, form->Button2}));
  }
};

MINMAX_TEST_MAIN(StepMode)
#include "tst_stepmode.moc"
