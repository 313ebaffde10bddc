#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "SysUtils.h"

// One notification a screen reader speaks when it shows itself anew. It draws nothing and takes
// no input.
class TNarratorVoice : public QWidget {
 public:
  explicit TNarratorVoice(QWidget* Parent);
};

// Tells a screen reader short texts as they happen. Each text goes out through the next of a few
// notifications in turn: a screen reader that is busy skips an event it takes for a repeat of one
// it still holds from the same object, and a renamed notification would be such a repeat.
//
// A screen reader queues what it is told and speaks it at the pace of speech, which a walkthrough
// easily outruns. So a text of the flow (Say) waits until what was told before is likely to have
// been spoken, and a newer one takes the place of one still waiting; the end of a sequence
// (SayLast) is never replaced. The answer to a key (SayNow) goes out at once: a key press stops the
// screen reader's speech anyway.
class TNarrator : public QObject {
 public:
  static constexpr int VoiceCount = 6;

  explicit TNarrator(QWidget* Window);

  void Say(const String& Text);
  void SayLast(const String& Text);
  void SayNow(const String& Text);
  // The text told most recently.
  String Told() const { return told_; }

  // How long speaking a text is reckoned to take: a fixed part (the screen reader's own words
  // around it) and a part per character, at a usual rate of speech.
  int SpeakingMs(const String& Text) const;
  void SetSpeechRate(int MsPerText, int MsPerCharacter);

 private:
  void Schedule();
  void Speak();
  void Emit(const String& Text);

  std::vector<TNarratorVoice*> voices_;
  size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer sinceSpoken_;
  int speakingMs_ = 0;  // of the text told last
  int msPerText_ = 700;
  int msPerCharacter_ = 60;
  String pending_;
  bool hasPending_ = false;
  bool last_ = false;
  String told_;
};
