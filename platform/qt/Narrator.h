#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "SpeechPacer.h"
#include "SysUtils.h"

// One notification a screen reader speaks when it shows itself anew. It draws nothing and takes
// no input.
class TNarratorVoice : public QWidget {
 public:
  explicit TNarratorVoice(QWidget* Parent);
};

// Tells a screen reader short texts as they happen, paced as core::SpeechPacer tells. Each text
// goes out through the next of a few notifications in turn: a screen reader that is busy skips an
// event it takes for a repeat of one it still holds from the same object, and a renamed
// notification would be such a repeat. Once a text is likely spoken it is taken back, so that no
// notification holds a sentence of the past for anyone who explores the window.
class TNarrator : public QObject {
 public:
  static constexpr int VoiceCount = 6;

  explicit TNarrator(QWidget* Window);

  void Say(const String& Text) { pacer_.Say(CoreText(Text)); }
  void SayLast(const String& Text) { pacer_.SayLast(CoreText(Text)); }
  void SayNow(const String& Text) { pacer_.SayNow(CoreText(Text)); }
  // The text told most recently.
  String Told() const { return FromCore(pacer_.Told()); }

  int SpeakingMs(const String& Text) const { return pacer_.SpeakingMs(CoreText(Text)); }
  void SetSpeechRate(int MsPerText, int MsPerCharacter) {
    pacer_.SetSpeechRate(MsPerText, MsPerCharacter);
  }

 private:
  void Tell(const String& Text);
  void Withdraw();

  std::vector<TNarratorVoice*> voices_;
  size_t next_ = 0;
  QTimer timer_;
  QTimer withdraw_;
  QElapsedTimer clock_;
  core::SpeechPacer::Outlet::FocusMove focusMove_;
  core::SpeechPacer pacer_;
};
