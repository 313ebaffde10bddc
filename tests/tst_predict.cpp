// Predicting ("Tipovanie A/N"): each pass asks whether its entry replaces the best one and waits
// for the answer, given by key or by button, right or wrong; the verdicts, the marks of wrong
// answers, the score; STOP, closing, a pause and step mode while a question is open; and the
// window unchanged with the box unchecked.
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>

#include "NarratorListener.h"
#include "support.h"

namespace {

constexpr int kWatchdogMs = 60000;

// One open question as the user met it, and what the window showed meanwhile.
struct Asked {
  QString question;
  QString answerCell;  // cell (2, i) while the question is open
  QStringList enabled;
};

// Acts at each question the walkthrough opens: the next action of a script, once the question is
// on the screen. Polls, as the question is a wait of its own and no Delay.
class Answerer {
 public:
  explicit Answerer(TForm1* Form) : form_(Form) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  std::deque<std::function<void()>> script;
  std::vector<Asked> asked;
  QStringList verdicts;  // Label37 after each answer

 private:
  void Poll() {
    const bool open = form_->Button12->Enabled;
    if (open && !open_) {
      open_ = true;
      const int i = form_->StringGrid1->RowCount - 1;
      asked.push_back({form_->Label37->Caption, form_->StringGrid1->Cells[2][i],
                       EnabledNames({form_->Button2, form_->Button5, form_->Button10,
                                     form_->Button11, form_->Button12, form_->Button13,
                                     form_->Button14, form_->CheckBox1, form_->Button1})});
      if (!script.empty()) {
        auto action = script.front();
        script.pop_front();
        action();
        // An answer's verdict is shown by the answer itself, before the walkthrough goes on.
        if (!form_->Button12->Enabled) {
          open_ = false;
          verdicts << form_->Label37->Caption;
        }
      }
    } else if (!open && open_) {
      open_ = false;
      verdicts << form_->Label37->Caption;
    }
  }
  TForm1* form_;
  QTimer timer_;
  bool open_ = false;
};

void Key(QWidget* w, char key) {
  QTest::keyClick(w, key == 'A' ? Qt::Key_A : Qt::Key_N);
}

// The answer as the user gives it: "kA" the key A (to the focused control), "bA" the button.
std::function<void()> Answer(TForm1* form, const QString& how) {
  return [form, how] {
    const char key = how[1].toLatin1();
    if (how[0] == 'k')
      Key(QApplication::focusWidget() ? QApplication::focusWidget() : form, key);
    else
      Click(key == 'A' ? static_cast<QWidget*>(form->Button12) : form->Button13);
  };
}

QStringList Tips(TForm1* form) {
  QStringList tips;
  for (int r = 1; r < form->StringGrid1->RowCount; ++r)
    tips << form->StringGrid1->RowDescription(r);
  return tips;
}

}  // namespace

class PredictTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    form = ShowForm<RecordingForm>();
    form->TrackBar1->Position = 0;
    Click(form->CheckBox1);
    QVERIFY(form->CheckBox1->Checked);
  }
  void cleanup() { form.reset(); }

  // Right and wrong answers by key and by button: the questions, the program's own A/N, the
  // verdicts, the marks of wrong answers and the score.
  void answers_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("verdicts");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("result");
    const QStringList n491 = {"4", "9", "1"};
    const QStringList q491 = {"Je 9 menšie ako 4?", "Je 1 menšie ako 4?"};
    QTest::newRow("right, by keys")
        << n491 << true << QStringList{"kN", "kA"} << q491
        << QStringList{"Správne: 9 nie je menšie ako 4.", "Správne: 1 je menšie ako 4."}
        << QStringList{"", ""} << "Správne odpovede: 2 z 2." << QStringList{"9|4|N", "1|4|A"}
        << "Minimum je: 1";
    QTest::newRow("wrong, by buttons")
        << n491 << true << QStringList{"bA", "bN"} << q491
        << QStringList{"Nesprávne: 9 nie je menšie ako 4.", "Nesprávne: 1 je menšie ako 4."}
        << QStringList{"tvoj tip: A", "tvoj tip: N"} << "Správne odpovede: 0 z 2."
        << QStringList{"9|4|N", "1|4|A"} << "Minimum je: 1";
    QTest::newRow("one of each, maximum")
        << n491 << false << QStringList{"bA", "kA"}
        << QStringList{"Je 9 väčšie ako 4?", "Je 1 väčšie ako 9?"}
        << QStringList{"Správne: 9 je väčšie ako 4.", "Nesprávne: 1 nie je väčšie ako 9."}
        << QStringList{"", "tvoj tip: A"} << "Správne odpovede: 1 z 2."
        << QStringList{"9|4|A", "1|9|N"} << "Maximum je: 9";
    QTest::newRow("equal entries, maximum")
        << QStringList{"5", "5"} << false << QStringList{"kN"} << QStringList{"Je 5 väčšie ako 5?"}
        << QStringList{"Správne: 5 nie je väčšie ako 5."} << QStringList{""}
        << "Správne odpovede: 1 z 1." << QStringList{"5|5|N"} << "Maximum je: 5";
    QTest::newRow("equal entries, minimum, wrong")
        << QStringList{"5", "5"} << true << QStringList{"bA"} << QStringList{"Je 5 menšie ako 5?"}
        << QStringList{"Nesprávne: 5 nie je menšie ako 5."} << QStringList{"tvoj tip: A"}
        << "Správne odpovede: 0 z 1." << QStringList{"5|5|N"} << "Minimum je: 5";
  }
  void answers() {
    QFETCH(QStringList, entries);
    QFETCH(bool, minimum);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, verdicts);
    QFETCH(QStringList, tips);
    QFETCH(QString, score);
    QFETCH(QStringList, rows);
    QFETCH(QString, result);
    AddEntries(form.get(), entries);
    Answerer answerer(form.get());
    for (const QString& a : answers)
      answerer.script.push_back(Answer(form.get(), a));
    HangGuard guard("answers", kWatchdogMs / 1000);
    Click(minimum ? form->Button3 : form->Button4);

    QCOMPARE(int(answerer.asked.size()), int(questions.size()));
    for (size_t q = 0; q < answerer.asked.size(); ++q) {
      const Asked& a = answerer.asked[q];
      QCOMPARE(a.question, questions[int(q)]);
      QCOMPARE(a.answerCell, QString());
      QCOMPARE(a.enabled, (QStringList{"Button2", "Button5", "Button12", "Button13", "Button14"}));
    }
    QCOMPARE(answerer.verdicts, verdicts);
    QCOMPARE(Tips(form.get()), tips);
    for (int r = 1; r < form->StringGrid1->RowCount; ++r)
      QCOMPARE(form->StringGrid1->RowColor(r) != clWindow, !tips[r - 1].isEmpty());
    // The program's own A/N, whatever was answered.
    QCOMPARE(GridRows(form.get()).mid(1), rows);
    QCOMPARE(form->Label37->Caption.get(), score);
    QCOMPARE(form->Label3->Caption.get(), result);
    QVERIFY(!form->Button12->Enabled && !form->Button13->Enabled);
    QVERIFY(form->CheckBox1->Enabled && form->CheckBox1->Checked);
  }

  // The walkthrough does not go past a question without its answer, at any pace; A and N typed
  // into the number field are the field's.
  void waitsForTheAnswer() {
    AddEntries(form.get(), {"4", "9"});
    Answerer answerer(form.get());
    bool typed = false;
    answerer.script.push_back([&] {
      // Well past any step's wait: still asking.
      QTimer::singleShot(600, form.get(), [&] {
        QVERIFY(form->Button12->Enabled);
        QCOMPARE(form->StringGrid1->Cells[2][1].operator String(), QString());
        form->Edit1->SetFocus();
        form->Edit1->SelectAll();
        QTest::keyClicks(form->Edit1, "AN");
        typed = form->Edit1->Text.get() == "AN" && form->Button12->Enabled;
        form->Button14->SetFocus();
        Key(form->Button14, 'N');
      });
    });
    HangGuard guard("waitsForTheAnswer", kWatchdogMs / 1000);
    Click(form->Button3);
    QVERIFY(typed);
    QCOMPARE(form->Label37->Caption.get(), QString("Správne odpovede: 1 z 1."));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 4"));
  }

  // STOP withdraws the question: the pass goes on unanswered and the walkthrough ends as a STOP
  // does, with no score.
  void stopWhileAsking() {
    AddEntries(form.get(), {"4", "9", "1"});
    Answerer answerer(form.get());
    answerer.script.push_back([&] { Click(form->Button5); });
    HangGuard guard("stopWhileAsking", kWatchdogMs / 1000);
    Click(form->Button3);
    QCOMPARE(int(answerer.asked.size()), 1);
    QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
    QCOMPARE(form->Label37->Caption.get(), QString());
    QCOMPARE(GridRows(form.get()).mid(1), (QStringList{"9|4|N", "1||"}));
    QCOMPARE(Tips(form.get()), (QStringList{"", ""}));
    QVERIFY(!form->Button12->Enabled && !form->Button13->Enabled);
    QVERIFY(form->CheckBox1->Enabled);
  }

  // A pause while asking: the answer is taken and its verdict shown at once, and the pause holds
  // the walkthrough at its next wait until PLAY. Stepping back over the answered pass shows its
  // question and verdict again, with no question asked; F8 forward asks nothing again.
  void pauseAndStepsAroundAQuestion() {
    form->TrackBar1->Position = 1000;  // a step's wait well beyond the pause's first tick
    AddEntries(form.get(), {"4", "9", "1"});
    Answerer answerer(form.get());
    QStringList notes;
    bool heldAfterAnswer = false;
    answerer.script.push_back([&] {
      Click(form->Button2);  // PAUSE with the question open
      QCOMPARE(form->Button2->Caption.get(), texts::kPlay);
      Key(form->Button2, 'A');  // wrong
      QCOMPARE(form->Label37->Caption.get(), QString("Nesprávne: 9 nie je menšie ako 4."));
      QTimer::singleShot(400, form.get(), [&] {
        heldAfterAnswer =
            GridRows(form.get()) == QStringList{"i-ta polozka|min|vymena A/N", "9|4|N"} &&
            form->Timer1->Enabled && form->Button10->Enabled;
        // Back over the question and forward again: what each step showed.
        for (int k = 0; k < 2; ++k) {
          QTest::keyClick(form.get(), Qt::Key_F8, Qt::ShiftModifier);
          notes << form->Label37->Caption << QString::number(form->Button12->Enabled);
        }
        for (int k = 0; k < 2; ++k) {
          QTest::keyClick(form.get(), Qt::Key_F8);
          notes << form->Label37->Caption << QString::number(form->Button12->Enabled);
        }
        Click(form->Button2);  // PLAY
      });
    });
    answerer.script.push_back(Answer(form.get(), "kA"));
    HangGuard guard("pauseAndSteps", kWatchdogMs / 1000);
    Click(form->Button3);
    QVERIFY(heldAfterAnswer);
    QCOMPARE(notes, (QStringList{"Je 9 menšie ako 4?", "0", "", "0", "Je 9 menšie ako 4?", "0",
                                 "Nesprávne: 9 nie je menšie ako 4.", "0"}));
    QCOMPARE(int(answerer.asked.size()), 2);
    QCOMPARE(form->Label37->Caption.get(), QString("Správne odpovede: 1 z 2."));
    QCOMPARE(Tips(form.get()), (QStringList{"tvoj tip: A", ""}));
  }

  // A paused question left from an earlier step, by PLAY after the answer or by STOP, goes on from
  // the live step, whose verdict and mark stay; a step F8 granted there is dropped by PLAY, so
  // that every step after it still waits.
  void leavingAPausedQuestion_data() {
    QTest::addColumn<QString>("keys");  // P PAUSE/PLAY, S STOP, A/N, < Shift+F8, > F8
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("note");
    const QStringList rows = {"9|4|N", "1|4|A"};
    const QStringList tips = {"tvoj tip: A", ""};
    const QString score = "Správne odpovede: 1 z 2.";
    QTest::newRow("answered, back, PLAY") << "PA<<P" << rows << tips << "Minimum je: 1" << score;
    QTest::newRow("answered, back and forward, PLAY")
        << "PA<>P" << rows << tips << "Minimum je: 1" << score;
    QTest::newRow("back, PLAY, STOP")
        << "P<<PS" << QStringList{"9|4|N", "1||"} << QStringList{"", ""} << texts::kStopped << "";
    QTest::newRow("F8 granted, PLAY") << "P>PA" << rows << tips << "Minimum je: 1" << score;
  }
  void leavingAPausedQuestion() {
    QFETCH(QString, keys);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, tips);
    QFETCH(QString, result);
    QFETCH(QString, note);
    form->TrackBar1->Position = 60;
    AddEntries(form.get(), {"4", "9", "1"});
    Answerer answerer(form.get());
    answerer.script.push_back([&] {
      for (const QChar k : keys) {
        if (k == 'P' || k == 'S')
          Click(k == 'P' ? form->Button2 : form->Button5);
        else if (k == '<' || k == '>')
          QTest::keyClick(form.get(), Qt::Key_F8, k == '<' ? Qt::ShiftModifier : Qt::NoModifier);
        else
          Key(form.get(), k.toLatin1());
      }
    });
    answerer.script.push_back(Answer(form.get(), "kA"));
    HangGuard guard("leavingAPausedQuestion", kWatchdogMs / 1000);
    Click(form->Button3);
    QCOMPARE(GridRows(form.get()).mid(1), rows);
    QCOMPARE(Tips(form.get()), tips);
    QCOMPARE(form->Label3->Caption.get(), result);
    QCOMPARE(form->Label37->Caption.get(), note);
    // Every step waited at the pace: the start, three or four per pass, the end.
    const int paced = int(std::count_if(form->steps.begin(), form->steps.end(),
                                        [](const RecordingForm::Step& s) { return s.ms == 30; }));
    QCOMPARE(paced, result == texts::kStopped ? 4 : 9);
  }

  // With the box unchecked nothing asks, and a walkthrough with no pass asks nothing and shows no
  // score.
  void nothingAsked_data() {
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("unchecked") << false << QStringList{"4", "9", "1"};
    QTest::newRow("one entry") << true << QStringList{"4"};
    QTest::newRow("an entry that is no number") << true << QStringList{"4", "x"};
  }
  void nothingAsked() {
    QFETCH(bool, checked);
    QFETCH(QStringList, entries);
    if (!checked)
      Click(form->CheckBox1);
    AddEntries(form.get(), entries);
    Answerer answerer(form.get());
    ModalWatcher boxes;
    HangGuard guard("nothingAsked", kWatchdogMs / 1000);
    Click(form->Button3);
    QCOMPARE(int(answerer.asked.size()), 0);
    QCOMPARE(form->Label37->Caption.get(), QString());
    QCOMPARE(int(boxes.boxes.size()), entries.contains("x") ? 1 : 0);
  }

  // What a screen reader is told: the question with the entry's place, the verdict, and the score
  // after the result.
  void narration() {
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"4", "9", "1"});
    NarratorListener heard(form.get());
    QVERIFY(heard.Found());
    Answerer answerer(form.get());
    QStringList atQuestion;
    answerer.script.push_back([&] {
      QVERIFY(QTest::qWaitFor(
          [&] { return heard.said.contains("Druhé číslo 9. Je menšie ako 4?"); }, 5000));
      // "Kde som?" tells the open question too.
      Click(form->Button14);
      QCOMPARE(heard.said.last(),
               QString("Riadok 2: pre každé ďalšie číslo zoznamu. Minimum zatiaľ "
                       "4. Druhé číslo 9. Je menšie ako 4?"));
      Key(form.get(), 'N');
    });
    answerer.script.push_back([&] {
      QVERIFY(QTest::qWaitFor(
          [&] { return heard.said.contains("Tretie číslo 1. Je menšie ako 4?"); }, 5000));
      Click(form->Button13);
    });
    HangGuard guard("narration", kWatchdogMs / 1000);
    Click(form->Button3);
    // The last verdict may still be waiting when the result comes: then it is told with it.
    QVERIFY(QTest::qWaitFor(
        [&] {
          return !heard.said.isEmpty() &&
                 heard.said.last().endsWith("Minimum je: 1 Správne odpovede: 1 z 2.");
        },
        10000));
    const QString all = heard.said.join(" / ");
    // Each once, the first question once more in the reading of "Kde som?".
    for (const auto& [told, times] : {std::pair{"Druhé číslo 9. Je menšie ako 4?", 2},
                                      {"Správne: 9 nie je menšie ako 4.", 1},
                                      {"Tretie číslo 1. Je menšie ako 4?", 1},
                                      {"Nesprávne: 1 je menšie ako 4.", 1}})
      QVERIFY2(all.count(QString(told)) == times, qPrintable(all));
  }

  // Closing while asking: the close message, then the window goes. The close ends a pause, and
  // with it a step F8 granted there, as PLAY does: every step after it waits, at pace 0.
  void closeWhileAsking_data() {
    QTest::addColumn<bool>("granted");
    QTest::newRow("asking") << false;
    QTest::newRow("paused, F8 granted at the question") << true;
  }
  void closeWhileAsking() {
    QFETCH(bool, granted);
    form->TrackBar1->Position = 60;
    AddEntries(form.get(), {"4", "9", "1"});
    Answerer answerer(form.get());
    answerer.script.push_back([&] {
      if (granted) {
        Click(form->Button2);
        QTest::keyClick(form.get(), Qt::Key_F8);
      }
      form->windowHandle()->close();
    });
    ModalWatcher boxes;
    bool overran = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      overran = true;
      form->StopRequested = true;
      QCoreApplication::exit(1);
    });
    watchdog.start(kWatchdogMs);
    QTimer::singleShot(0, form.get(), [&] { Click(form->Button3); });
    Application->Run();
    QVERIFY(!overran);
    QVERIFY(Application->Terminated());
    QCOMPARE(int(boxes.boxes.size()), 1);
    QCOMPARE(boxes.boxes[0].text, texts::kClosing);
    QVERIFY(!form->Button12->Enabled);
    QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
    // The start and the first pass's two steps at the pace; after the close, its comparison at
    // pace 0, and then the second pass stops before it waits.
    QStringList waits;
    for (const RecordingForm::Step& step : form->steps)
      waits << QString::number(step.ms);
    QCOMPARE(waits.join(' '), QString("30 30 30 0"));
  }

 private:
  std::unique_ptr<RecordingForm> form;
};

MINMAX_TEST_MAIN(PredictTest)
#include "tst_predict.moc"
