#include "session.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "IntegerOracle.h"

namespace randomuser {

void Session::Run() {
  form_ = ShowForm<WatchedForm>();
  watcher_ = std::make_unique<ModalWatcher>();
  form_->onWait = [this](int index) { OnWait(index); };
  // A short pace, so that walkthroughs move on: the slider's keys, as the user would.
  QTest::keyClick(form_->TrackBar1, Qt::Key_Home);
  model_.pos = 0;
  for (std::uint64_t i = 0; i < seed_ % 21; ++i) {
    QTest::keyClick(form_->TrackBar1, Qt::Key_Right);
    ++model_.pos;
  }
  Check(QStringLiteral("setting the pace"));

  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [this] { OnPoll(); });
  poll.start();

  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [this] {
    Fail(QStringLiteral("event loop"),
         QStringLiteral("the program did not leave its event loop after the window closed"));
    QCoreApplication::exit(1);
  });
  QTimer::singleShot(0, [this, &stuck] {
    Play();
    if (failure)
      QCoreApplication::exit(1);
    else
      stuck.start(10000);
  });
  Application->Run();
  stuck.stop();
  poll.stop();
  if (!failure && !Application->Terminated())
    Fail(QStringLiteral("event loop"), QStringLiteral("closing did not end the program"));
  watcher_.reset();
  form_.reset();
}

void Session::Play() {
  while (!failure && !model_.closed)
    Act(Where::Idle);
}

void Session::OnWait(int index) {
  if (failure) {
    Drain();
    return;
  }
  const int ms = form_->steps[static_cast<size_t>(index)].ms;
  Where where;
  int expectedMs = model_.pos / 2;
  if (form_->pauseDepth > 0) {
    where = Where::PauseWait;
    expectedMs = 100;
    if (form_->pauseDepth > 1)
      return Fail("pause nesting", QStringLiteral("a pause wait runs inside another one"));
    if (QApplication::activeModalWidget())
      return Fail("pause in box", QStringLiteral("the pause holds while a message box is open"));
    if (model_.phase != Phase::Paused)
      return Fail("pause wait", QStringLiteral("a pause wait runs while not paused"));
    // A tick outside every step's wait holds the walkthrough at its question.
    if (model_.walk.active && form_->depth == model_.walk.depth) {
      if (model_.QuestionDue() && form_->Button12->Enabled)
        model_.OpenQuestion();
      if (model_.walk.waitAt != WaitAt::AtQuestion)
        return Fail("pause outside a wait",
                    QStringLiteral("the pause holds the walkthrough between two of its waits"));
    }
    if (!model_.held)
      ++model_.counts.pausesHeld;
    model_.held = true;
  } else if (model_.walk.active && form_->depth == model_.walk.depth &&
             model_.phase == Phase::Paused &&
             (model_.granted || model_.selfHold || !model_.AtLive())) {
    // The walkthrough holds itself: after the step F8 granted, or over an earlier step.
    where = Where::PauseWait;
    expectedMs = 100;
    if (model_.granted) {
      model_.granted = false;
      ++model_.counts.stepsGranted;
      if (model_.QuestionDue())
        return Fail("missed question", QStringLiteral("the walkthrough went past its question"));
      if (!model_.Advance())
        return Fail("extra wait", QStringLiteral("the walkthrough waits where the model ends it"));
      model_.Record();
      ++model_.walk.waits;
    }
    if (!model_.held)
      ++model_.counts.pausesHeld;
    model_.held = true;
    model_.selfHold = true;
  } else if (model_.walk.active && form_->depth == model_.walk.depth) {
    where = Where::WalkWait;
    // Leaving a question, the walkthrough goes on from the live step at once.
    if (!model_.AtLive() && !model_.stopRequested && model_.walk.waitAt != WaitAt::AtQuestion) {
      // PLAY from an earlier step: the recorded steps again, at the pace.
      ++model_.counts.replayed;
      model_.ShowRecorded(model_.at + 1);
    } else {
      if (model_.phase == Phase::Paused && model_.held)
        return Fail("passed pause", QStringLiteral("the walkthrough went on while paused"));
      // A stop or a close from an earlier step goes on from the live one.
      model_.ShowLive();
      if (model_.QuestionDue())
        return Fail("missed question", QStringLiteral("the walkthrough went past its question"));
      if (!model_.Advance())
        return Fail("extra wait", QStringLiteral("the walkthrough waits where the model ends it"));
      model_.Record();
      ++model_.walk.waits;
    }
  } else if (!model_.walk.active && !listWaits_.empty() && listWaits_.back()) {
    where = Where::ListWait;
    listWaits_.back() = false;
    ++model_.counts.listWaits;
  } else {
    return Fail("stray wait",
                QStringLiteral("a wait (%1 ms) that the model does not explain").arg(ms));
  }
  if (ms != expectedMs)
    return Fail("wait length", QStringLiteral("%1: a wait of %2 ms, expected %3")
                                   .arg(WhereName(where))
                                   .arg(ms)
                                   .arg(expectedMs));
  Check(QStringLiteral("arriving %1").arg(WhereName(where)));
  Act(where);
}

void Session::OnPoll() {
  if (failure || atQuestion_ || model_.closed || !model_.walk.active)
    return;
  if (form_->depth != model_.walk.depth - 1 || form_->pauseDepth > 0 ||
      QApplication::activeModalWidget())
    return;
  // Answered or withdrawn: the walkthrough goes on to its next wait, which checks.
  if (model_.walk.waitAt == WaitAt::AtQuestion && !model_.asking)
    return;
  const bool open = form_->Button12->Enabled;
  QString context = QStringLiteral("waiting at a question");
  if (!model_.asking) {
    // Out of every wait, the walkthrough is past its best value's: it asks, or it has nothing to.
    if (!model_.QuestionDue()) {
      if (open)
        Fail("stray question", QStringLiteral("a question that the model does not explain"));
      return;
    }
    if (!open)
      return Fail("missed question", QStringLiteral("the walkthrough did not ask"));
    model_.OpenQuestion();
    context = QStringLiteral("arriving at a question");
  }
  atQuestion_ = true;
  Check(context);
  Act(Where::Question);
  atQuestion_ = false;
}

void Session::Act(Where where) {
  if (failure) {
    Drain();
    return;
  }
  if (model_.closed)
    return;  // after closing, the user only watches the program end
  const Action a = Next(where);
  const int entries = int(model_.entries.size());
  played.push_back({a, where, entries});
  ++model_.counts.actions;
  const int withdrawn = model_.counts.withdrawn;
  Perform(a);
  // Step keys are handled by the wait this action runs in, once it goes on, and so is the
  // withdrawal of a question by STOP or a close: the next wait checks.
  if (!failure && (a.kind != Kind::StepKeys || where == Where::Question) &&
      model_.counts.withdrawn == withdrawn)
    Check(QStringLiteral("%1, %2").arg(Describe(a, corpus_, entries), WhereName(where)));
}

void Session::Drain() {
  form_->Timer1->Enabled = false;
  form_->StopRequested = true;
  form_->TrackBar1->Position = 0;
}

Action Session::Next(Where where) {
  if (!generate_) {
    if (next_ < script_.size())
      return script_[next_++];
    // The recorded run is over: release a pause, let waits pass, close at rest.
    if (where == Where::PauseWait)
      return {Kind::Click, btn::Pause};
    if (where == Where::Question)
      return {Kind::Answer, 1};
    return {where == Where::Idle ? Kind::Close : Kind::Pass, 0};
  }
  return model_.counts.actions < budget_ ? Generate(where) : Finale(where);
}

void Session::Perform(const Action& a) {
  WatchedForm& f = *form_;
  switch (a.kind) {
    case Kind::Pass:
      return;
    case Kind::Type:
      model_.edit = corpus_.texts[a.arg];
      TypeInto(f.Edit1, model_.edit);
      return;
    case Kind::Click:
    case Kind::Space:
    case Kind::Press:
    case Kind::Animate:
    case Kind::Queue:
      return ClickButton(a.arg, a.kind);
    case Kind::Storm: {
      // The clicks keep coming: in the waits they start, the user only clicks on.
      const bool outer = !storming_;
      storming_ = true;
      ++model_.counts.storms;
      model_.counts.stormClicks += a.arg;
      for (int i = 0; i < a.arg && !failure && !model_.closed; ++i)
        ClickButton(btn::Down, Kind::Click);
      storming_ = !outer;
      return;
    }
    case Kind::Select: {
      if (model_.entries.isEmpty())
        return;
      const int index = a.arg % int(model_.entries.size());
      model_.sel = index;
      QListWidgetItem* item = f.ListBox1->item(index);
      if (!item)
        return Fail("entries", QStringLiteral("entry %1 is missing").arg(index));
      f.ListBox1->scrollToItem(item);
      const QRect r = f.ListBox1->visualItemRect(item);
      const int x = std::clamp(r.left() + 3, 1, f.ListBox1->viewport()->width() - 2);
      QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
      return;
    }
    case Kind::ListKey:
      // The arrow keys move the selection; where they start with nothing selected is up to the
      // toolkit (its current entry), which no rule gives, so the user presses them only then.
      if (model_.sel < 0)
        return;
      model_.ListKey(a.arg == 1);
      QTest::keyClick(f.ListBox1, a.arg == 1 ? Qt::Key_Down : Qt::Key_Up);
      return;
    case Kind::Slider:
      model_.SliderKey(a.arg);
      QTest::keyClick(f.TrackBar1, kSliderKeys[a.arg]);
      return;
    case Kind::Hover:
      return Hover(a.arg);
    case Kind::Close:
      model_.Close();
      f.close();
      return;
    case Kind::StepKeys: {
      const QString keys = StepKeysOf(a.arg);
      model_.StepKeys(keys);
      QWidget* focus = QApplication::focusWidget();
      PostStepKeys(focus && focus->window() == &f ? focus : &f, keys);
      // Outside a walkthrough no wait follows to take them (a replayed run may post them there);
      // at a question they are taken before it is looked at again.
      if (!model_.walk.active || atQuestion_)
        QCoreApplication::sendPostedEvents();
      return;
    }
    case Kind::Answer:
      return AnswerQuestion(a);
    case Kind::CheckBox:
      model_.CheckBoxClick();
      if (a.arg == 0)
        Click(f.CheckBox1);
      else
        QTest::keyClick(f.CheckBox1, Qt::Key_Space);
      return;
    case Kind::F2:
      // Told, not shown: nothing the model checks changes.
      if (a.arg == 0)
        KeyToFocus(Qt::Key_F2);
      else
        ClickButton(btn::Where, Kind::Click);
      return;
  }
}

TButton* Session::Button(int k) const {
  TButton* const buttons[] = {nullptr,         form_->Button1,  form_->Button2,  form_->Button3,
                              form_->Button4,  form_->Button5,  form_->Button6,  form_->Button7,
                              form_->Button8,  form_->Button9,  form_->Button10, form_->Button11,
                              form_->Button12, form_->Button13, form_->Button14};
  return buttons[k];
}

void Session::PressLater(TButton* b, Kind how) {
  ++model_.counts.later;
  const auto fired = std::make_shared<bool>(false);
  QMetaObject::Connection released;
  if (how == Kind::Queue) {
    QTimer::singleShot(0, b, [b, fired] {
      *fired = true;
      b->click();
    });
  } else {
    if (how == Kind::Animate) {
      b->animateClick();
    } else if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b)) {
      QAccessibleActionInterface* act = a->actionInterface();
      if (act && act->actionNames().contains(QAccessibleActionInterface::pressAction()))
        act->doAction(QAccessibleActionInterface::pressAction());
    }
    // An animated click keeps the button down until it fires; one never started is done.
    *fired = !b->isDown();
    if (!*fired)
      released = QObject::connect(b, &QAbstractButton::released, b, [fired] { *fired = true; });
  }
  const QDeadlineTimer deadline(5000);
  while (!*fired && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  QObject::disconnect(released);
  if (!*fired)
    Fail("late press", QStringLiteral("a deferred press of %1 never fired").arg(b->objectName()));
}

void Session::ClickButton(int k, Kind how) {
  const auto press = [this, k, how] {
    if (how == Kind::Space)
      QTest::keyClick(Button(k), Qt::Key_Space);
    else if (how == Kind::Click)
      Click(Button(k));
    else
      PressLater(Button(k), how);
  };
  if (!model_.Clickable(k)) {
    if (how != Kind::Click && how != Kind::Space)
      ++model_.counts.laterIgnored;
    press();  // must change nothing
    return;
  }
  switch (k) {
    case btn::Add:
      model_.Add();
      break;
    case btn::Pause:
      model_.PauseOrPlay();
      break;
    case btn::Minimum:
    case btn::Maximum:
      model_.StartWalk(k == btn::Minimum, form_->depth + 1);
      press();
      if (failure || !model_.walk.active)
        return;
      model_.ShowLive();  // an end from an earlier step is the live step's
      if (model_.Advance())
        Fail("missed wait", QStringLiteral("the walkthrough returned where the model waits"));
      return;
    case btn::Stop:
      model_.Stop();
      break;
    case btn::Yes:
    case btn::No:
      model_.Answer(k == btn::Yes);
      break;
    case btn::Insert:
      model_.Insert();
      break;
    case btn::Delete:
      model_.Delete();
      break;
    case btn::Up:
      model_.Up();
      break;
    case btn::Down:
      // A move waits, inside at most one other such wait: a move during that inner wait does
      // not wait at all.
      if (model_.Down() && listWaits_.size() < 2) {
        listWaits_.push_back(true);
        press();
        const bool waited = !listWaits_.back();
        listWaits_.pop_back();
        if (!waited && !failure)
          Fail("list wait", QStringLiteral("DOLE moved the entry but did not wait"));
        return;
      }
      break;
  }
  press();
}

void Session::AnswerQuestion(const Action& a) {
  // Right or wrong about the question open; replayed where none is, a plain A or N.
  const bool right = (a.arg & 1) != 0;
  const bool yes = model_.asking ? right == model_.Replaces() : right;
  switch (HowOf(a)) {
    case AnswerHow::Key:
      // Only at a question: elsewhere a letter may pick a list entry by its first character.
      if (!model_.asking)
        return;
      // Keys reach the window that is active: after a message box the user brings it back first.
      if (QApplication::activeWindow() != form_.get())
        QApplication::setActiveWindow(form_.get());
      // In the number field the letter would be typed: the user tabs out of it first.
      if (QApplication::focusWidget() == form_->Edit1)
        QTest::keyClick(form_->Edit1, Qt::Key_Tab);
      model_.Answer(yes);
      return KeyToFocus(yes ? Qt::Key_A : Qt::Key_N);
    case AnswerHow::Click:
      return ClickButton(yes ? btn::Yes : btn::No, Kind::Click);
    case AnswerHow::Space:
      return ClickButton(yes ? btn::Yes : btn::No, Kind::Space);
    case AnswerHow::Press:
      // Replayed while paused, it is clicked: the pause's ticks would come while it is awaited.
      return ClickButton(yes ? btn::Yes : btn::No,
                         model_.phase == Phase::Paused ? Kind::Click : Kind::Press);
  }
}

void Session::KeyToFocus(Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus && focus->window() == form_.get() ? focus : form_.get(), key);
}

void Session::TypeInto(QLineEdit* edit, const QString& text) {
  // Into the field with the focus, as a user types: letters elsewhere could answer a question.
  edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else if (text.size() > 64) {
    // A long text arrives in one piece, as from an input method or a paste.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(edit, &e);
  } else {
    TypeText(edit, text);
  }
}

void Session::Hover(int arg) {
  const int spot = arg % 5;
  const int jitter = arg / 5;
  QWidget* target = form_->Panel2;
  QPoint p(4 + jitter % 14, 36 + jitter % 50);  // left of the buttons, under the message line
  bool overEnabledButton = false;
  if (spot > 0) {
    const int k = btn::Insert - 1 + spot;
    target = Button(k);
    p = QPoint(3 + jitter % 69, 3 + jitter % 19);
    overEnabledButton = model_.ButtonEnabled(k);
  }
  QPoint global = target->mapToGlobal(p);
  // The toolkit reports no movement to where the pointer already is.
  if (global == lastPointer_) {
    p += QPoint(1, 0);
    global = target->mapToGlobal(p);
  }
  lastPointer_ = global;
  model_.Hover(overEnabledButton);
  QTest::mouseMove(target, p);
}

Action Session::TypeSomething() {
  const QList<int>& pool = Chance(85) ? corpus_.numbers : corpus_.others;
  return {Kind::Type, pool[int(Roll(std::uint64_t(pool.size())))]};
}

Action Session::SelectSomething() {
  QList<int> bad;
  for (int i = 0; i < model_.entries.size(); ++i)
    if (!oracle::ParseInt(model_.entries[i]))
      bad << i;
  if (!bad.isEmpty() && Chance(50))
    return {Kind::Select, bad[int(Roll(std::uint64_t(bad.size())))]};
  return {Kind::Select, int(Roll(1000))};
}

int Session::PauseWeight() const {
  if (model_.phase == Phase::Paused)
    return 1;
  return model_.walk.active && model_.walk.i <= 1 ? 10 : 3;
}

int Session::SlowDownWeight() const {
  return model_.phase == Phase::Paused && !model_.held && model_.pos < 24 ? 6 : 0;
}

Action Session::SliderSomething() {
  // Keep the pace short: from 16 on only keys that speed up. Page Up, a whole tick mark at
  // once, is left out: it would slow the walkthroughs that follow tenfold.
  static const int kDown[] = {0, 1, 4};
  static const int kAny[] = {0, 1, 2, 4};
  return {Kind::Slider, model_.pos >= 16 ? kDown[Roll(3)] : kAny[Roll(4)]};
}

Action Session::AnswerSomething() {
  // A press that comes later would let the pause's ticks in while the user waits for it.
  const int hows = model_.phase == Phase::Paused ? 3 : 4;
  return {Kind::Answer, int(Chance(65)) | int(Roll(std::uint64_t(hows))) << 1};
}

Action Session::AnyOf(std::initializer_list<std::pair<int, Action>> weighted) {
  int total = 0;
  for (const auto& w : weighted)
    total += w.first;
  int r = int(Roll(std::uint64_t(total)));
  for (const auto& w : weighted) {
    if (r < w.first)
      return w.second;
    r -= w.first;
  }
  return {Kind::Pass, 0};
}

Action Session::Generate(Where where) {
  if (storming_)
    return {Kind::Pass, 0};
  const Action type = TypeSomething();
  const Action slider = SliderSomething();
  const Action select = SelectSomething();
  const Action listKey = {Kind::ListKey, int(Roll(2))};
  const Action hover = {Kind::Hover, int(Roll(5000))};
  // Two to six F8 and Shift+F8 in one go.
  const Action stepKeys = {Kind::StepKeys, 4 + int(Roll(124))};
  // One press in five comes from the keyboard.
  const auto click = [this](int k) { return Action{Chance(20) ? Kind::Space : Kind::Click, k}; };
  const Action anyButton = click(btn::Add + int(Roll(9)));
  // A press that comes later, on any button; not while paused, as the pause timer's ticks would
  // come while the user waits for it.
  const Kind laterKinds[] = {Kind::Press, Kind::Animate, Kind::Queue};
  const Action later = {laterKinds[Roll(3)], btn::Add + int(Roll(9))};
  const int laterWeight = model_.phase == Phase::Paused ? 0 : 3;
  const Action checkBox = {Kind::CheckBox, int(Chance(20))};
  const Action f2 = {Kind::F2, int(Roll(2))};
  switch (where) {
    case Where::Idle:
    case Where::ListWait: {
      const bool nested = where == Where::ListWait;
      const bool full = model_.entries.size() >= 12;
      const bool badSelected = model_.sel >= 0 && !oracle::ParseInt(model_.entries[model_.sel]);
      const int lower = form_->depth < 3 ? 5 : 0;
      // Weights out of their sum; the order of the rows is part of each seed's run.
      return AnyOf(
          {{14, type},
           // NAPLŇ fills the list, less once it is long.
           {full ? 2 : 12, click(btn::Add)},
           {4, click(btn::Insert)},
           // ZMAŽ mostly mends a list with an entry that is no number, or thins a long one.
           {badSelected ? 30
            : full      ? 10
                        : 5,
            click(btn::Delete)},
           {5, click(btn::Up)},
           // DOLE waits, so not from three waits deep already.
           {lower, click(btn::Down)},
           // A walkthrough begun inside DOLE's wait is rarer than one begun at rest.
           {nested ? 1 : 3, click(btn::Minimum)},
           {nested ? 1 : 3, click(btn::Maximum)},
           // With no walkthrough under way, PAUSE and STOP must change nothing.
           {1, click(btn::Pause)},
           {1, click(btn::Stop)},
           {12, select},
           {model_.sel >= 0 ? 4 : 0, listKey},
           {5, slider},
           {4, hover},
           {laterWeight, later},
           // Predicting on and off, mostly on.
           {model_.predict ? 1 : 3, checkBox},
           {1, f2},
           // Inside DOLE's wait, a storm of DOLE clicks from an entry that can move.
           {nested && model_.sel >= 0 ? 15 : 0, {Kind::Storm, 20 + int(Roll(200))}},
           // Inside DOLE's wait the user often just lets it pass.
           {nested ? 20 : 0, {Kind::Pass, 0}}});
    }
    case Where::WalkWait:
      // Mostly the walkthrough is let on; now and then a pause, a STOP or anything else.
      return AnyOf({{50, {Kind::Pass, 0}},
                    {model_.phase == Phase::Paused ? 4 : 1, stepKeys},
                    {PauseWeight(), click(btn::Pause)},
                    {2, click(btn::Stop)},
                    {5, type},
                    {6, select},
                    {model_.sel >= 0 ? 2 : 0, listKey},
                    {5, slider},
                    {3, hover},
                    // Any of the nine, most of them disabled while a walkthrough runs.
                    {8, anyButton},
                    {laterWeight, later},
                    {1, checkBox},
                    {1, f2},
                    {SlowDownWeight(), {Kind::Slider, 2}}});  // Right: one step slower
    case Where::PauseWait:
      // Mostly PLAY, which ends the pause; the rest tries what a paused window must withstand.
      return AnyOf({{45, click(btn::Pause)},
                    {15, {Kind::Pass, 0}},
                    {12, stepKeys},
                    {5, type},
                    {5, select},
                    {5, slider},
                    {3, hover},
                    {3, click(btn::Stop)},
                    {5, anyButton},
                    {model_.asking ? 20 : 0, AnswerSomething()},
                    {1, f2}});
    case Where::Question:
      // Mostly an answer; or the question is left open a while, and the rest tried meanwhile.
      return AnyOf({{30, AnswerSomething()},
                    {25, {Kind::Pass, 0}},
                    {PauseWeight(), click(btn::Pause)},
                    {model_.phase == Phase::Paused ? 8 : 1, stepKeys},
                    {2, click(btn::Stop)},
                    {4, slider},
                    {3, f2},
                    {3, type},
                    {3, select},
                    {2, hover},
                    {4, anyButton},
                    {laterWeight, later},
                    {1, checkBox}});
  }
  return {Kind::Pass, 0};
}

Action Session::Finale(Where where) {
  if (++finaleSteps_ > 400)
    return {Kind::Close, 0};
  const Goal g = goal();
  const Phase phase = model_.phase;
  if (where == Where::PauseWait)
    return {g == Goal::PausedHeld ? Kind::Close : Kind::Click, btn::Pause};
  if (where == Where::ListWait)
    return {g == Goal::ListWait ? Kind::Close : Kind::Pass, 0};
  if (where == Where::Question) {
    // Closed at a question while running or held there; otherwise answered, paused or not.
    if ((g == Goal::Running && phase == Phase::Running) ||
        (g == Goal::PausedEarly && phase == Phase::Paused))
      return {Kind::Close, 0};
    return {Kind::Answer, 1};
  }
  if (where == Where::WalkWait) {
    if (phase == Phase::Stopping)
      return {g == Goal::Stopping ? Kind::Close : Kind::Pass, 0};
    if (phase == Phase::Paused) {
      if (g == Goal::PausedEarly)
        return {Kind::Close, 0};
      return g == Goal::PausedHeld ? Action{Kind::Pass, 0} : Action{Kind::Click, btn::Pause};
    }
    switch (g) {
      case Goal::Running:
        return {Kind::Close, 0};
      case Goal::PausedEarly:
      case Goal::PausedHeld:
        return {Kind::Click, btn::Pause};
      case Goal::Stopping:
        // Only a STOP after the stop test of a pass leaves a wait before the next one.
        return model_.walk.waitAt == WaitAt::AtRead ? Action{Kind::Click, btn::Stop}
                                                    : Action{Kind::Pass, 0};
      default:
        return {Kind::Pass, 0};
    }
  }
  // At rest.
  const int count = int(model_.entries.size());
  switch (g) {
    case Goal::Idle:
      return {Kind::Close, 0};
    case Goal::ListWait:
      if (count < 2)
        return {Kind::Click, btn::Add};
      if (model_.sel < 0 || model_.sel >= count - 1)
        return {Kind::Select, 0};
      return {Kind::Click, btn::Down};
    default:
      break;
  }
  const int wanted = g == Goal::PausedHeld ? 8 : 3;
  if (g == Goal::PausedHeld && model_.pos < 20)
    return {Kind::Slider, 2};  // long enough waits for the pause's first tick
  if (!oracle::ParseInt(model_.edit))
    return {Kind::Type, corpus_.numbers[int(Roll(std::uint64_t(corpus_.numbers.size())))]};
  if (count < wanted)
    return {Kind::Click, btn::Add};
  if (!oracle::ParseInt(model_.entries[0]))
    return model_.sel != 0 ? Action{Kind::Select, 0} : Action{Kind::Click, btn::Insert};
  return {Kind::Click, Chance(50) ? btn::Minimum : btn::Maximum};
}

void Session::Fail(const QString& key, const QString& detail) {
  if (failure)
    return;
  failure = Failure{key, detail};
  Drain();
}

template <class T>
void Session::Expect(const QString& what, const T& actual, const T& expected,
                     const QString& context) {
  if (failure || actual == expected)
    return;
  Fail(what, QStringLiteral("after \"%1\": %2 is %3, expected %4")
                 .arg(context, what, Show(actual), Show(expected)));
}

void Session::Check(const QString& context) {
  if (failure)
    return;
  if (!model_.failure.isEmpty())
    return Fail(QStringLiteral("model"), model_.failure);
  const WatchedForm& f = *form_;
  Expect(QStringLiteral("the entries"), Entries(form_.get()), model_.entries, context);
  Expect(QStringLiteral("ItemIndex"), int(f.ListBox1->ItemIndex), model_.sel, context);
  Expect(QStringLiteral("Edit1"), f.Edit1->Text.get(), model_.edit, context);
  Expect(QStringLiteral("the message line"), f.Label36->Caption.get(), model_.msg, context);
  Expect(QStringLiteral("the slider"), int(f.TrackBar1->Position), model_.pos, context);
  Expect(QStringLiteral("the speed readout"), f.Label17->Caption.get(),
         oracle::DecimalText(model_.pos), context);
  for (int k = 1; k <= 9; ++k) {
    Expect(QStringLiteral("Button%1 enabled").arg(k), bool(Button(k)->Enabled),
           model_.ButtonEnabled(k), context);
    Expect(QStringLiteral("Button%1 caption").arg(k), Button(k)->Caption.get(), model_.Caption(k),
           context);
  }
  // The step buttons (the user presses their keys): enabled only while paused, the one back only
  // while a step before the one shown is there to go back to.
  const bool paused = model_.phase == Phase::Paused && model_.walk.active;
  Expect(QStringLiteral("Button10 enabled"), bool(f.Button10->Enabled),
         paused && !model_.recorded.empty(), context);
  Expect(QStringLiteral("Button11 enabled"), bool(f.Button11->Enabled), paused && model_.at > 0,
         context);
  Expect(QStringLiteral("Panel2 enabled"), bool(f.Panel2->Enabled), model_.Panel2(), context);
  for (int k = btn::Yes; k <= btn::Where; ++k) {
    Expect(QStringLiteral("Button%1 enabled").arg(k), bool(Button(k)->Enabled),
           model_.ButtonEnabled(k), context);
    Expect(QStringLiteral("Button%1 caption").arg(k), Button(k)->Caption.get(), model_.Caption(k),
           context);
  }
  Expect(QStringLiteral("CheckBox1 enabled"), bool(f.CheckBox1->Enabled), model_.CheckBox(),
         context);
  Expect(QStringLiteral("CheckBox1 checked"), bool(f.CheckBox1->Checked), model_.predict, context);
  Expect(QStringLiteral("Label37"), f.Label37->Caption.get(), model_.note, context);
  Expect(QStringLiteral("Timer1 enabled"), bool(f.Timer1->Enabled), model_.Timer(), context);
  Expect(QStringLiteral("the result line"), f.Label3->Caption.get(), model_.result, context);
  Expect(QStringLiteral("the red lines"), f.RedLines(), model_.RedLines(f), context);
  Expect(QStringLiteral("Panel5 visible"), bool(f.Panel5->Visible), model_.shown == 0, context);
  Expect(QStringLiteral("Panel4 visible"), bool(f.Panel4->Visible), model_.shown == 1, context);
  Expect(QStringLiteral("StringGrid1 visible"), bool(f.StringGrid1->Visible), model_.gridVisible,
         context);
  Expect(QStringLiteral("the trace table"), GridRows(form_.get()), model_.GridRows(), context);
  Expect(QStringLiteral("FixedRows"), int(f.StringGrid1->FixedRows), model_.fixedRows, context);
  // The marks of wrong answers, by their description and their colour.
  QStringList tips;
  QStringList colours;
  QStringList expectedColours;
  for (int r = 1; r < f.StringGrid1->RowCount; ++r) {
    tips << f.StringGrid1->RowDescription(r);
    colours << QString::number(int(f.StringGrid1->RowColor(r)), 16);
    expectedColours << QString::number(tips.last().isEmpty() ? int(clWindow) : 0xFFD8A0, 16);
  }
  Expect(QStringLiteral("the rows' marks"), tips, model_.Tips(), context);
  Expect(QStringLiteral("the rows' colours"), colours, expectedColours, context);
  Expect(QStringLiteral("the window visible"), f.isVisible(), true, context);
  CheckBoxes(context);
}

void Session::CheckBoxes(const QString& context) {
  const std::vector<SeenBox>& seen = watcher_->boxes;
  const std::vector<Box>& expected = model_.boxes;
  Expect(QStringLiteral("the number of message boxes"), int(seen.size()), int(expected.size()),
         context);
  for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
    const QString which = QStringLiteral("message box %1 ").arg(i + 1);
    Expect(which + "title", seen[i].title, expected[i].title, context);
    Expect(which + "text", seen[i].Message(), expected[i].text, context);
    // A text too long for the box adds the button that shows its details.
    Expect(which + "buttons", int(seen[i].buttons.size()), seen[i].details.isEmpty() ? 1 : 2,
           context);
    Expect(which + "on the screen", seen[i].onScreen, true, context);
    if (expected[i].closing) {
      Expect(which + "button", QString(seen[i].buttons.value(0)).remove('&'), QStringLiteral("OK"),
             context);
      Expect(which + "icon", int(seen[i].icon), int(QMessageBox::NoIcon), context);
    } else {
      Expect(which + "text format", int(seen[i].format), int(Qt::PlainText), context);
    }
  }
}

}  // namespace randomuser
