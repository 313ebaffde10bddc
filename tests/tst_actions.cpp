// Actions that come at a bad moment: a click deferred by code or animated by the toolkit for an
// assistive technology, which takes effect after the walkthrough started or ended, while a pause
// holds it, or while the closing message or an error report is open; a handler that nests itself.
// Each does only what a user could do at the moment it takes effect. (The storms of thousands of
// clicks are in tst_storms.cpp.)
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <vector>

#include "Dispatch.h"
#include "WatchedForm.h"

namespace {

enum class Way { Deferred, Accessibility, Mouse };

// Asks for a press of `b` the way `way` says; a deferred or accessibility press takes effect later.
void Press(TButton* b, Way way) {
  switch (way) {
    case Way::Deferred:
      QTimer::singleShot(0, b, [b] { b->click(); });
      break;
    case Way::Accessibility:
      // Only offered while the button can be used: asked for now, it takes effect ~100 ms later.
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b))
        if (a->actionInterface() &&
            a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
          a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      break;
    case Way::Mouse:
      // Sent to the button itself, past the window system's own holding back of blocked windows.
      Click(b);
      break;
  }
}

// Handles events for `ms`, long enough for any deferred or animated click to take effect.
void Settle(int ms = 250) {
  QTest::qWait(ms);
}

// Posts a real click (press and release) to `b`, handled whenever events next are.
void PostClick(QWidget* b) {
  const QPointF local(b->width() / 2.0, b->height() / 2.0);
  const QPointF global = b->mapToGlobal(local);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        b, new QMouseEvent(t, local, global, Qt::LeftButton,
                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {}));
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class Actions : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(!Application->MainForm); }

  // ---------------------------------------------------------------- at the start and the end
  void lateAndEarlyPresses_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("click() deferred") << Way::Deferred;
    QTest::newRow("accessibility press") << Way::Accessibility;
  }

  // NAPLŇ asked for just before a walkthrough starts takes effect inside it: nothing is added.
  void lateAndEarlyPresses() {
    QFETCH(Way, way);
    auto form = ShowForm<WatchedForm>();
    form->TrackBar1->Position = 600;
    AddEntries(form.get(), {"4", "9", "1"});

    Press(form->Button1, way);
    Click(form->Button3);
    QCOMPARE(Entries(form.get()), (QStringList{"4", "9", "1"}));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(int(form->steps.size()), 9);

    // "Nájdi maximum", then "Nájdi minimum" within the same moment: one walkthrough only.
    form->steps.clear();
    form->TrackBar1->Position = 300;
    Press(form->Button4, way);
    Press(form->Button3, way);
    QTRY_COMPARE_WITH_TIMEOUT(form->Label3->Caption.get(), QString("Maximum je: 9"), 5000);
    Settle();
    QCOMPARE(form->maxDepth, 1);
    QCOMPARE(int(form->steps.size()), 9);
    QCOMPARE(form->Label3->Caption.get(), QString("Maximum je: 9"));
    QVERIFY(form->Panel2->Enabled);
    QVERIFY(form->Button3->Enabled);

    // PAUSE asked for in the last wait takes effect after the end: no pause is left behind.
    form->TrackBar1->Position = 20;
    form->onWait = [&](int) {
      if (form->RedLines() == "Label8")
        Press(form->Button2, way);
    };
    Click(form->Button3);
    form->onWait = nullptr;
    Settle();
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QVERIFY(!form->Timer1->Enabled);
    QCOMPARE(form->Button2->Caption.get(), QString("PAUSE"));
    QVERIFY(!form->Button2->Enabled);

    // While paused, STOP and NAPLŇ are disabled: asked for then, they do nothing.
    form->TrackBar1->Position = 200;
    bool pausedOnce = false;
    form->onWait = [&](int) {
      if (pausedOnce || form->pauseDepth > 0)
        return;
      pausedOnce = true;
      Click(form->Button2);
      QTimer::singleShot(150, [&] {
        Press(form->Button5, way);
        Press(form->Button1, way);
        QTimer::singleShot(300, [&] { Click(form->Button2); });
      });
    };
    Click(form->Button3);
    form->onWait = nullptr;
    QVERIFY(form->pauseWaits > 0);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
    QCOMPARE(Entries(form.get()), (QStringList{"4", "9", "1"}));
  }

  // ---------------------------------------------------------------- while a box is open
  void pressesWhileABoxIsOpen_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("click() deferred") << Way::Deferred;
    QTest::newRow("accessibility press") << Way::Accessibility;
    QTest::newRow("mouse") << Way::Mouse;
  }

  // The error report is open over the window: a press of the enabled "Nájdi" buttons or NAPLŇ
  // does nothing, and no second report comes.
  void pressesWhileABoxIsOpen() {
    QFETCH(Way, way);
    auto form = ShowForm<WatchedForm>();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"1", "abc"});
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox*) {
      for (TButton* b : {form->Button1, form->Button3, form->Button4, form->Button7})
        Press(b, way);
      Settle();
    };
    Click(form->Button3);
    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(Entries(form.get()), (QStringList{"1", "abc"}));
    QCOMPARE(form->maxDepth, 1);
    Settle();
    QCOMPARE(int(watcher.boxes.size()), 1);
  }

  // The closing message is open: PAUSE and STOP are not reached, nor a second close, and the
  // program ends after OK.
  void closeBoxHoldsEveryAction_data() { pressesWhileABoxIsOpen_data(); }
  void closeBoxHoldsEveryAction() {
    QFETCH(Way, way);
    auto form = ShowForm<WatchedForm>();
    form->TrackBar1->Position = 400;
    AddEntries(form.get(), {"4", "9", "1", "7"});
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox*) {
      Press(form->Button2, way);
      Press(form->Button5, way);
      form->windowHandle()->close();
      Settle();
    };
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      timedOut = true;
      form->Timer1->Enabled = false;
      QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    form->onWait = [&](int i) {
      if (i == 1)
        form->windowHandle()->close();
    };
    QTimer::singleShot(0, form.get(), [&] { Click(form->Button3); });
    Application->Run();
    QVERIFY2(!timedOut, "the program did not end after the closing message");
    QCOMPARE(int(watcher.boxes.size()), 1);
    QVERIFY(!form->Timer1->Enabled);
    QCOMPARE(form->Label3->Caption.get(), texts::kStopped);
  }

  // Assistive technology's other ways in: the field's text, the list's selection and the
  // slider's value, refused while a box is open; the slider's value is clamped to its range.
  void valuesTextAndSelection() {
    auto form = ShowForm<WatchedForm>();
    AddEntries(form.get(), {"1", "abc"});
    form->Edit1->Text = "5";
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(form->TrackBar1);
    QVERIFY(slider && slider->valueInterface());
    const std::pair<double, int> values[] = {{1e12, 3000}, {-1e12, 0}, {1234.6, 1235}, {7, 7}};
    for (const auto& [asked, got] : values) {
      slider->valueInterface()->setCurrentValue(asked);
      QCOMPARE(form->TrackBar1->Position.get(), got);
      QCOMPARE(form->Label17->Caption.get(), QString::number(got));
    }
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(form->Edit1);
    QVERIFY(edit && edit->editableTextInterface());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->ListBox1);
    QVERIFY(list && list->tableInterface());

    form->TrackBar1->Position = 0;
    ModalWatcher watcher;
    watcher.whileOpen = [&](QMessageBox*) {
      slider->valueInterface()->setCurrentValue(2000);
      edit->editableTextInterface()->insertText(0, "9");
      list->tableInterface()->selectRow(1);
    };
    Click(form->Button3);
    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(form->TrackBar1->Position.get(), 0);
    QCOMPARE(form->Edit1->Text.get(), QString("5"));
    QCOMPARE(form->ListBox1->ItemIndex.get(), -1);

    // With no box open, the same reach the controls.
    edit->editableTextInterface()->insertText(0, "9");
    QCOMPARE(form->Edit1->Text.get(), QString("95"));
    list->tableInterface()->selectRow(1);
    QCOMPARE(form->ListBox1->ItemIndex.get(), 1);
  }

  // ---------------------------------------------------------------- nesting
  // Handlers that each click the next while they wait, and wait for it: they nest no deeper
  // than the layer allows; the click that would go deeper does nothing.
  void handlersNestBounded() {
    TForm form;
    std::vector<TButton*> buttons;
    int depth = 0, deepest = 0, runs = 0;
    for (int i = 0; i < 2 * kDeepestHandlers; ++i) {
      auto* b = new TButton(&form);
      b->SetBounds(2 + 10 * (i % 32), 2 + 20 * (i / 32), 9, 18);
      buttons.push_back(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      buttons[i]->OnClick = [&, i](TObject*) {
        ++depth;
        ++runs;
        deepest = std::max(deepest, HandlerDepth());
        if (i + 1 < buttons.size())
          PostClick(buttons[i + 1]);
        for (int k = 0; k < 3; ++k)
          Application->WaitForMessage(5);
        --depth;
      };
    form.resize(400, 100);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PostClick(buttons[0]);
    QTRY_VERIFY_WITH_TIMEOUT(runs > 0 && depth == 0, 20000);
    Settle(50);
    QCOMPARE(depth, 0);
    QCOMPARE(deepest, kDeepestHandlers);
    QCOMPARE(runs, kDeepestHandlers);
  }
};

MINMAX_TEST_MAIN(Actions)
#include "tst_actions.moc"
