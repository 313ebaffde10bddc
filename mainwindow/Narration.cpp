/*
 * Puts the walkthrough into Slovak sentences for narrator_ and marks the highlighted code line for
 * screen readers. Sentences about a step are built from its recorded Step, not from the live
 * controls, so the flow, the step keys and a waiting question can all tell a step the same way.
 * Results and notices instead arrive through the caption handlers set in BindNarration, which has
 * to run before anything here speaks. TellWhere combines the red line, the result caption and
 * bestTold_ into one answer.
 */
#include "Form1.h"

namespace {

// "prvé", "druhé" ...: an entry's place in the list, counted from 1 as the list is heard.
String Ordinal(int N) {
  static const char* const words[] = {
      "prvé",     "druhé",     "tretie",     "štvrté",    "piate",      "šieste",   "siedme",
      "ôsme",     "deviate",   "desiate",    "jedenáste", "dvanáste",   "trináste", "štrnáste",
      "pätnáste", "šestnáste", "sedemnáste", "osemnáste", "devätnáste", "dvadsiate"};
  // The test keeps the index inside the table: 1 gives words[0], 20 gives words[19], and 21 falls
  // through to "21.".
  if (N >= 1 && N <= 20)
    return words[N - 1];
  return IntToStr(N) + ".";
}

String Capitalized(const String& S) {
  return Length(S) == 0 ? S : UpperCase(Copy(S, 1, 1)) + Copy(S, 2, Length(S) - 1);
}

// An entry's text inside a sentence: short, and unable to reorder the words around it.
String Quoted(const String& Text) {
  constexpr int kLongest = 16;
  // An empty entry would otherwise leave a gap in the sentence that cannot be heard.
  if (Length(Text) == 0)
    return "prázdny text";
  if (Length(Text) <= kLongest)
    return BidiIsolate(Text);
  // A text of 17 characters keeps its first 16; the ellipsis stays outside the isolate, so it
  // belongs to the sentence.
  return BidiIsolate(Copy(Text, 1, kLongest)) + "…";
}

}  // namespace

void TForm1::BindNarration() {
  narrator_ = new TNarrator(this);
  // Walkthrough empties this caption when it starts, and that change must not be spoken.
  Label3->OnCaptionChange = [this](TObject*) {
    if (Length(Label3->Caption) > 0)
      narrator_->SayLast(Label3->Caption);
  };
  Label36->OnCaptionChange = [this](TObject*) {
    if (Length(Label36->Caption) > 0)
      narrator_->SayNow(Label36->Caption);
  };
}

String TForm1::CompareSentence(const Step& S) const {
  const bool minimum = goal_ == Goal::Minimum;
  const String entry = Capitalized(Ordinal(S.info.i + 1)) + " číslo " + IntToStr(S.info.value);
  const String than = minimum ? " menšie ako " : " väčšie ako ";
  // By the Marked step info.best already holds the new value, so the old one is read from the
  // row's second cell. With best 7 and entry 3, lastRow[1] is "7" and info.best is 3.
  if (S.lastRow[2] == "A")
    return entry + " je" + than + S.lastRow[1] + ", nové " + (minimum ? "minimum " : "maximum ") +
           IntToStr(S.info.best) + ".";
  return entry + " nie je" + than + IntToStr(S.info.best) + ".";
}

String TForm1::StepSentence(const Step& S) const {
  const bool minimum = goal_ == Goal::Minimum;
  const String held = minimum ? "minimom " : "maximom ";
  switch (S.info.kind) {
    case StepKind::Start:
      return String(minimum ? "Minimum" : "Maximum") + " zatiaľ " + IntToStr(S.info.best) +
             ", prvé číslo.";
    case StepKind::PassBegin:
      // Told from the row's text because info.value still belongs to the previous pass here; the
      // entry is converted later and may not be a number.
      return Capitalized(Ordinal(S.info.i + 1)) + " číslo: " + Quoted(S.lastRow[0]) + ".";
    case StepKind::Best:
      return "Porovnáme ho s " + held + IntToStr(S.info.best) + ".";
    case StepKind::Question:
      return Capitalized(Ordinal(S.info.i + 1)) + " číslo " + IntToStr(S.info.value) + ". Je" +
             (minimum ? " menšie ako " : " väčšie ako ") + IntToStr(S.info.best) + "?";
    case StepKind::Replacing:
      // Recorded before the exchange, so info.best is still the value being beaten.
      return IntToStr(S.info.value) + (minimum ? " je menšie ako " : " je väčšie ako ") +
             IntToStr(S.info.best) + (minimum ? ", minimum sa zmení." : ", maximum sa zmení.");
    case StepKind::Marked:
      return CompareSentence(S);
    case StepKind::End:
      return "Všetky čísla sú porovnané.";
  }
  return {};
}

void TForm1::NarrateFlow(const Step& S) {
  // At pace 0 the steps outrun any speech: only the result is told.
  if (TrackBar1->Position == 0)
    return;
  // An answered pass's comparison was told with its verdict.
  if (S.info.kind == StepKind::Start || (S.info.kind == StepKind::Marked && !S.info.answered))
    narrator_->Say(StepSentence(S));
}

void TForm1::NarratePause() {
  // Button2Click has already switched the timer when this runs: a timer that is on means paused.
  if (Button2->Enabled)
    narrator_->SayNow(Timer1->Enabled ? "Pozastavené" : "Pokračuje");
}

void TForm1::NarrateAdded() {
  // Expects the new entry to be in the list already, at its end.
  const int count = ListBox1->Items.Count();
  narrator_->SayNow("Pridané " + Quoted(ListBox1->Items[count - 1]) + ", " + Ordinal(count) +
                    " v zozname");
}

void TForm1::TellWhere() {
  int number = 0;
  if (!walked_ || !HighlightedLine(&number)) {
    narrator_->SayNow("Hľadanie sa ešte nezačalo.");
    return;
  }
  const bool minimum = goal_ == Goal::Minimum;
  const char* const minimumReading[] = {"minimum je prvé číslo zoznamu",
                                        "pre každé ďalšie číslo zoznamu",
                                        "ak je číslo menšie ako minimum",
                                        "minimum je toto číslo",
                                        "koniec cyklu",
                                        "výpis výsledku"};
  const char* const maximumReading[] = {"maximum je prvé číslo zoznamu",
                                        "pre každé ďalšie číslo zoznamu",
                                        "ak je číslo väčšie ako maximum",
                                        "maximum je toto číslo",
                                        "koniec cyklu",
                                        "výpis výsledku"};
  // HighlightedLine counts from 1, and both tables follow the order of LinesOf, so they must
  // change together.
  String told = "Riadok " + IntToStr(number) + ": " +
                String((minimum ? minimumReading : maximumReading)[number - 1]) + ". ";
  const String result = Label3->Caption;
  if (Length(result) > 0)
    told += result;
  else
    told += String(minimum ? "Minimum" : "Maximum") + " zatiaľ " + IntToStr(bestTold_) + ".";
  // The question is the last step recorded while asking_ is set, even when an earlier one is on
  // show.
  if (asking_)
    told += " " + StepSentence(steps_.back());  // the question still waits for its answer
  narrator_->SayNow(told);
}

TLabel* TForm1::HighlightedLine(int* Number) const {
  const Lines line = LinesOf(Panel5->Visible ? Goal::Minimum : Goal::Maximum);
  // The first red line wins; with none, Number is left untouched and the result is null.
  for (size_t n = 0; n < line.size(); ++n)
    if (line[n]->Color == clRed) {
      if (Number)
        *Number = static_cast<int>(n) + 1;
      return line[n];
    }
  return nullptr;
}

void TForm1::DescribeHighlighted(TLabel* Line) {
  // A screen reader's review finds the highlighted line by its description.
  if (Line == described_)
    return;
  // Only one line carries the description; a null Line just removes it from the old one.
  if (described_)
    described_->AccessibleDescription = "";
  if (Line)
    Line->AccessibleDescription = "zvýraznený riadok";
  described_ = Line;
}

void TForm1::EndNarratedSteps() {
  // The line the walkthrough ends on is described; its result or stop text is told.
  DescribeHighlighted(HighlightedLine());
}
