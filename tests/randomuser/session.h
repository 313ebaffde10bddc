#pragma once

// A session: one window, one user, from opening to closing.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "WatchedForm.h"
#include "actions.h"
#include "model.h"

class QLineEdit;

namespace randomuser {

// Where the user heads once its actions are spent, to close the window there; the seed picks.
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

  void Run();

  std::optional<Failure> failure;
  std::vector<Played> played;
  Counts counts() const { return model_.counts; }
  int pace() const { return int(seed_ % 21); }
  Goal goal() const { return Goal(seed_ % 6); }

 private:
  // ------------------------------------------------------------------ driving
  void Play();
  void OnWait(int index);
  // A question is no wait of its own to hook: it is looked for at short intervals, and acted at
  // only where the walkthrough itself waits for its answer, not inside a wait nested there.
  void OnPoll();

  void Act(Where where);

  // After a failure: end whatever runs as fast as possible, no longer as a user.
  void Drain();
  Action Next(Where where);

  // ------------------------------------------------------------------ performing
  void Perform(const Action& a);
  TButton* Button(int k) const;

  // Asks for a press that takes effect later, and handles events until it has: nothing else
  // happens in between, so what a user could do at the firing moment is what the model says now.
  void PressLater(TButton* b, Kind how);

  // With the mouse, with the keyboard's Space as a user who tabbed to the button, or later.
  void ClickButton(int k, Kind how);
  void AnswerQuestion(const Action& a);
  // A key to the control with the focus, as a user presses it.
  void KeyToFocus(Qt::Key key);
  void TypeInto(QLineEdit* edit, const QString& text);

  // Spot 0 is the panel's own face; spots 1 to 4 lie over "VLOŽ", "ZMAŽ", "HORE" and "DOLE".
  void Hover(int arg);

  // ------------------------------------------------------------------ making up actions
  std::uint64_t Roll(std::uint64_t n) { return rng_() % n; }
  bool Chance(int percent) { return Roll(100) < std::uint64_t(percent); }

  Action TypeSomething();
  // Half of the time the user goes for an entry that is no number, as if to mend the list.
  Action SelectSomething();
  // A pause early in a walkthrough leaves it time to take hold; once paused the user mostly waits.
  int PauseWeight() const;
  // Paused before the pause has taken hold, the user often slows the pace down, which gives the
  // pause's first tick the time to come while the walkthrough still runs.
  int SlowDownWeight() const;
  Action SliderSomething();
  // Right more often than not; from the keyboard or a button (pressed later only while running).
  Action AnswerSomething();
  Action AnyOf(std::initializer_list<std::pair<int, Action>> weighted);
  Action Generate(Where where);

  // After the budget: head for closing the window in the situation the seed picks.
  Action Finale(Where where);

  // ------------------------------------------------------------------ checking
  void Fail(const QString& key, const QString& detail);

  template <class T>
  void Expect(const QString& what, const T& actual, const T& expected, const QString& context);
  static QString Show(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
  static QString Show(int i) { return QString::number(i); }
  static QString Show(const QString& s) { return Abbrev(s); }
  static QString Show(const QStringList& l) { return Abbrev(l); }

  void Check(const QString& context);
  void CheckBoxes(const QString& context);

  const Corpus& corpus_;
  std::uint64_t seed_;
  std::mt19937_64 rng_;
  int budget_ = 0;
  bool generate_ = false;
  bool storming_ = false;    // a storm of DOLE clicks is under way
  bool atQuestion_ = false;  // the user is acting at a question
  std::vector<Action> script_;
  size_t next_ = 0;
  int finaleSteps_ = 0;
  Model model_;
  std::vector<bool> listWaits_;  // one per "DOLE" under way: true until its wait has begun
  std::unique_ptr<WatchedForm> form_;
  std::unique_ptr<ModalWatcher> watcher_;
  static inline QPoint lastPointer_;
};

}  // namespace randomuser
