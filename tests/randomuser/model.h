#pragma once

// The model: what the window's state table (docs/DESIGN.md) and the walkthrough's listing say the
// window shows, worked out without the window.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "actions.h"
#include "support.h"

namespace randomuser {

// The window's phases, as the window's state table (docs/DESIGN.md) names them.
enum class Phase { Idle, Running, Paused, Stopping, Closing };

struct Box {
  QString title;
  QString text;
  bool closing;
};

// Which steps of the walkthrough come next; each value names the wait the program is in.
// AtQuestion is no wait of the walkthrough's steps but the question that follows the best value's.
enum class WaitAt {
  Begin,
  AtStart,
  PassBegin,
  AtRead,
  AtBest,
  AtQuestion,
  AtCompare,
  AtMark,
  AtEnd
};

// A trace row: its three cells and the mark of a wrong answer ("tvoj tip: A"), empty if none.
using Row = std::array<QString, 4>;

struct Walk {
  bool active = false;
  bool minimum = true;
  int depth = 0;  // how deeply its waits are nested
  QStringList items;
  int n = 0;
  int i = 0;
  std::int32_t best = 0;
  std::int32_t value = 0;
  WaitAt waitAt = WaitAt::Begin;
  int waits = 0;  // reached so far: the steps step mode has recorded
  // The question of this pass, once answered: what the live step shows from then on.
  bool answered = false;
  QString verdict;
  QString tip;
};

struct Counts {
  int actions = 0, finished = 0, stopped = 0, failed = 0, pauses = 0, pausesHeld = 0, listWaits = 0;
  int stepKeys = 0, stepsGranted = 0, replayed = 0;
  int later = 0, laterIgnored = 0, storms = 0, stormClicks = 0;
  int longestList = 0;
  int questions = 0, answered = 0, wrong = 0, withdrawn = 0, answeredPaused = 0;
};

// What a walkthrough's wait shows, as step mode records it and shows it again.
struct Shown {
  std::array<bool, 6> red;  // the walkthrough's own listing
  std::vector<Row> rows;
  int fixedRows;
  bool gridVisible;
  QString result;
  QString note;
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
  std::vector<Row> rows = {{}, {}};
  int fixedRows = 1;
  QString result;
  // Predicting: the check box, a question open, Label37 and the score so far.
  bool predict = false;
  bool asking = false;
  QString note;
  int asked = 0;
  int right = 0;
  std::vector<Box> boxes;
  // Step mode: every wait of the walkthrough recorded, the one shown, a step F8 granted at the
  // live one and not yet taken, and whether the walkthrough holds itself (after a step granted,
  // or over an earlier step) rather than inside a tick of the pause.
  std::vector<Shown> recorded;
  int at = -1;
  bool granted = false;
  bool selfHold = false;
  QString failure;  // set when the model itself finds the program's course impossible
  Counts counts;

  // Expected enabled states from the situation, after the window's state table (docs/DESIGN.md),
  // with its mends: a failed walkthrough returns to idle, closing releases a pause.
  bool AddButton() const { return phase == Phase::Idle; }
  bool Seek() const { return phase == Phase::Idle && unlocked; }
  bool PauseButton() const {
    return phase == Phase::Running || phase == Phase::Paused || phase == Phase::Closing;
  }
  QString PauseCaption() const { return phase == Phase::Paused ? texts::kPlay : texts::kPause; }
  bool StopButton() const {
    return phase == Phase::Running || phase == Phase::Stopping ||
           (phase == Phase::Closing && !closedFromPause);
  }
  bool Panel2() const { return phase == Phase::Idle; }
  bool Editing() const { return unlocked; }
  bool Timer() const { return phase == Phase::Paused; }
  bool CheckBox() const { return phase == Phase::Idle; }
  bool ButtonEnabled(int k) const {
    switch (k) {
      case btn::Add:
        return AddButton();
      case btn::Pause:
        return PauseButton();
      case btn::Minimum:
      case btn::Maximum:
        return Seek();
      case btn::Stop:
        return StopButton();
      case btn::Yes:
      case btn::No:
        return asking;
      case btn::Where:
        return true;
      default:  // the list panel's
        return Editing();
    }
  }
  // Whether a click reaches the button's handler: the panel holds back the clicks of its buttons.
  bool Clickable(int k) const {
    return ButtonEnabled(k) && (k < btn::Insert || k > btn::Down || Panel2());
  }

  QString Caption(int k) const {
    return k == btn::Pause ? PauseCaption() : QString::fromUtf8(kCaptions[k]);
  }

  // Named as the window names its listing lines.
  QString RedLines(const TForm1& window) const;
  QStringList GridRows() const;
  QStringList Tips() const;  // the marks of the rows below the header

  // What the user's actions do.
  void Add();
  void Insert();
  void Delete();
  void Up();
  bool Down();  // whether the entry moved, which is when the program waits
  void Hover(bool overEnabledButton);
  void ListKey(bool down);
  void SliderKey(int key);
  void PauseOrPlay();
  void Stop();
  void Close();
  // F8 and Shift+F8 taken one after another, as the window's key handler takes them.
  void StepKeys(const QString& keys);
  bool AtLive() const { return at + 1 == int(recorded.size()); }
  void ShowRecorded(int index);
  void ShowLive() {
    if (!AtLive())
      ShowRecorded(int(recorded.size()) - 1);
  }
  void Record();

  // Predicting.
  void CheckBoxClick() {
    if (CheckBox())
      predict = !predict;
  }
  // The walkthrough is past its best value's wait and asks now.
  bool QuestionDue() const;
  void OpenQuestion();
  // Whether the entry asked about replaces the best value: the answer "Áno" is right.
  bool Replaces() const;
  void Answer(bool yes);
  // STOP or a close while asking: the pass goes on unanswered.
  void Withdraw();

  void StartWalk(bool minimum, int depth);
  // Plays the walkthrough's steps up to its next wait (true) or to its end (false).
  bool Advance();

 private:
  bool Fail(const QString& text);
  bool End();
};

}  // namespace randomuser
