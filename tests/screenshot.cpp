// Renders the window after a finished walkthrough into a PNG, for the README.
// Usage: screenshot OUT.png [entries...]
#include <QPixmap>

#include "support.h"

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  Application->Initialize();
  if (argc < 2) {
    qCritical("usage: screenshot OUT.png [entries...]");
    return 2;
  }
  QStringList entries;
  for (int i = 2; i < argc; ++i)
    entries << QString::fromLocal8Bit(argv[i]);
  if (entries.isEmpty())
    entries = {"12", "-4", "30", "7", "-9", "15"};

  auto form = ShowForm<TForm1>();
  form->TrackBar1->Position = 0;
  AddEntries(form.get(), entries);
  Click(form->Button3);
  form->TrackBar1->Position = 1500;
  QTest::qWait(50);
  return form->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
