/*
 * Turns number-coded actions into texts to type, keys to press and lines for a report. The corpus
 * sorts its texts by what the integer oracle makes of them, so an action carries just an index
 * into it. The caption and slider tables are indexed by an action's arg too, which ties their
 * order to the model and the session. Describe must decode arg exactly as Session::Perform does,
 * or a report would name another action than the one played.
 */
#include "actions.h"

#include "IntegerOracle.h"

namespace randomuser {

// The index is the button's number, so the empty strings at 0, 10 and 11 keep the later captions
// in place. ButtonName and Model::Caption decode them as UTF-8.
const char* const kCaptions[15] = {"",     "NAPLŇ", "PAUSE",   "Nájdi minimum", "Nájdi maximum",
                                   "STOP", "VLOŽ",  "ZMAŽ",    "HORE",          "DOLE",
                                   "",     "",      "Áno (A)", "Nie (N)",       "Kde som? (F2)"};

// A Type action stores a position in texts, so a text inserted before others changes what a
// recorded run types.
Corpus::Corpus() {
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
        << QStringLiteral("\u0645\u0631\u062D\u0628\u0627") << QStringLiteral("abc \u05D0\u05D1 12")
        << QStringLiteral("\u202Eabc") << QStringLiteral("\u2067\u05D0 1")
        << QStringLiteral("\u2069\u05D0");
  // Longer than the error report's box can show.
  texts << QStringLiteral("abc12 ").repeated(1700) << QString(10000, QLatin1Char('1'))
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(800);
  // What counts is whether the oracle returns a value, not which one, so "0" is a number. This
  // runs last because both lists hold positions in the finished texts.
  for (int i = 0; i < texts.size(); ++i)
    (oracle::ParseInt(texts[i]) ? numbers : others) << i;
}

QString Abbrev(const QString& s) {
  // Up to 40 characters are shown whole; 4000 sevens become the first 30 and the length, 4000.
  QString shown = s.size() > 40 ? s.left(30) + QStringLiteral("…(%1 characters)").arg(s.size()) : s;
  return '"' + shown + '"';
}

QString Abbrev(const QStringList& list) {
  QStringList shown;
  for (const QString& s : list)
    shown << Abbrev(s);
  return '[' + shown.join(QStringLiteral(", ")) + ']';
}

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
    case Where::Question:
      return QStringLiteral("at a question");
  }
  return {};
}

// Same order as kSliderKeyNames and the cases of Model::SliderKey: 2 is Right in all three.
const Qt::Key kSliderKeys[5] = {Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                Qt::Key_PageDown};

namespace {

const char* const kSliderKeyNames[] = {"Home", "Left", "Right", "PageUp", "PageDown"};

// As "Button7 (ZMAŽ)".
QString ButtonName(int k) {
  return QStringLiteral("Button%1 (%2)").arg(k).arg(QString::fromUtf8(kCaptions[k]));
}

}  // namespace

// The highest set bit only marks where the keys begin, so that leading F8 keys, which are zero
// bits, are not lost. For 6, binary 110, top is 2 and bits 1 and 0 give "-+"; 4 gives "++". An arg
// of 0 or 1 gives no keys, and arg must not be negative.
QString StepKeysOf(int arg) {
  int top = 0;
  while ((arg >> (top + 1)) != 0)
    ++top;
  QString keys;
  for (int bit = top - 1; bit >= 0; --bit)
    keys += (arg >> bit) & 1 ? '-' : '+';
  return keys;
}

QString Describe(const Action& a, const Corpus& corpus, int entries) {
  switch (a.kind) {
    case Kind::Pass:
      return QStringLiteral("let the wait pass");
    case Kind::Type:
      return QStringLiteral("type %1 into the edit field").arg(Abbrev(corpus.texts[a.arg]));
    case Kind::Space:
      return QStringLiteral("press Space on %1").arg(ButtonName(a.arg));
    case Kind::Click:
      return QStringLiteral("click %1").arg(ButtonName(a.arg));
    case Kind::Press:
      return QStringLiteral("press %1 through accessibility").arg(ButtonName(a.arg));
    case Kind::Animate:
    case Kind::Queue:
      return QStringLiteral("%1 %2").arg(a.kind == Kind::Animate
                                             ? QStringLiteral("animate a click on")
                                             : QStringLiteral("queue a click on"),
                                         ButtonName(a.arg));
    case Kind::Storm:
      return QStringLiteral("click DOLE %1 times in a row").arg(a.arg);
    case Kind::Select:
      // Caught before the remainder below, which would otherwise divide by zero.
      if (entries == 0)
        return QStringLiteral("click into the empty list (no entry to pick)");
      // Same reduction as in Session::Perform: arg 17 with 5 entries is entry 2, counted from 0.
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
    case Kind::StepKeys: {
      QStringList keys;
      for (const QChar k : StepKeysOf(a.arg))
        keys << (k == '-' ? QStringLiteral("Shift+F8") : QStringLiteral("F8"));
      return QStringLiteral("press %1 in one go").arg(keys.join(QStringLiteral(", ")));
    }
    case Kind::Answer: {
      // In the order of AnswerHow. HowOf masks to two bits, so the index stays within 0 to 3: arg
      // 5, binary 101, is a right answer given by Space.
      static const char* const kHow[] = {"by its key", "by a click on its button",
                                         "by Space on its button",
                                         "by its button pressed through accessibility"};
      return QStringLiteral("answer %1 %2")
          .arg(a.arg & 1 ? QStringLiteral("right") : QStringLiteral("wrong"),
               QLatin1String(kHow[int(HowOf(a))]));
    }
    case Kind::CheckBox:
      return a.arg == 0 ? QStringLiteral("click CheckBox1 (Tipovanie A/N)")
                        : QStringLiteral("press Space on CheckBox1 (Tipovanie A/N)");
    case Kind::F2:
      return a.arg == 0 ? QStringLiteral("press F2")
                        : QStringLiteral("click %1").arg(ButtonName(btn::Where));
  }
  return {};
}

}  // namespace randomuser
