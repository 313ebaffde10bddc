// Renders the window after a finished walkthrough into a PNG, for the README.
// Usage: screenshot [--dark] OUT.png [entries...]
// --dark: as on a desktop whose platform theme supplies a dark colour scheme.
#include <QPixmap>

#include "support.h"

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  int first = 1;
  if (argc > 1 && qstrcmp(argv[1], "--dark") == 0) {
    QApplication::setPalette(DarkScheme());
    ++first;
  }
  Application->Initialize();
  if (argc <= first) {
    qCritical("usage: screenshot [--dark] OUT.png [entries...]");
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
  Click(form->Button3);
  form->TrackBar1->Position = 1500;
  QTest::qWait(50);
  return form->grab().save(QString::fromLocal8Bit(argv[first])) ? 0 : 1;
}
