// Renders the window after a finished walkthrough into a PNG, for the README.
// Usage: screenshot [--dark] [--predict] OUT.png [entries...]
// --dark: as on a desktop whose platform theme supplies a dark colour scheme.
// --predict: with "Tipovanie A/N" checked, the window as its last question waits for the answer;
// the questions before are answered right but the second, answered wrong.
#include <QPixmap>
#include <QTimer>

#include "support.h"

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  int first = 1;
  if (argc > 1 && qstrcmp(argv[1], "--dark") == 0) {
    QApplication::setPalette(DarkScheme());
    ++first;
  }
  bool predict = false;
  if (argc > first && qstrcmp(argv[first], "--predict") == 0) {
    predict = true;
    ++first;
  }
  Application->Initialize();
  if (argc <= first) {
    qCritical("usage: screenshot [--dark] [--predict] OUT.png [entries...]");
    return 2;
  }
  QStringList entries;
  for (int i = first + 1; i < argc; ++i)
    entries << QString::fromLocal8Bit(argv[i]);
  if (entries.isEmpty())
    entries = {"12", "-4", "30", "7", "-9", "15"};

  auto form = ShowForm<TForm1>();
  form->TrackBar1->Position = 0;
  AddEntries(form.get(), entries);
  const QString out = QString::fromLocal8Bit(argv[first]);
  if (!predict) {
    Click(form->Button3);
    form->TrackBar1->Position = 1500;
    QTest::qWait(50);
    return form->grab().save(out) ? 0 : 1;
  }
  Click(form->CheckBox1);
  bool saved = false;
  int asked = 0;
  bool open = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!form->Button12->Enabled || open)
      return;
    open = true;
    ++asked;
    if (asked == int(entries.size()) - 1) {
      form->TrackBar1->Position = 1500;
      saved = form->grab().save(out);
      form->TrackBar1->Position = 0;
    }
    const int i = form->StringGrid1->RowCount - 1;
    const int value = StrToInt(form->ListBox1->Items[i]);
    const int best = StrToInt(form->StringGrid1->Cells[1][i]);
    const bool yes = (value < best) != (asked == 2);
    Click(yes ? form->Button12 : form->Button13);
    open = false;
  });
  poll.start(5);
  Click(form->Button3);
  return saved ? 0 : 1;
}
