/*
 * Predicts what the window must show after a user action, in plain fields that the session
 * compares with the real window. A walkthrough is a state machine: StartWalk sets it up, the
 * session calls Advance to play each stretch up to the next wait or the end, and Record keeps a
 * snapshot that ShowRecorded can bring back. Advance writes to the fields on show, so the live
 * step has to be showing when it is called. Questions come between two Advance calls, through
 * OpenQuestion and then Answer or Withdraw.
 */
#include "model.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "IntegerOracle.h"

namespace randomuser {

// Both listings are read, because a finished walkthrough leaves its last line red and a later one
// over the other listing does not clear it.
QString Model::RedLines(const TForm1& window) const {
  QStringList names;
  for (int k = 0; k < 2; ++k) {
    const QList<TLabel*> listing = Listing(&window, k == 0);
    for (int line = 0; line < 6; ++line)
      if (red[k][line])
        names << listing[line]->objectName();
  }
  return names.join(',');
}

QStringList Model::Tips() const {
  QStringList out;
  for (size_t r = 1; r < rows.size(); ++r)
    out << rows[r][3];
  return out;
}

QStringList Model::GridRows() const {
  QStringList out;
  for (const auto& r : rows)
    out << r[0] + '|' + r[1] + '|' + r[2];
  return out;
}

void Model::Add() {
  entries << edit;
  unlocked = true;
}

void Model::Insert() {
  msg.clear();
  if (sel == -1) {
    entries << edit;
  } else {
    entries.insert(sel, edit);
    // Keeps the same entry selected: with a, b and b selected, inserting x gives a, x, b and sel
    // goes from 1 to 2.
    ++sel;
  }
}

void Model::Delete() {
  msg.clear();
  if (sel == -1) {
    msg = texts::kNothingToDelete;
    return;
  }
  entries.removeAt(sel);
  sel = -1;
}

void Model::Up() {
  msg.clear();
  if (sel == 0) {
    msg = texts::kAtTop;
  } else if (sel == -1) {
    msg = texts::kNothingToMoveUp;
  } else {
    entries.swapItemsAt(sel - 1, sel);
    --sel;
  }
}

bool Model::Down() {
  msg.clear();
  // Tested before the case of no selection, and the order shows on an empty list: sel and size - 1
  // are both -1, so the message is kAtBottom.
  if (sel == entries.size() - 1) {
    msg = texts::kAtBottom;
    return false;
  }
  if (sel == -1) {
    msg = texts::kNothingToMoveDown;
    return false;
  }
  entries.swapItemsAt(sel, sel + 1);
  ++sel;
  return true;
}

void Model::Hover(bool overEnabledButton) {
  if (!Panel2() || overEnabledButton)
    return;
  msg = Seek() ? QString() : texts::kHint;
}

void Model::ListKey(bool down) {
  // Needs a selected entry: on an empty list the upper bound would be -1, below the lower one,
  // which std::clamp does not allow. Session::Perform returns early when sel is negative.
  sel = std::clamp(sel + (down ? 1 : -1), 0, int(entries.size()) - 1);
}

void Model::SliderKey(int key) {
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

void Model::PauseOrPlay() {
  phase = phase == Phase::Paused ? Phase::Running : Phase::Paused;
  counts.pauses += phase == Phase::Paused;
  // A step F8 granted belongs to the pause that PLAY ends.
  if (phase == Phase::Running)
    granted = false;
  held = false;
  selfHold = false;
}

void Model::StepKeys(const QString& keys) {
  ++counts.stepKeys;
  for (const QChar k : keys) {
    // Worked out anew for each key, since an earlier one may have paused: "++" while running at
    // the live step pauses and then grants a step.
    const bool paused = phase == Phase::Paused && walk.active && !recorded.empty();
    if (k == '+') {
      if (phase == Phase::Running)
        PauseOrPlay();  // F8 while running pauses, as PAUSE does
      else if (paused && !AtLive())
        ShowRecorded(at + 1);
      else if (paused)
        granted = true;
    } else if (paused && at > 0) {
      ShowRecorded(at - 1);  // and a step granted is withdrawn
    }
  }
  // Keys that leave a step granted at a question end the tick's hold there: the question's wait
  // goes on unheld, and a tick holds it again only once the step granted is withdrawn.
  if (asking && granted)
    held = false;
}

void Model::ShowRecorded(int index) {
  const Shown& s = recorded[size_t(index)];
  bool* line = red[walk.minimum ? 0 : 1];
  std::copy(s.red.begin(), s.red.end(), line);
  rows = s.rows;
  fixedRows = s.fixedRows;
  gridVisible = s.gridVisible;
  result = s.result;
  note = s.note;
  // Set before the test below, because AtLive reads it.
  at = index;
  granted = false;
  // The live step of a question answered shows its verdict and its mark, as it did at the answer.
  if (AtLive() && walk.waitAt == WaitAt::AtQuestion && walk.answered) {
    // OpenQuestion recorded this step before the answer was known, so the snapshot lacks both.
    note = walk.verdict;
    rows.back()[3] = walk.tip;
  }
}

void Model::Record() {
  const bool* line = red[walk.minimum ? 0 : 1];
  Shown s{{}, rows, fixedRows, gridVisible, result, note};
  std::copy(line, line + 6, s.red.begin());
  recorded.push_back(std::move(s));
  at = int(recorded.size()) - 1;
}

namespace {

QString Than(bool minimum) {
  return minimum ? QStringLiteral(" menšie ako ") : QStringLiteral(" väčšie ako ");
}

}  // namespace

bool Model::QuestionDue() const {
  // An entry that is no number is not asked about; Advance ends the walkthrough there with a
  // message box.
  return walk.active && walk.waitAt == WaitAt::AtBest && predict && !stopRequested &&
         oracle::ParseInt(walk.items[walk.i]).has_value();
}

void Model::OpenQuestion() {
  Walk& w = walk;
  // Relies on QuestionDue having been true, which means the entry parses. Setting value now lets
  // Replaces judge the answer before Advance reaches the comparison.
  w.value = *oracle::ParseInt(w.items[w.i]);
  w.answered = false;
  w.verdict.clear();
  w.tip.clear();
  w.waitAt = WaitAt::AtQuestion;
  asking = true;
  // The question's wait begins unheld, even where a step F8 granted led to it: only a tick of the
  // pause can hold the walkthrough there.
  selfHold = false;
  held = false;
  note = "Je " + w.items[w.i] + Than(w.minimum) + oracle::DecimalText(w.best) + '?';
  ++counts.questions;
  Record();
  ++w.waits;
}

bool Model::Replaces() const {
  // Strict, as in Advance: an entry equal to the best value does not replace it, so "Nie" is
  // right.
  return walk.minimum ? walk.value < walk.best : walk.value > walk.best;
}

void Model::Answer(bool yes) {
  if (!asking)
    return;
  Walk& w = walk;
  asking = false;
  const bool replaces = Replaces();
  const bool isRight = yes == replaces;
  ++asked;
  right += isRight;
  ++counts.answered;
  counts.wrong += !isRight;
  counts.answeredPaused += phase == Phase::Paused;
  // The verdict states the fact whichever way the user answered: for a minimum with value 3 and
  // best 7, "Nie" gives "Nesprávne: 3 je menšie ako 7." and the tip "tvoj tip: N".
  w.verdict = (isRight ? QStringLiteral("Správne: ") : QStringLiteral("Nesprávne: ")) +
              oracle::DecimalText(w.value) + (replaces ? " je" : " nie je") + Than(w.minimum) +
              oracle::DecimalText(w.best) + '.';
  w.tip = isRight ? QString() : QStringLiteral("tvoj tip: ") + (yes ? 'A' : 'N');
  w.answered = true;
  // Answered over an earlier step: the live one comes back with the verdict.
  ShowLive();
  // ShowLive does nothing when the live step is already showing, so the verdict and the mark are
  // written here as well.
  note = w.verdict;
  rows.back()[3] = w.tip;
}

void Model::Withdraw() {
  if (!asking)
    return;
  asking = false;
  ++counts.withdrawn;
  ShowLive();
  // Must follow ShowLive, which can bring the question's text back from the snapshot.
  note.clear();
}

void Model::Stop() {
  Withdraw();
  stopRequested = true;
  phase = Phase::Stopping;
}

void Model::Close() {
  closed = true;
  selfHold = false;
  // After STOP the walkthrough runs on to its stop test at once.
  if (phase == Phase::Stopping)
    pos = 0;
  if (phase != Phase::Running && phase != Phase::Paused)
    return;
  Withdraw();
  closedFromPause = phase == Phase::Paused;
  stopRequested = true;
  pos = 0;
  phase = Phase::Closing;
  held = false;
  granted = false;  // it goes with the pause, as at PLAY
  boxes.push_back({texts::kClosingTitle, texts::kClosing, true});
}

// Leaves the phase and the visible fields alone; the Begin step of Advance sets them.
void Model::StartWalk(bool minimum, int depth) {
  walk = Walk();
  walk.active = true;
  walk.minimum = minimum;
  walk.depth = depth;
  walk.items = entries;
  recorded.clear();
  at = -1;
  granted = false;
  selfHold = false;
  counts.longestList = std::max(counts.longestList, int(entries.size()));
}

// waitAt names the wait just left. A case that returns true has reached a new wait, while a break
// goes straight on to the next case. For the minimum of 7, 3 without questions, the waits are
// AtStart, AtRead, AtBest, AtCompare (3 < 7), AtMark and AtEnd; the seventh call sets "Minimum je:
// 3" and returns false.
bool Model::Advance() {
  Walk& w = walk;
  const int k = w.minimum ? 0 : 1;
  bool* line = red[k];
  for (;;) {
    switch (w.waitAt) {
      case WaitAt::Begin: {
        stopRequested = false;
        phase = Phase::Running;
        shown = k;
        gridVisible = false;
        result.clear();
        note.clear();
        asking = false;
        asked = right = 0;
        // The only lines an earlier walkthrough can leave red here: 1 after a stop or a failure, 5
        // after a result.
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
        w.waitAt = WaitAt::AtStart;
        return true;
      }
      case WaitAt::AtStart:
        w.n = int(w.items.size()) - 1;
        w.i = 1;
        w.waitAt = WaitAt::PassBegin;
        break;
      case WaitAt::PassBegin:
        // With one entry n is 0 and i starts at 1, so this holds at once. Tested before the stop
        // request, it lets a STOP in the last pass still end with a result.
        if (w.i > w.n) {
          line[0] = line[1] = line[3] = false;
          line[4] = true;
          w.waitAt = WaitAt::AtEnd;
          return true;
        }
        rows.push_back({w.items[w.i], QString(), QString(), QString()});
        fixedRows = 1;
        gridVisible = true;
        line[3] = line[0] = false;
        line[1] = true;
        if (stopRequested) {
          result = texts::kStopped;
          note.clear();
          ++counts.stopped;
          return End();
        }
        w.waitAt = WaitAt::AtRead;
        return true;
      case WaitAt::AtRead:
        rows.back()[1] = oracle::DecimalText(w.best);
        w.waitAt = WaitAt::AtBest;
        return true;
      case WaitAt::AtBest:
      case WaitAt::AtQuestion: {
        const std::optional<std::int32_t> v = oracle::ParseInt(w.items[w.i]);
        if (!v)
          return Fail(oracle::ConversionError(w.items[w.i]));
        w.value = *v;
        if (w.minimum ? w.value < w.best : w.value > w.best) {
          line[1] = false;
          line[2] = true;
          w.waitAt = WaitAt::AtCompare;
        } else {
          rows.back()[2] = QStringLiteral("N");
          w.waitAt = WaitAt::AtMark;
        }
        return true;
      }
      case WaitAt::AtCompare:
        w.best = w.value;
        line[2] = false;
        line[3] = true;
        rows.back()[2] = QStringLiteral("A");
        w.waitAt = WaitAt::AtMark;
        return true;
      case WaitAt::AtMark:
        ++w.i;
        w.waitAt = WaitAt::PassBegin;
        break;
      case WaitAt::AtEnd: {
        line[4] = false;
        line[5] = true;
        // The result from the standard library, over every value, apart from the steps above.
        std::vector<std::int32_t> values;
        // Every item has parsed by now, the first in Begin and the others in their passes, so each
        // dereference finds a value.
        for (const QString& item : w.items)
          values.push_back(*oracle::ParseInt(item));
        const std::int32_t found = w.minimum ? *std::min_element(values.begin(), values.end())
                                             : *std::max_element(values.begin(), values.end());
        if (found != w.best)
          failure = QStringLiteral("the model's own steps disagree with the standard library");
        result = (w.minimum ? QStringLiteral("Minimum je: ") : QStringLiteral("Maximum je: ")) +
                 oracle::DecimalText(found);
        if (asked > 0)
          note = QStringLiteral("Správne odpovede: %1 z %2.").arg(right).arg(asked);
        ++counts.finished;
        return End();
      }
    }
  }
}

bool Model::Fail(const QString& text) {
  boxes.push_back({QFileInfo(QCoreApplication::applicationFilePath()).fileName(), text, false});
  ++counts.failed;
  return End();
}

// Leaves the result, note, rows and red lines on show. Returns false so that Advance and Fail can
// hand it on as the end.
bool Model::End() {
  phase = Phase::Idle;
  held = false;
  recorded.clear();
  at = -1;
  granted = false;
  selfHold = false;
  walk.active = false;
  return false;
}

}  // namespace randomuser
