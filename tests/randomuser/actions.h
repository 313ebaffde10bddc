#pragma once

// What the random user can do to the window, and the texts it types.

#include <qnamespace.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace randomuser {

// The window's nine buttons by role; each value is the number in the button's name (Button1 ...
// Button9), which is also how an action names the button it presses.
namespace btn {
enum : int {
  Add = 1,   // "NAPLŇ"
  Pause,     // "PAUSE", "PLAY" while paused
  Minimum,   // "Nájdi minimum"
  Maximum,   // "Nájdi maximum"
  Stop,      // "STOP"
  Insert,    // "VLOŽ", the first button of the list panel
  Delete,    // "ZMAŽ"
  Up,        // "HORE"
  Down,      // "DOLE"
  Yes = 12,  // "Áno (A)": the answer to an open question
  No,        // "Nie (N)"
  Where,     // "Kde som? (F2)"
};
}  // namespace btn

// The buttons' captions, by their number; the pause button's is the one it has at rest.
extern const char* const kCaptions[15];

// What the user types: numbers of every form the window takes, and texts that are no number.
struct Corpus {
  QStringList texts;
  QList<int> numbers;  // indices of texts that are numbers
  QList<int> others;

  Corpus();
};

// A text as a failure report shows it: quoted, and a long one cut short.
QString Abbrev(const QString& s);
QString Abbrev(const QStringList& list);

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
  Close,
  StepKeys,
  Answer,
  CheckBox,
  F2
};

// `arg` is what the kind acts on: the button's number (btn), the index of the text typed, the
// number of clicks in a storm, the entry picked, 0 for Up and 1 for Down in the list, the slider
// key (kSliderKeys), the spot hovered, the step keys (StepKeysOf); for an answer bit 0 whether it
// is right and the bits above how it is given (AnswerHow); 0 for the mouse and 1 for Space on the
// check box; 0 for the key F2 and 1 for its button.
struct Action {
  Kind kind;
  int arg;
};

// How an answer is given: the key A or N to the focused control (never the number field, where it
// is typed), the button clicked, Space on the button, or the button pressed as a screen reader
// does.
enum class AnswerHow { Key, Click, Space, Press };
inline AnswerHow HowOf(const Action& a) {
  return AnswerHow((a.arg >> 1) & 3);
}

// Where an action is taken: at rest in the event loop, inside the wait after "DOLE", inside a
// walkthrough's wait, inside the pause that holds a walkthrough, or at an open question.
enum class Where { Idle, ListWait, WalkWait, PauseWait, Question };

QString WhereName(Where w);

// The slider's keys an action can press, by its arg.
extern const Qt::Key kSliderKeys[5];

// The F8 ('+') and Shift+F8 ('-') of a StepKeys action: arg's bits below its highest one, from
// the top, a set bit for Shift+F8. They are posted together, before any is handled.
QString StepKeysOf(int arg);

// `entries` is the length of the list when the action was taken.
QString Describe(const Action& a, const Corpus& corpus, int entries);

}  // namespace randomuser
