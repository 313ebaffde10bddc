// The red line under a real platform theme, qt6ct: its settings file is rewritten with another
// colour scheme and style while a walkthrough runs and while it is paused, as a user does from
// qt6ct's own window; the theme then hands the program its new palette a few seconds later.
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

#include "support.h"

namespace {

const QString kSchemes = QStringLiteral("/usr/share/qt6ct/colors/");

// The window colour of one of qt6ct's schemes: its colours stand in the order of the roles.
QColor SchemeWindow(const QString& scheme) {
  QSettings file(kSchemes + scheme + ".conf", QSettings::IniFormat);
  const QStringList colours = file.value("ColorScheme/active_colors").toStringList();
  return colours.size() > QPalette::Window ? QColor(colours[QPalette::Window].trimmed()) : QColor();
}

// Writes qt6ct's settings as its window does: a new file in place of the old.
bool UseScheme(const QString& configHome, const QString& scheme, const QString& style) {
  QDir().mkpath(configHome + "/qt6ct");
  QSaveFile file(configHome + "/qt6ct/qt6ct.conf");
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(QString("[Appearance]\ncolor_scheme_path=%1%2.conf\ncustom_palette=true\nstyle=%3\n")
                 .arg(kSchemes, scheme, style)
                 .toUtf8());
  return file.commit();
}

QTemporaryDir* configHome = nullptr;

}  // namespace

class TestQt6ct : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(SchemeWindow("darker").isValid() && SchemeWindow("airy").isValid(),
             "qt6ct's colour schemes are missing: install the qt6ct package");
    QVERIFY2(
        QApplication::palette().color(QPalette::Active, QPalette::Window) == SchemeWindow("darker"),
        "the qt6ct platform theme did not load");
  }

  // The scheme and the style change on the desktop; the line keeps its red and its black text.
  void redLineSurvivesSchemeChange_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
  }
  void redLineSurvivesSchemeChange() {
    QFETCH(bool, paused);
    // Each test starts from the dark scheme and goes to the light one.
    const bool fromDark = QApplication::palette().color(QPalette::Window) == SchemeWindow("darker");
    const QString target = fromDark ? "airy" : "darker";
    auto form = ShowForm();
    // The slowest pace, so that the walkthrough is still in its first waits when the theme acts.
    form->TrackBar1->Position = 3000;
    AddEntries(form.get(), {"4", "9", "1"});

    bool changed = false, arrived = false, heldWhenSeen = false;
    QColor background;
    int darkestInk = 255;
    QTimer poll;
    int polls = 0;
    const auto finish = [&] {
      poll.stop();
      if (form->Timer1->Enabled)
        Click(form->Button2);  // PLAY
      form->TrackBar1->Position = 0;
    };
    QObject::connect(&poll, &QTimer::timeout, form.get(), [&] {
      ++polls;
      if (QApplication::palette().color(QPalette::Window) != SchemeWindow(target)) {
        if (polls > 150)  // 15 s: the theme never acted
          finish();
        return;
      }
      arrived = true;
      TLabel* red = nullptr;
      for (TLabel* l : form->findChildren<TLabel*>())
        if (l->Color == clRed)
          red = l;
      if (!red)
        return finish();
      const QImage image = red->grab().toImage();
      background = QColor(image.pixel(image.width() - 3, image.height() / 2));
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          darkestInk = std::min(darkestInk, qGray(image.pixel(x, y)));
      heldWhenSeen = form->Timer1->Enabled;
      finish();
    });
    form->onWait = [&](int i) {
      if (i != 1 || changed)
        return;
      changed = true;
      if (paused)
        Click(form->Button2);  // PAUSE
      QVERIFY(UseScheme(configHome->path(), target, fromDark ? "Windows" : "Fusion"));
      poll.start(100);
    };
    Click(form->Button3);
    QVERIFY(changed);
    QVERIFY2(arrived, "the theme did not hand over the new scheme within 15 s");
    QCOMPARE(heldWhenSeen, paused);
    QCOMPARE(background, QColor(Qt::red));
    QVERIFY2(darkestInk < 40, qPrintable(QString("darkest ink grey %1").arg(darkestInk)));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }
};

int main(int argc, char* argv[]) {
  // The theme reads its settings once it is loaded, with the application: they are in place first.
  QTemporaryDir dir;
  if (!dir.isValid() || !UseScheme(dir.path(), "darker", "Fusion"))
    return 2;
  configHome = &dir;
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
  TApplication app(argc, argv);
  Application->Initialize();
  TestQt6ct tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_qt6ct.moc"
