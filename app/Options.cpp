#include "Options.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "Pace.h"
#include "Text.h"

namespace options {

namespace {

struct OwnOption {
  std::vector<std::u16string> names;
  std::u16string valueName;
  std::u16string description;
};

std::u16string Decimal(int Value) {
  return core::DecimalText(Value);
}

// "od 0 do 3000": a range, as the help and the errors give it.
std::u16string RangeText(int Least, int Most) {
  return u"od " + Decimal(Least) + u" do " + Decimal(Most);
}

const std::vector<OwnOption>& OwnOptions() {
  static const std::vector<OwnOption> options = {
      {{u"pace"},
       u"MS",
       u"rýchlosť na začiatku v milisekundách, " + RangeText(pace::kFastest, pace::kSlowest) +
           u" (inak " + Decimal(pace::kDefault) + u")"},
      {{u"zoom"},
       u"PERCENT",
       u"zväčší celé okno na PERCENT percent, " + RangeText(kZoomLeast, kZoomMost) +
           u" (inak 100)"},
      {{u"predict"}, u"", u"zapne Tipovanie A/N: pred každým porovnaním sa spýta na odpoveď"},
      {{u"h", u"help"}, u"", u"vypíše tento návod a skončí"},
      {{u"v", u"version"}, u"", u"vypíše verziu programu a skončí"},
  };
  return options;
}

const OwnOption* FindOwn(std::u16string_view Name) {
  for (const OwnOption& o : OwnOptions())
    if (std::find(o.names.begin(), o.names.end(), Name) != o.names.end())
      return &o;
  return nullptr;
}

bool Contains(const std::vector<std::u16string>& List, std::u16string_view S) {
  return std::find(List.begin(), List.end(), S) != List.end();
}

bool StartsWith(std::u16string_view S, std::u16string_view Prefix) {
  return S.substr(0, Prefix.size()) == Prefix;
}

// The first units of the decimal digit runs of the first plane, ten digits each.
constexpr char16_t kDigitRuns[] = {0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6,
                                   0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0,
                                   0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80,
                                   0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900,
                                   0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// A decimal digit of any script, as the rule "a dash and a digit is a number" counts them.
bool IsDigit(char16_t C) {
  const auto* after = std::upper_bound(std::begin(kDigitRuns), std::end(kDigitRuns), C);
  return after != std::begin(kDigitRuns) && C - *std::prev(after) < 10;
}

std::u16string Dashed(const std::u16string& Name) {
  return (Name.size() == 1 ? u"-" : u"--") + Name;
}

// "--name" is read as "-name", as the toolkit reads it.
std::u16string OptionName(const std::u16string& Argument) {
  return Argument.substr(StartsWith(Argument, u"--") ? 2 : 1);
}

// What comes before the first '=', or all of it.
std::u16string BeforeEquals(const std::u16string& S) {
  return S.substr(0, S.find(u'='));
}

bool IsNumber(const std::u16string& Argument) {
  return !StartsWith(Argument, u"-") || Argument.size() == 1 || IsDigit(Argument[1]);
}

bool IsAsciiSpace(char16_t C) {
  return C == u' ' || (C >= u'\t' && C <= u'\r');
}

// A whole number in decimal digits, with blanks around it and a sign allowed.
std::optional<long long> DecimalNumber(std::u16string_view Text) {
  while (!Text.empty() && IsAsciiSpace(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && IsAsciiSpace(Text.back()))
    Text.remove_suffix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == u'+' || Text.front() == u'-')) {
    negative = Text.front() == u'-';
    Text.remove_prefix(1);
  }
  if (Text.empty())
    return std::nullopt;
  long long value = 0;
  for (char16_t c : Text) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    value = std::min(value * 10 + (c - u'0'), 1LL << 40);  // far past any pace, and no overflow
  }
  return negative ? -value : value;
}

// Reads a whole number from `Least` to `Most` given under `Typed` into `Into`; the error says
// what is wrong with it. After an earlier error nothing more is read.
void ReadWhole(Options& Result, std::optional<int>& Into, const std::u16string& Typed,
               const std::optional<std::u16string>& Text, int Least, int Most,
               std::u16string_view Unit) {
  if (!Text || !Result.error.empty())
    return;
  const std::optional<long long> value = DecimalNumber(*Text);
  if (!value || *value < Least || *value > Most) {
    Result.error = Typed + u" chce celé číslo " + RangeText(Least, Most) +
                   (Unit.empty() ? u"" : u" (" + std::u16string(Unit) + u")") + u", nie „" +
                   core::BidiIsolate(*Text) + u"“";
    return;
  }
  Into = static_cast<int>(*value);
}

// The values given as typed, read in this order; `Prefix` is what the errors put before a name.
struct GivenValues {
  std::optional<std::u16string> pace;
  std::optional<std::u16string> zoom;
  std::optional<std::u16string> predict;  // the page's only: the command line's is a switch
};

void ReadValues(Options& Result, const GivenValues& Given, const std::u16string& Prefix) {
  ReadWhole(Result, Result.pace, Prefix + u"pace", Given.pace, pace::kFastest, pace::kSlowest,
            u"milisekúnd");
  ReadWhole(Result, Result.zoom, Prefix + u"zoom", Given.zoom, kZoomLeast, kZoomMost, u"percent");
  std::optional<int> predict;
  ReadWhole(Result, predict, Prefix + u"predict", Given.predict, 0, 1, u"");
  if (predict)
    Result.predict = *predict == 1;
}

Options Failed(std::u16string Error) {
  Options o;
  o.error = std::move(Error);
  return o;
}

// One argument sorted by what it is, an option together with its value, before anything is read
// from it; a wrong one ends the sorting.
struct Sorted {
  enum class Kind { Number, Value, Help, Version, Predict, Passed, Unknown, Wrong };
  Kind kind;
  std::u16string text;   // the entry, a value as typed, what is wrong, or an unknown option's name
  std::u16string typed;  // an unknown option as typed, before any '='; a value's option's name
  std::vector<std::u16string> given;  // a passed-on option as typed, with its value
  PassedOption passed;                // the same, read
};

Sorted SortedAs(Sorted::Kind What, std::u16string Text = {}, std::u16string Typed = {}) {
  return {What, std::move(Text), std::move(Typed), {}, {}};
}

Sorted WrongArgument(std::u16string Error) {
  return SortedAs(Sorted::Kind::Wrong, std::move(Error));
}

Sorted Passed(std::vector<std::u16string> Given, PassedOption Option) {
  return {Sorted::Kind::Passed, {}, {}, std::move(Given), std::move(Option)};
}

// What the option at `Index` is; where it takes the next argument as its value, `Index` moves on to
// that value.
Sorted SortOption(const std::vector<std::u16string>& Arguments, std::size_t& Index,
                  const PassThrough& Others) {
  const std::u16string& a = Arguments[Index];
  const std::u16string name = OptionName(a);
  const OwnOption* own = FindOwn(name);
  const bool passed = Contains(Others.withValue, name);
  if (passed || (own && !own->valueName.empty())) {
    if (Index + 1 == Arguments.size())
      return WrongArgument(u"za voľbou " + a + u" chýba hodnota");
    const std::u16string& value = Arguments[++Index];
    if (passed)
      return Passed({a, value}, {name, value});
    return SortedAs(Sorted::Kind::Value, value, own->names.front());
  }
  if (Contains(Others.flags, name))
    return Passed({a}, {name, std::nullopt});
  const auto joined =
      std::find_if(Others.joined.begin(), Others.joined.end(),
                   [&](const std::u16string& Prefix) { return StartsWith(name, Prefix); });
  if (joined != Others.joined.end())
    return Passed({a}, {joined->substr(0, joined->size() - 1), name.substr(joined->size())});
  const std::u16string base = BeforeEquals(name);
  const OwnOption* ownBase = FindOwn(base);
  if (base.size() < name.size() && ownBase) {
    if (ownBase->valueName.empty())
      return WrongArgument(u"voľba " + BeforeEquals(a) + u" nemá hodnotu");
    return SortedAs(Sorted::Kind::Value, name.substr(base.size() + 1), ownBase->names.front());
  }
  if (own && name == u"predict")
    return SortedAs(Sorted::Kind::Predict);
  if (own)
    return SortedAs(name == u"h" || name == u"help" ? Sorted::Kind::Help : Sorted::Kind::Version);
  return SortedAs(Sorted::Kind::Unknown, base, BeforeEquals(a));
}

std::vector<Sorted> SortArguments(const std::vector<std::u16string>& Arguments,
                                  const PassThrough& Others) {
  std::vector<Sorted> sorted;
  bool onlyNumbers = false;
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    const std::u16string& a = Arguments[i];
    if (onlyNumbers || IsNumber(a)) {
      sorted.push_back(SortedAs(Sorted::Kind::Number, a));
    } else if (a == u"--") {
      onlyNumbers = true;
    } else {
      sorted.push_back(SortOption(Arguments, i, Others));
      if (sorted.back().kind == Sorted::Kind::Wrong)
        break;
    }
  }
  return sorted;
}

// The sorted arguments read together: a wrong one first, then the first unknown option (named as
// it was typed the last time), then help or version, then the pace and the zoom.
Options Interpret(const std::vector<Sorted>& Arguments, const std::u16string& Program) {
  if (!Arguments.empty() && Arguments.back().kind == Sorted::Kind::Wrong)
    return Failed(Arguments.back().text);
  Options result;
  const Sorted* unknown = nullptr;
  std::u16string unknownTyped;
  GivenValues given;
  for (const Sorted& s : Arguments) {
    switch (s.kind) {
      case Sorted::Kind::Number:
        result.numbers.push_back(s.text);
        break;
      case Sorted::Kind::Value:
        (s.typed == u"zoom" ? given.zoom : given.pace) = s.text;
        break;
      case Sorted::Kind::Help:
        result.help = true;
        break;
      case Sorted::Kind::Version:
        result.version = true;
        break;
      case Sorted::Kind::Predict:
        result.predict = true;
        break;
      case Sorted::Kind::Passed:
        result.passedOn.insert(result.passedOn.end(), s.given.begin(), s.given.end());
        result.passed.push_back(s.passed);
        break;
      case Sorted::Kind::Unknown:
        if (!unknown)
          unknown = &s;
        if (s.text == unknown->text)
          unknownTyped = s.typed;
        break;
      case Sorted::Kind::Wrong:
        break;
    }
  }
  if (unknown)
    return Failed(u"neznáma voľba " + unknownTyped + u" (zoznam volieb vypíše " + Program +
                  u" --help)");
  if (result.help || result.version)
    return result;
  ReadValues(result, given, u"--");
  return result;
}

}  // namespace

Options ReadArguments(const std::vector<std::u16string>& Arguments, const std::u16string& Program,
                      const PassThrough& Others) {
  return Interpret(SortArguments(Arguments, Others), Program);
}

Options ReadQuery(const std::vector<QueryParameter>& Query) {
  Options result;
  GivenValues given;
  for (const QueryParameter& parameter : Query) {
    if (parameter.name == u"pace" || parameter.name == u"zoom" || parameter.name == u"predict") {
      std::u16string text;
      if (parameter.parts)
        for (std::size_t i = 0; i < parameter.parts->size(); ++i)
          text += (i == 0 ? u"" : u",") + (*parameter.parts)[i];
      (parameter.name == u"pace"   ? given.pace
       : parameter.name == u"zoom" ? given.zoom
                                   : given.predict) = text;
    } else if (parameter.name == u"n" && parameter.parts &&
               !(parameter.parts->size() == 1 && parameter.parts->front().empty())) {
      for (const std::u16string& entry : *parameter.parts)
        result.numbers.push_back(entry);
    }
  }
  ReadValues(result, given, u"");
  return result;
}

std::u16string HelpText(const std::u16string& Program, const std::u16string& OthersHelp) {
  std::u16string rows;
  for (const OwnOption& o : OwnOptions()) {
    std::u16string left;
    for (const std::u16string& n : o.names)
      left += (left.empty() ? u"" : u", ") + Dashed(n);
    if (!o.valueName.empty())
      left += u' ' + o.valueName;
    if (left.size() < 16)
      left.append(16 - left.size(), u' ');
    rows += (rows.empty() ? u"" : u"\n") + (u"  " + left + u' ' + o.description);
  }
  return u"Použitie: " + Program +
         u" [VOĽBA...] [--] [ČÍSLO...]\n"
         u"Krok za krokom ukáže, ako sa hľadá minimum alebo maximum zoznamu čísel.\n"
         u"\n"
         u"Čísla sa na začiatku pridajú do zoznamu v danom poradí, ako keby boli napísané\n"
         u"a pridané tlačidlom NAPLŇ; text sa nekontroluje. Argument, ktorý začína\n"
         u"pomlčkou a číslicou (napríklad -3), je číslo, nie voľba; všetko za -- sú čísla.\n"
         u"\n"
         u"Voľby:\n" +
         rows + u"\n\n" + (OthersHelp.empty() ? u"" : OthersHelp + u"\n") +
         u"Príklad:\n"
         u"  " +
         Program + u" --pace 500 4 9 -3 1\n";
}

std::u16string VersionText(const std::u16string& Program) {
  return Program + u" " + u"" MINMAX_VERSION + u"\n";
}

}  // namespace options
