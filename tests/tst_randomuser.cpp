// A seeded random user plays thousands of actions on the real window through real events: typing,
// clicking every button, picking entries, moving the slider, pausing, resuming and stopping
// walkthroughs, pressing buttons as a screen reader does, clicks that come from a timer or an
// animation, storms of DOLE clicks in DOLE's own wait, and at last closing the window. A press
// that comes later is waited for before the next action; when it fires it does what a click does
// then, and nothing if a user could not act (the button or its panel disabled). After every action
// it holds what the window shows against a model worked out from the rules alone. A failure names
// the seed and the shortest run of actions found that still shows it.
//
// A change of the window's behaviour goes into the model first: the model says what the rules
// say, and the window is then changed until the random user finds no departure from it.
//
// A longer run:
//   MINMAX_SEEDS=1-200 MINMAX_ACTIONS=5000 build/tests/tst_randomuser randomUser
// MINMAX_SEEDS takes one seed, a list ("3,17,40") or a range ("1-200"); MINMAX_ACTIONS is the
// number of actions per seed before the user heads for closing the window.

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "IntegerOracle.h"
#include "WatchedForm.h"

namespace {

const QString kStopped = QStringLiteral("program bol predcasne ukonceny...");
const QString kHint = QStringLiteral("Najskôr treba naplniť Listbox!");
const QString kNothingToDelete = QStringLiteral("Nie je označené, čo mám zmazať!");
const QString kAtTop = QStringLiteral("Nejde ísť hore!");
const QString kNothingToRaise = QStringLiteral("Nie je označené, čím sa mám posunúť hore!");
const QString kAtBottom = QStringLiteral("Nejde ísť dole!");
const QString kNothingToLower = QStringLiteral("Nie je označené, čím sa mám posunúť dole!");
const QString kClosing = QStringLiteral("Program bol predčasne ukončený a bude zatvorený!");
const QString kClosingTitle = QStringLiteral("Minimum, maximum");
const QString kPause = QStringLiteral("PAUSE");
const QString kPlay = QStringLiteral("PLAY");
const char* const kCaptions[] = {"",     "NAPLŇ", "PAUSE", "Nájdi minimum", "Nájdi maximum",
                                 "STOP", "VLOŽ",  "ZMAŽ",  "HORE",          "DOLE"};

// What the user types: numbers of every form the rules allow, and texts that are no number.
struct Corpus {
  QStringList texts;
  QList<int> numbers;  // indices of texts that are numbers
  QList<int> others;

  Corpus() {
    texts = {"0",           "1",           "7",         "-3",          "42",
             "+5",          "463",         "  12",      " -8",         "000017",
             "2147483647",  "-2147483648", "$7FFFFFFF", "-$80000000",  "0x1F",
             "x1f",         "0XfF",        "$a",        "-2",          "99",
             "2147483648",  "-2147483649", "$80000000", "9 ",          "",
             "   ",         "abc",         "1e3",       "-",           "<b>x</b>",
             "<img src=x>", "&amp;",       "Nájdi",     "čšťžýáíéúôä", "Ωμέγα",
             "日本語",      "١٢",          "😀",         "12\u00A0"};
    texts << QString(4000, QLatin1Char('7'));  // digits, but far beyond 32 bits
    texts << "<b>" + QString(3000, QLatin1Char('x')) + "</b>";
    // Right-to-left and explicit direction: a mark before a digit, Hebrew, Arabic, mixed, an
    // override, an isolate left open and a closer without an opener.
    texts << QStringLiteral("\u200F5") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD")
          << QStringLiteral("\u0645\u0631\u062D\u0628\u0627")
          << QStringLiteral("abc \u05D0\u05D1 12") << QStringLiteral("\u202Eabc")
          << QStringLiteral("\u2067\u05D0 1") << QStringLiteral("\u2069\u05D0");
    // Longer than the error report's box can show.
    texts << QStringLiteral("abc12 ").repeated(1700) << QString(10000, QLatin1Char('1'))
          << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(800);
    for (int i = 0; i < texts.size(); ++i)
      (oracle::ParseInt(texts[i]) ? numbers : others) << i;
  }
};

QString Abbrev(const QString& s) {
  QString shown = s.size() > 40 ? s.left(30) + QStringLiteral("…(%1 characters)").arg(s.size()) : s;
  return '"' + shown + '"';
}

QString Abbrev(const QStringList& list) {
  QStringList shown;
  for (const QString& s : list)
    shown << Abbrev(s);
  return '[' + shown.join(QStringLiteral(", ")) + ']';
}

// ---------------------------------------------------------------------------------------------
// Actions

// Press asks for a press as a screen reader does; Animate and Queue ask for a click that comes
// from an animation or a zero timer. All three take effect later, and only if a user could still
// act then. Storm is many DOLE clicks in a row.
enum class Kind : std::uint8_t {
  Pass,
  Type,
  Click,
  Space,
  Press,
  Animate,
  Queue,
  Storm,
  Select,
  ListKey,
  Slider,
  Hover,
  Close
};

struct Action {
  Kind kind;
  int arg;
};

// Where an action is taken: at rest in the event loop, inside the wait after "DOLE", inside a
// walkthrough's wait, or inside the pause that holds a walkthrough.
enum class Where { Idle, ListWait, WalkWait, PauseWait };

QString WhereName(Where w) {
  switch (w) {
    case Where::Idle:
      return QStringLiteral("idle");
    case Where::ListWait:
      return QStringLiteral("in the wait after DOLE");
    case Where::WalkWait:
      return QStringLiteral("in a walkthrough's wait");
    case Where::PauseWait:
      return QStringLiteral("in the pause");
  }
  return {};
}

const Qt::Key kSliderKeys[] = {Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                               Qt::Key_PageDown};
const char* const kSliderKeyNames[] = {"Home", "Left", "Right", "PageUp", "PageDown"};

// `entries` is the length of the list when the action was taken.
QString Describe(const Action& a, const Corpus& corpus, int entries) {
  switch (a.kind) {
    case Kind::Pass:
      return QStringLiteral("let the wait pass");
    case Kind::Type:
      return QStringLiteral("type %1 into the edit field").arg(Abbrev(corpus.texts[a.arg]));
    case Kind::Space:
      return QStringLiteral("press Space on Button%1 (%2)")
          .arg(a.arg)
          .arg(QString::fromUtf8(kCaptions[a.arg]));
    case Kind::Click:
      return QStringLiteral("click Button%1 (%2)")
          .arg(a.arg)
          .arg(QString::fromUtf8(kCaptions[a.arg]));
    case Kind::Press:
      return QStringLiteral("press Button%1 (%2) through accessibility")
          .arg(a.arg)
          .arg(QString::fromUtf8(kCaptions[a.arg]));
    case Kind::Animate:
    case Kind::Queue:
      return QStringLiteral("%1 Button%2 (%3)")
          .arg(a.kind == Kind::Animate ? QStringLiteral("animate a click on")
                                       : QStringLiteral("queue a click on"))
          .arg(a.arg)
          .arg(QString::fromUtf8(kCaptions[a.arg]));
    case Kind::Storm:
      return QStringLiteral("click DOLE %1 times in a row").arg(a.arg);
    case Kind::Select:
      if (entries == 0)
        return QStringLiteral("click into the empty list (no entry to pick)");
      return QStringLiteral("click list entry %1 of %2").arg(a.arg % entries).arg(entries);
    case Kind::ListKey:
      return QStringLiteral("press %1 in the list (if an entry is selected)")
          .arg(a.arg == 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
    case Kind::Slider:
      return QStringLiteral("press %1 on the slider").arg(QLatin1String(kSliderKeyNames[a.arg]));
    case Kind::Hover:
      return QStringLiteral("move the mouse over the list panel (spot %1)").arg(a.arg);
    case Kind::Close:
      return QStringLiteral("close the window");
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The model: what the rules say the window shows.

enum class Phase { Idle, Running, Paused, Stopping, Closing };

struct Box {
  QString title;
  QString text;
  bool closing;
};

// Which steps of the walkthrough come next; each value names the wait the program is in.
enum class Pc { Begin, AtStart, PassBegin, AtRead, AtBest, AtCompare, AtMark, AtEnd };

struct Walk {
  bool active = false;
  bool minimum = true;
  int depth = 0;  // how deeply its waits are nested
  QStringList items;
  int n = 0;
  int i = 0;
  std::int32_t best = 0;
  std::int32_t value = 0;
  Pc pc = Pc::Begin;
  int waits = 0;  // reached so far: the steps step mode has recorded
};

struct Counts {
  int actions = 0, finished = 0, stopped = 0, failed = 0, pauses = 0, pausesHeld = 0, listWaits = 0;
  int later = 0, laterIgnored = 0, storms = 0, stormClicks = 0;
  int longestList = 0;
};

class Model {
 public:
  // The list panel and the edit field.
  QStringList entries;
  int sel = -1;
  QString edit = QStringLiteral("463");
  QString msg;
  int pos = 1500;
  bool unlocked = false;  // "NAPLŇ" has been clicked once

  // The walkthrough and what it shows.
  Phase phase = Phase::Idle;
  bool closedFromPause = false;
  bool held = false;  // the current pause has taken hold
  bool stopRequested = false;
  bool closed = false;
  Walk walk;
  int shown = -1;  // 0: the minimum listing, 1: the maximum listing
  bool red[2][6] = {};
  bool gridVisible = false;
  std::vector<std::array<QString, 3>> rows = {{}, {}};
  int fixedRows = 1;
  QString result;
  std::vector<Box> boxes;
  QString failure;  // set when the model itself finds the program's course impossible
  Counts counts;

  // Expected enabled states from the situation, after the state tables (with the mends: a failed
  // walkthrough returns to idle, closing releases a pause).
  bool AddButton() const { return phase == Phase::Idle; }
  bool Seek() const { return phase == Phase::Idle && unlocked; }
  bool PauseButton() const {
    return phase == Phase::Running || phase == Phase::Paused || phase == Phase::Closing;
  }
  QString PauseCaption() const { return phase == Phase::Paused ? kPlay : kPause; }
  bool StopButton() const {
    return phase == Phase::Running || phase == Phase::Stopping ||
           (phase == Phase::Closing && !closedFromPause);
  }
  bool Panel2() const { return phase == Phase::Idle; }
  bool Editing() const { return unlocked; }
  bool Timer() const { return phase == Phase::Paused; }
  bool ButtonEnabled(int k) const {
    switch (k) {
      case 1:
        return AddButton();
      case 2:
        return PauseButton();
      case 3:
      case 4:
        return Seek();
      case 5:
        return StopButton();
      default:
        return Editing();
    }
  }
  // Whether a click reaches the button's handler: the panel holds back the clicks of its buttons.
  bool Clickable(int k) const { return ButtonEnabled(k) && (k < 6 || Panel2()); }

  QString Caption(int k) const { return k == 2 ? PauseCaption() : QString::fromUtf8(kCaptions[k]); }

  // Named as the window names its listing lines.
  QString RedLines(const TForm1& window) const {
    QStringList names;
    for (int k = 0; k < 2; ++k) {
      const QList<TLabel*> listing = Listing(&window, k == 0);
      for (int line = 0; line < 6; ++line)
        if (red[k][line])
          names << listing[line]->objectName();
    }
    return names.join(',');
  }

  QStringList GridRows() const {
    QStringList out;
    for (const auto& r : rows)
      out << r[0] + '|' + r[1] + '|' + r[2];
    return out;
  }

  void Add() {
    entries << edit;
    unlocked = true;
  }
  void Insert() {
    msg.clear();
    if (sel == -1) {
      entries << edit;
    } else {
      entries.insert(sel, edit);
      ++sel;
    }
  }
  void Delete() {
    msg.clear();
    if (sel == -1) {
      msg = kNothingToDelete;
      return;
    }
    entries.removeAt(sel);
    sel = -1;
  }
  void Up() {
    msg.clear();
    if (sel == 0) {
      msg = kAtTop;
    } else if (sel == -1) {
      msg = kNothingToRaise;
    } else {
      entries.swapItemsAt(sel - 1, sel);
      --sel;
    }
  }
  // Whether the entry moved, which is when the program waits.
  bool Down() {
    msg.clear();
    if (sel == entries.size() - 1) {
      msg = kAtBottom;
      return false;
    }
    if (sel == -1) {
      msg = kNothingToLower;
      return false;
    }
    entries.swapItemsAt(sel, sel + 1);
    ++sel;
    return true;
  }
  void Hover(bool overEnabledButton) {
    if (!Panel2() || overEnabledButton)
      return;
    msg = Seek() ? QString() : kHint;
  }
  void ListKey(bool down) { sel = std::clamp(sel + (down ? 1 : -1), 0, int(entries.size()) - 1); }
  void SliderKey(int key) {
    switch (key) {
      case 0:
        pos = 0;
        break;
      case 1:
        pos = std::max(0, pos - 1);
        break;
      case 2:
        pos = std::min(3000, pos + 1);
        break;
      case 3:  // Page Up and Page Down go from one tick mark to the next
        pos = std::min(3000, pos + 250);
        break;
      default:
        pos = std::max(0, pos - 250);
    }
  }
  void PauseOrPlay() {
    phase = phase == Phase::Paused ? Phase::Running : Phase::Paused;
    counts.pauses += phase == Phase::Paused;
    held = false;
  }
  void Stop() {
    stopRequested = true;
    phase = Phase::Stopping;
  }
  void Close() {
    closed = true;
    // After STOP the walkthrough runs on to its stop test at once.
    if (phase == Phase::Stopping)
      pos = 0;
    if (phase != Phase::Running && phase != Phase::Paused)
      return;
    closedFromPause = phase == Phase::Paused;
    stopRequested = true;
    pos = 0;
    phase = Phase::Closing;
    held = false;
    boxes.push_back({kClosingTitle, kClosing, true});
  }

  void StartWalk(bool minimum, int depth) {
    walk = Walk();
    walk.active = true;
    walk.minimum = minimum;
    walk.depth = depth;
    walk.items = entries;
    counts.longestList = std::max(counts.longestList, int(entries.size()));
  }

  // Plays the walkthrough's steps up to its next wait (true) or to its end (false).
  bool Advance() {
    Walk& w = walk;
    const int k = w.minimum ? 0 : 1;
    bool* line = red[k];
    for (;;) {
      switch (w.pc) {
        case Pc::Begin: {
          stopRequested = false;
          phase = Phase::Running;
          shown = k;
          gridVisible = false;
          result.clear();
          line[5] = line[1] = false;
          rows = {{QStringLiteral("i-ta polozka"), w.minimum ? "min" : "max",
                   QStringLiteral("vymena A/N")}};
          fixedRows = 0;
          if (w.items.isEmpty())
            return Fail(QStringLiteral("List index out of bounds (0)"));
          const std::optional<std::int32_t> first = oracle::ParseInt(w.items[0]);
          if (!first)
            return Fail(oracle::ConversionError(w.items[0]));
          w.best = *first;
          line[0] = true;
          w.pc = Pc::AtStart;
          return true;
        }
        case Pc::AtStart:
          w.n = int(w.items.size()) - 1;
          w.i = 1;
          w.pc = Pc::PassBegin;
          break;
        case Pc::PassBegin:
          if (w.i > w.n) {
            line[0] = line[1] = line[3] = false;
            line[4] = true;
            w.pc = Pc::AtEnd;
            return true;
          }
          rows.push_back({w.items[w.i], QString(), QString()});
          fixedRows = 1;
          gridVisible = true;
          line[3] = line[0] = false;
          line[1] = true;
          if (stopRequested) {
            result = kStopped;
            ++counts.stopped;
            return End();
          }
          w.pc = Pc::AtRead;
          return true;
        case Pc::AtRead:
          rows.back()[1] = oracle::DecimalText(w.best);
          w.pc = Pc::AtBest;
          return true;
        case Pc::AtBest: {
          const std::optional<std::int32_t> v = oracle::ParseInt(w.items[w.i]);
          if (!v)
            return Fail(oracle::ConversionError(w.items[w.i]));
          w.value = *v;
          if (w.minimum ? w.value < w.best : w.value > w.best) {
            line[1] = false;
            line[2] = true;
            w.pc = Pc::AtCompare;
          } else {
            rows.back()[2] = QStringLiteral("N");
            w.pc = Pc::AtMark;
          }
          return true;
        }
        case Pc::AtCompare:
          w.best = w.value;
          line[2] = false;
          line[3] = true;
          rows.back()[2] = QStringLiteral("A");
          w.pc = Pc::AtMark;
          return true;
        case Pc::AtMark:
          ++w.i;
          w.pc = Pc::PassBegin;
          break;
        case Pc::AtEnd: {
          line[4] = false;
          line[5] = true;
          // The result from the standard library, over every value, apart from the steps above.
          std::vector<std::int32_t> values;
          for (const QString& item : w.items)
            values.push_back(*oracle::ParseInt(item));
          const std::int32_t found = w.minimum ? *std::min_element(values.begin(), values.end())
                                               : *std::max_element(values.begin(), values.end());
          if (found != w.best)
            failure = QStringLiteral("the model's own steps disagree with the standard library");
          result = (w.minimum ? QStringLiteral("Minimum je: ") : QStringLiteral("Maximum je: ")) +
                   oracle::DecimalText(found);
          ++counts.finished;
          return End();
        }
      }
    }
  }

 private:
  bool Fail(const QString& text) {
    boxes.push_back({QFileInfo(QCoreApplication::applicationFilePath()).fileName(), text, false});
    ++counts.failed;
    return End();
  }
  bool End() {
    phase = Phase::Idle;
    held = false;
    walk.active = false;
    return false;
  }
};

// ---------------------------------------------------------------------------------------------
// A session: one window, one user, from opening to closing.

enum class Goal { Idle, ListWait, Running, PausedEarly, PausedHeld, Stopping };
const char* const kGoalNames[] = {"idle",
                                  "in the wait after DOLE",
                                  "while running",
                                  "just after PAUSE",
                                  "while the pause holds",
                                  "after STOP"};

struct Failure {
  QString key;  // which check failed; a shorter run must fail the same one
  QString detail;
};

struct Played {
  Action action;
  Where where;
  int entries;
};

class Session {
 public:
  // A user who makes up actions from the seed.
  Session(std::uint64_t seed, int budget, const Corpus& corpus)
      : corpus_(corpus), seed_(seed), rng_(seed), budget_(budget), generate_(true) {}
  // A user who plays back a recorded run of actions.
  Session(std::uint64_t seed, std::vector<Action> script, const Corpus& corpus)
      : corpus_(corpus), seed_(seed), rng_(seed), script_(std::move(script)) {}

  void Run() {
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
    if (!failure && !Application->Terminated())
      Fail(QStringLiteral("event loop"), QStringLiteral("closing did not end the program"));
    watcher_.reset();
    form_.reset();
  }

  std::optional<Failure> failure;
  std::vector<Played> played;
  Counts counts() const { return model_.counts; }
  int pace() const { return int(seed_ % 21); }
  Goal goal() const { return Goal(seed_ % 6); }

 private:
  // ------------------------------------------------------------------ driving
  void Play() {
    while (!failure && !model_.closed)
      Act(Where::Idle);
  }

  void OnWait(int index) {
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
      if (!model_.held)
        ++model_.counts.pausesHeld;
      model_.held = true;
    } else if (model_.walk.active && form_->depth == model_.walk.depth) {
      where = Where::WalkWait;
      if (model_.phase == Phase::Paused && model_.held)
        return Fail("passed pause", QStringLiteral("the walkthrough went on while paused"));
      if (!model_.Advance())
        return Fail("extra wait", QStringLiteral("the walkthrough waits where the rules end it"));
      ++model_.walk.waits;
    } else if (!model_.walk.active && !listWaits_.empty() && listWaits_.back()) {
      where = Where::ListWait;
      listWaits_.back() = false;
      ++model_.counts.listWaits;
    } else {
      return Fail("stray wait",
                  QStringLiteral("a wait (%1 ms) that the rules do not explain").arg(ms));
    }
    if (ms != expectedMs)
      return Fail("wait length", QStringLiteral("%1: a wait of %2 ms, expected %3")
                                     .arg(WhereName(where))
                                     .arg(ms)
                                     .arg(expectedMs));
    Check(QStringLiteral("arriving %1").arg(WhereName(where)));
    Act(where);
  }

  void Act(Where where) {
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
    Perform(a);
    if (!failure)
      Check(QStringLiteral("%1, %2").arg(Describe(a, corpus_, entries), WhereName(where)));
  }

  // After a failure: end whatever runs as fast as possible, no longer as a user.
  void Drain() {
    form_->Timer1->Enabled = false;
    form_->StopRequested = true;
    form_->TrackBar1->Position = 0;
  }

  Action Next(Where where) {
    if (!generate_) {
      if (next_ < script_.size())
        return script_[next_++];
      // The recorded run is over: release a pause, let waits pass, close at rest.
      if (where == Where::PauseWait)
        return {Kind::Click, 2};
      return {where == Where::Idle ? Kind::Close : Kind::Pass, 0};
    }
    return model_.counts.actions < budget_ ? Generate(where) : Finale(where);
  }

  // ------------------------------------------------------------------ performing
  void Perform(const Action& a) {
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
          ClickButton(9, Kind::Click);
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
    }
  }

  TButton* Button(int k) const {
    TButton* const buttons[] = {nullptr,        form_->Button1, form_->Button2, form_->Button3,
                                form_->Button4, form_->Button5, form_->Button6, form_->Button7,
                                form_->Button8, form_->Button9};
    return buttons[k];
  }

  // Asks for a press that takes effect later, and handles events until it has: nothing else
  // happens in between, so what a user could do at the firing moment is what the model says now.
  void PressLater(TButton* b, Kind how) {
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

  // With the mouse, with the keyboard's Space as a user who tabbed to the button, or later.
  void ClickButton(int k, Kind how) {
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
      case 1:
        model_.Add();
        break;
      case 2:
        model_.PauseOrPlay();
        break;
      case 3:
      case 4:
        model_.StartWalk(k == 3, form_->depth + 1);
        press();
        if (!failure && model_.walk.active && model_.Advance())
          Fail("missed wait", QStringLiteral("the walkthrough returned where the rules wait"));
        return;
      case 5:
        model_.Stop();
        break;
      case 6:
        model_.Insert();
        break;
      case 7:
        model_.Delete();
        break;
      case 8:
        model_.Up();
        break;
      case 9:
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

  void TypeInto(QLineEdit* edit, const QString& text) {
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

  // Spot 0 is the panel's own face; spots 1 to 4 lie over "VLOŽ", "ZMAŽ", "HORE" and "DOLE".
  void Hover(int arg) {
    const int spot = arg % 5;
    const int jitter = arg / 5;
    QWidget* target = form_->Panel2;
    QPoint p(4 + jitter % 14, 36 + jitter % 50);  // left of the buttons, under the message line
    bool overEnabledButton = false;
    if (spot > 0) {
      target = Button(5 + spot);
      p = QPoint(3 + jitter % 69, 3 + jitter % 19);
      overEnabledButton = model_.ButtonEnabled(5 + spot);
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

  // ------------------------------------------------------------------ making up actions
  std::uint64_t Roll(std::uint64_t n) { return rng_() % n; }
  bool Chance(int percent) { return Roll(100) < std::uint64_t(percent); }

  Action TypeSomething() {
    const QList<int>& pool = Chance(85) ? corpus_.numbers : corpus_.others;
    return {Kind::Type, pool[int(Roll(std::uint64_t(pool.size())))]};
  }
  // Half of the time the user goes for an entry that is no number, as if to mend the list.
  Action SelectSomething() {
    QList<int> bad;
    for (int i = 0; i < model_.entries.size(); ++i)
      if (!oracle::ParseInt(model_.entries[i]))
        bad << i;
    if (!bad.isEmpty() && Chance(50))
      return {Kind::Select, bad[int(Roll(std::uint64_t(bad.size())))]};
    return {Kind::Select, int(Roll(1000))};
  }
  // A pause early in a walkthrough leaves it time to take hold; once paused the user mostly waits.
  int PauseWeight() const {
    if (model_.phase == Phase::Paused)
      return 1;
    return model_.walk.active && model_.walk.i <= 1 ? 10 : 3;
  }
  // Paused before the pause has taken hold, the user often slows the pace down, which gives the
  // pause's first tick the time to come while the walkthrough still runs.
  int SlowDownWeight() const {
    return model_.phase == Phase::Paused && !model_.held && model_.pos < 24 ? 6 : 0;
  }
  Action SliderSomething() {
    // Keep the pace short: from 16 on only keys that speed up. Page Up, a whole tick mark at
    // once, is left out: it would slow the walkthroughs that follow tenfold.
    static const int kDown[] = {0, 1, 4};
    static const int kAny[] = {0, 1, 2, 4};
    return {Kind::Slider, model_.pos >= 16 ? kDown[Roll(3)] : kAny[Roll(4)]};
  }
  Action AnyOf(std::initializer_list<std::pair<int, Action>> weighted) {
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

  Action Generate(Where where) {
    if (storming_)
      return {Kind::Pass, 0};
    const Action type = TypeSomething();
    const Action slider = SliderSomething();
    const Action select = SelectSomething();
    const Action listKey = {Kind::ListKey, int(Roll(2))};
    const Action hover = {Kind::Hover, int(Roll(5000))};
    // One press in five comes from the keyboard.
    const auto click = [this](int k) { return Action{Chance(20) ? Kind::Space : Kind::Click, k}; };
    const Action anyButton = click(1 + int(Roll(9)));
    // A press that comes later, on any button; not while paused, as the pause timer's ticks would
    // come while the user waits for it.
    const Kind laterKinds[] = {Kind::Press, Kind::Animate, Kind::Queue};
    const Action later = {laterKinds[Roll(3)], 1 + int(Roll(9))};
    const int laterWeight = model_.phase == Phase::Paused ? 0 : 3;
    switch (where) {
      case Where::Idle:
      case Where::ListWait: {
        const bool nested = where == Where::ListWait;
        const bool full = model_.entries.size() >= 12;
        const bool badSelected = model_.sel >= 0 && !oracle::ParseInt(model_.entries[model_.sel]);
        const int lower = form_->depth < 3 ? 5 : 0;
        return AnyOf({{14, type},
                      {full ? 2 : 12, click(1)},
                      {4, click(6)},
                      {badSelected ? 30
                       : full      ? 10
                                   : 5,
                       click(7)},
                      {5, click(8)},
                      {lower, click(9)},
                      {nested ? 1 : 3, click(3)},
                      {nested ? 1 : 3, click(4)},
                      {1, click(2)},
                      {1, click(5)},
                      {12, select},
                      {model_.sel >= 0 ? 4 : 0, listKey},
                      {5, slider},
                      {4, hover},
                      {laterWeight, later},
                      {nested && model_.sel >= 0 ? 15 : 0, {Kind::Storm, 20 + int(Roll(200))}},
                      {nested ? 20 : 0, {Kind::Pass, 0}}});
      }
      case Where::WalkWait:
        return AnyOf({{50, {Kind::Pass, 0}},
                      {PauseWeight(), click(2)},
                      {2, click(5)},
                      {5, type},
                      {6, select},
                      {model_.sel >= 0 ? 2 : 0, listKey},
                      {5, slider},
                      {3, hover},
                      {8, anyButton},
                      {laterWeight, later},
                      {SlowDownWeight(), {Kind::Slider, 2}}});
      case Where::PauseWait:
        return AnyOf({{45, click(2)},
                      {15, {Kind::Pass, 0}},
                      {5, type},
                      {5, select},
                      {5, slider},
                      {3, hover},
                      {3, click(5)},
                      {5, anyButton}});
    }
    return {Kind::Pass, 0};
  }

  // After the budget: head for closing the window in the situation the seed picks.
  Action Finale(Where where) {
    if (++finaleSteps_ > 400)
      return {Kind::Close, 0};
    const Goal g = goal();
    const Phase phase = model_.phase;
    if (where == Where::PauseWait)
      return {g == Goal::PausedHeld ? Kind::Close : Kind::Click, 2};
    if (where == Where::ListWait)
      return {g == Goal::ListWait ? Kind::Close : Kind::Pass, 0};
    if (where == Where::WalkWait) {
      if (phase == Phase::Stopping)
        return {g == Goal::Stopping ? Kind::Close : Kind::Pass, 0};
      if (phase == Phase::Paused) {
        if (g == Goal::PausedEarly)
          return {Kind::Close, 0};
        return g == Goal::PausedHeld ? Action{Kind::Pass, 0} : Action{Kind::Click, 2};
      }
      switch (g) {
        case Goal::Running:
          return {Kind::Close, 0};
        case Goal::PausedEarly:
        case Goal::PausedHeld:
          return {Kind::Click, 2};
        case Goal::Stopping:
          // Only a STOP after the stop test of a pass leaves a wait before the next one.
          return model_.walk.pc == Pc::AtRead ? Action{Kind::Click, 5} : Action{Kind::Pass, 0};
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
          return {Kind::Click, 1};
        if (model_.sel < 0 || model_.sel >= count - 1)
          return {Kind::Select, 0};
        return {Kind::Click, 9};
      default:
        break;
    }
    const int wanted = g == Goal::PausedHeld ? 8 : 3;
    if (g == Goal::PausedHeld && model_.pos < 20)
      return {Kind::Slider, 2};  // long enough waits for the pause's first tick
    if (!oracle::ParseInt(model_.edit))
      return {Kind::Type, corpus_.numbers[int(Roll(std::uint64_t(corpus_.numbers.size())))]};
    if (count < wanted)
      return {Kind::Click, 1};
    if (!oracle::ParseInt(model_.entries[0]))
      return model_.sel != 0 ? Action{Kind::Select, 0} : Action{Kind::Click, 6};
    return {Kind::Click, Chance(50) ? 3 : 4};
  }

  // ------------------------------------------------------------------ checking
  void Fail(const QString& key, const QString& detail) {
    if (failure)
      return;
    failure = Failure{key, detail};
    Drain();
  }

  template <class T>
  void Expect(const QString& what, const T& actual, const T& expected, const QString& context) {
    if (failure || actual == expected)
      return;
    Fail(what, QStringLiteral("after \"%1\": %2 is %3, expected %4")
                   .arg(context, what, Show(actual), Show(expected)));
  }
  static QString Show(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
  static QString Show(int i) { return QString::number(i); }
  static QString Show(const QString& s) { return Abbrev(s); }
  static QString Show(const QStringList& l) { return Abbrev(l); }

  void Check(const QString& context) {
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
    // The step buttons, which this user does not press: enabled only while paused, the one back
    // only once there is a step to go back to.
    const bool paused = model_.phase == Phase::Paused && model_.walk.active;
    Expect(QStringLiteral("Button10 enabled"), bool(f.Button10->Enabled),
           paused && model_.walk.waits >= 1, context);
    Expect(QStringLiteral("Button11 enabled"), bool(f.Button11->Enabled),
           paused && model_.walk.waits >= 2, context);
    Expect(QStringLiteral("Panel2 enabled"), bool(f.Panel2->Enabled), model_.Panel2(), context);
    Expect(QStringLiteral("Timer1 enabled"), bool(f.Timer1->Enabled), model_.Timer(), context);
    Expect(QStringLiteral("the result line"), f.Label3->Caption.get(), model_.result, context);
    Expect(QStringLiteral("the red lines"), f.RedLines(), model_.RedLines(f), context);
    Expect(QStringLiteral("Panel5 visible"), bool(f.Panel5->Visible), model_.shown == 0, context);
    Expect(QStringLiteral("Panel4 visible"), bool(f.Panel4->Visible), model_.shown == 1, context);
    Expect(QStringLiteral("StringGrid1 visible"), bool(f.StringGrid1->Visible), model_.gridVisible,
           context);
    Expect(QStringLiteral("the trace table"), GridRows(form_.get()), model_.GridRows(), context);
    Expect(QStringLiteral("FixedRows"), int(f.StringGrid1->FixedRows), model_.fixedRows, context);
    Expect(QStringLiteral("the window visible"), f.isVisible(), true, context);
    CheckBoxes(context);
  }

  void CheckBoxes(const QString& context) {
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
        Expect(which + "button", QString(seen[i].buttons.value(0)).remove('&'),
               QStringLiteral("OK"), context);
        Expect(which + "icon", int(seen[i].icon), int(QMessageBox::NoIcon), context);
      } else {
        Expect(which + "text format", int(seen[i].format), int(Qt::PlainText), context);
      }
    }
  }

  const Corpus& corpus_;
  std::uint64_t seed_;
  std::mt19937_64 rng_;
  int budget_ = 0;
  bool generate_ = false;
  bool storming_ = false;  // a storm of DOLE clicks is under way
  std::vector<Action> script_;
  size_t next_ = 0;
  int finaleSteps_ = 0;
  Model model_;
  std::vector<bool> listWaits_;  // one per "DOLE" under way: true until its wait has begun
  std::unique_ptr<WatchedForm> form_;
  std::unique_ptr<ModalWatcher> watcher_;
  static inline QPoint lastPointer_;
};

// ---------------------------------------------------------------------------------------------
// Finding a short run that still fails: delta debugging over the recorded actions.

std::vector<Action> Shrink(std::uint64_t seed, std::vector<Action> actions, const QString& key,
                           const Corpus& corpus, int* replays) {
  // Two minutes in all, however many seeds fail, so that the report comes before any time limit.
  static const QDeadlineTimer deadline(120000);
  const auto fails = [&](const std::vector<Action>& candidate) {
    ++*replays;
    Session s(seed, candidate, corpus);
    s.Run();
    return s.failure && s.failure->key == key;
  };
  const auto exhausted = [&] { return *replays >= 300 || deadline.hasExpired(); };
  size_t parts = 2;
  while (actions.size() >= 2 && !exhausted()) {
    const size_t chunk = (actions.size() + parts - 1) / parts;
    bool reduced = false;
    for (size_t start = 0; start < actions.size() && !exhausted(); start += chunk) {
      std::vector<Action> rest(actions.begin(), actions.begin() + long(start));
      rest.insert(rest.end(), actions.begin() + long(std::min(start + chunk, actions.size())),
                  actions.end());
      if (fails(rest)) {
        actions = std::move(rest);
        parts = std::max<size_t>(parts - 1, 2);
        reduced = true;
        break;
      }
    }
    if (!reduced) {
      if (parts >= actions.size())
        break;
      parts = std::min(parts * 2, actions.size());
    }
  }
  return actions;
}

QList<std::uint64_t> Seeds() {
  const QString seedList = qEnvironmentVariable("MINMAX_SEEDS", QStringLiteral("1-6"));
  QList<std::uint64_t> seeds;
  for (const QString& part : seedList.split(',', Qt::SkipEmptyParts)) {
    const QStringList range = part.split('-');
    const std::uint64_t from = range[0].trimmed().toULongLong();
    const std::uint64_t to = range.size() > 1 ? range[1].trimmed().toULongLong() : from;
    for (std::uint64_t s = from; s <= to; ++s)
      seeds << s;
  }
  return seeds;
}

int ActionsPerSeed() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("MINMAX_ACTIONS", &ok);
  return ok && n > 0 ? n : 2000;
}

}  // namespace

// The offscreen platform says this of every message box; thousands of them would bury the report.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.contains(QLatin1String("propagateSizeHints")))
    previousHandler(type, context, message);
}

class RandomUser : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(QuietHandler); }
  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

  void randomUser_data() {
    QTest::addColumn<quint64>("seed");
    for (std::uint64_t seed : Seeds())
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << quint64(seed);
  }
  void randomUser() {
    QFETCH(quint64, seed);
    const Corpus corpus;
    Session session(seed, ActionsPerSeed(), corpus);
    session.Run();
    const Counts c = session.counts();
    qInfo(
        "seed %llu: %d actions at pace %d, closing %s; %d walkthroughs finished, %d stopped, "
        "%d failed; %d pauses, %d of them held; %d waits after DOLE; at most %d entries; %d later "
        "presses, %d of them when no user could act; %d DOLE storms of %d clicks",
        seed, c.actions, session.pace(), kGoalNames[int(session.goal())], c.finished, c.stopped,
        c.failed, c.pauses, c.pausesHeld, c.listWaits, c.longestList, c.later, c.laterIgnored,
        c.storms, c.stormClicks);
    if (!session.failure)
      return;

    std::vector<Action> actions;
    for (const Played& p : session.played)
      actions.push_back(p.action);
    int replays = 0;
    const std::vector<Action> shortest =
        Shrink(seed, actions, session.failure->key, corpus, &replays);
    Session again(seed, shortest, corpus);
    again.Run();
    QStringList lines;
    lines << QStringLiteral("seed %1 failed after %2 actions: %3")
                 .arg(seed)
                 .arg(actions.size())
                 .arg(session.failure->detail);
    lines << QStringLiteral(
                 "Shortest run found (%1 actions, %2 replays), from a fresh window at "
                 "pace %3:")
                 .arg(shortest.size())
                 .arg(replays)
                 .arg(session.pace());
    for (size_t i = 0; i < again.played.size(); ++i)
      lines << QStringLiteral("  %1. %2, %3")
                   .arg(i + 1)
                   .arg(Describe(again.played[i].action, corpus, again.played[i].entries),
                        WhereName(again.played[i].where));
    lines << (again.failure ? QStringLiteral("It fails with: ") + again.failure->detail
                            : QStringLiteral("(this replay did not fail: the fault depends on "
                                             "timing; run the seed again)"));
    lines << QStringLiteral("Again: MINMAX_SEEDS=%1 MINMAX_ACTIONS=%2 tst_randomuser randomUser")
                 .arg(seed)
                 .arg(ActionsPerSeed());
    QFAIL(qPrintable(lines.join('\n')));
  }

  // Text that looks like markup is shown as typed wherever entries show: in the list, in the
  // trace table and in the error report; the result line never shows an entry.
  void userTextIsShownLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << "<b>x</b>";
    QTest::newRow("image") << "<img src=x>";
    QTest::newRow("entity") << "&lt;i&gt;&amp;";
    QTest::newRow("letters of other scripts") << QString::fromUtf8("<i>čšť</i> Ωμέγα 日本語 😀");
    QTest::newRow("table") << "<table><tr><td>1</td></tr></table>";
    QTest::newRow("long") << "<h1>" + QString(2000, QLatin1Char('y')) + "</h1>";
  }
  void userTextIsShownLiterally() {
    QFETCH(QString, text);
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"1", text});
    ModalWatcher watcher;
    Click(form->Button3);

    QCOMPARE(form->ListBox1->item(1)->text(), text);
    const QModelIndex listItem = form->ListBox1->model()->index(1, 0);
    QCOMPARE(form->ListBox1->model()->data(listItem).toString(), text);
    // Drawn as plain text, the entry is as wide as all of its characters.
    const int literalWidth = form->ListBox1->fontMetrics().horizontalAdvance(text);
    QVERIFY(form->ListBox1->sizeHintForIndex(listItem).width() >= literalWidth);

    QCOMPARE(QString(form->StringGrid1->Cells[0][1]), text);
    const QModelIndex cell = form->StringGrid1->model()->index(0, 0);
    QCOMPARE(form->StringGrid1->model()->data(cell).toString(), text);
    QVERIFY(form->StringGrid1->sizeHintForIndex(cell).width() >=
            form->StringGrid1->fontMetrics().horizontalAdvance(text));

    QCOMPARE(int(watcher.boxes.size()), 1);
    QCOMPARE(watcher.boxes[0].Message(), oracle::ConversionError(text));
    QCOMPARE(watcher.boxes[0].format, Qt::PlainText);
    QCOMPARE(form->Label3->Caption.get(), QString());
    // No label of the window reads its text as markup, whatever it is given.
    for (const QLabel* label : form->findChildren<QLabel*>())
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
  }
};

MINMAX_TEST_MAIN(RandomUser)
#include "tst_randomuser.moc"
