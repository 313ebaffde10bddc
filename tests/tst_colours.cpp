// Every text of the window against its own background, read from the rendered pixels: under the
// classic colours of a desktop without a scheme, a dark and a high-contrast scheme; in an active
// and an inactive window; with the scheme there from the start or switched to while a walkthrough
// runs.
#include <QHeaderView>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <functional>
#include <map>

#include "support.h"

namespace {

double Luminance(QRgb c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text box as rendered: its background is its commonest colour, its ink the pixel that stands
// out most from that.
struct Reading {
  QRgb background = 0;
  QRgb ink = 0;
  double contrast = 1;
};

Reading Read(const QImage& image, const QRect& box) {
  std::map<QRgb, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      ++counts[image.pixel(x, y) | 0xFF000000];
  Reading r;
  int most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      most = n;
      r.background = colour;
    }
  r.ink = r.background;
  for (const auto& [colour, n] : counts)
    if (Contrast(colour, r.background) > r.contrast) {
      r.contrast = Contrast(colour, r.background);
      r.ink = colour;
    }
  return r;
}

QString Describe(const Reading& r) {
  return QString("ink %1 on %2: %3:1")
      .arg(QColor(r.ink).name(), QColor(r.background).name())
      .arg(r.contrast, 0, 'f', 2);
}

QRect InForm(const TForm1* form, const QWidget* w, const QRect& r) {
  return QRect(w->mapTo(form, r.topLeft()), r.size());
}

// Inset, so that neither the control's frame nor a neighbour overlapping its edge is read.
QRect WholeOf(const TForm1* form, const QWidget* w, int inset = 2) {
  return InForm(form, w, w->rect().adjusted(inset, inset, -inset, -inset));
}

enum class Kind {
  Text,             // enabled text: at least the minimum contrast
  HighlightedLine,  // the red listing line: black text on red
  DisabledCaption,  // visible, and fainter than an enabled caption
};

struct Control {
  const char* name;
  Kind kind;
  double minimum;
  std::function<QRect(const TForm1*)> box;
};

// 16 px text (the listing lines) counts as large text.
const double kNormal = 4.5;
const double kLarge = 3.0;
// Less than this and a disabled caption can no longer be made out.
const double kVisible = 1.4;

const Control kControls[] = {
    {"Label2 caption", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Label2); }},
    {"Label18 caption", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Label18); }},
    {"Label17 speed readout", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Label17); }},
    {"Label3 result line", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Label3); }},
    {"Label36 message line", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Label36); }},
    {"Label5 listing line", Kind::Text, kLarge, [](auto f) { return WholeOf(f, f->Label5); }},
    {"Label9 highlighted line", Kind::HighlightedLine, kNormal,
     [](auto f) { return WholeOf(f, f->Label9); }},
    {"ListBox1 entry", Kind::Text, kNormal,
     [](auto f) {
       const TListBox* l = f->ListBox1;
       return InForm(f, l->viewport(), l->visualItemRect(l->item(0)).adjusted(2, 0, -2, 0));
     }},
    {"ListBox1 selected entry", Kind::Text, kNormal,
     [](auto f) {
       const TListBox* l = f->ListBox1;
       return InForm(f, l->viewport(), l->visualItemRect(l->item(1)).adjusted(2, 1, -2, -1));
     }},
    {"StringGrid1 header", Kind::Text, kNormal,
     [](auto f) {
       const QHeaderView* h = f->StringGrid1->horizontalHeader();
       return InForm(f, h->viewport(),
                     QRect(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height())
                         .adjusted(3, 3, -3, -3));
     }},
    {"StringGrid1 cell", Kind::Text, kNormal,
     [](auto f) {
       const TStringGrid* g = f->StringGrid1;
       return InForm(f, g->viewport(),
                     g->visualRect(g->model()->index(0, 0)).adjusted(2, 2, -3, -3));
     }},
    {"Edit1 text", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Edit1, 4); }},
    {"Button1 caption", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Button1, 4); }},
    {"Button3 caption", Kind::Text, kNormal, [](auto f) { return WholeOf(f, f->Button3, 4); }},
    {"Button2 disabled caption", Kind::DisabledCaption, kVisible,
     [](auto f) { return WholeOf(f, f->Button2, 4); }},
};

const Control* ControlNamed(const QString& name) {
  for (const Control& c : kControls)
    if (name == c.name)
      return &c;
  return nullptr;
}

const char* const kSchemes[] = {"classic", "dark", "high contrast"};

}  // namespace

class TestColours : public QObject {
  Q_OBJECT

  // What the window looked like, in one scheme reached one way.
  struct Shot {
    QImage active, inactive;
    QMap<QString, QRect> boxes;
  };
  std::map<QString, Shot> shots_;
  QPalette classic_;  // as the program sets it up on a desktop without a scheme

  // The palette a desktop hands the program at its start.
  QPalette Desktop(const QString& scheme) const {
    if (scheme == "dark")
      return DarkScheme();
    if (scheme == "high contrast")
      return HighContrastScheme();
    return QApplication::style()->standardPalette();
  }
  // The palette the program then works with.
  QPalette Settled(const QString& scheme) const {
    return scheme == "classic" ? classic_ : Desktop(scheme);
  }

  // Starts the program under `start`'s palette; when `start` differs from `scheme`, the desktop
  // switches to `scheme` in the middle of the walkthrough.
  void Take(const QString& start, const QString& scheme, Shot& shot) {
    QApplication::setPalette(Desktop(start));
    Application->Initialize();
    auto form = ShowForm();
    form->TrackBar1->Position = 0;
    AddEntries(form.get(), {"12", "-4", "30", "7", "-9", "15"});
    if (start != scheme)
      form->onWait = [&](int index) {
        if (index == 4)
          QApplication::setPalette(Settled(scheme));
      };
    Click(form->Button3);
    form->onWait = nullptr;
    form->TrackBar1->Position = 1500;
    Click(form->Button7);  // nothing is selected: the message line says so
    ClickEntry(form->ListBox1, 1);
    QVERIFY(!form->Label36->Caption.get().isEmpty());
    QCOMPARE(form->ListBox1->ItemIndex.get(), 1);
    QCOMPARE(form->Label9->Color.get(), clRed);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    shot.active = form->grab().toImage();
    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // What an inactive window paints: its palette's inactive group.
    QVERIFY(!form->isActiveWindow());
    shot.inactive = form->grab().toImage();
    for (const Control& c : kControls)
      shot.boxes[c.name] = c.box(form.get());
  }

  // Each window is rendered once, for all the rows that read it.
  const Shot* ShotOf(const QString& start, const QString& scheme) {
    const QString key = start + " > " + scheme;
    auto it = shots_.find(key);
    if (it == shots_.end()) {
      Shot shot;
      Take(start, scheme, shot);
      if (QTest::currentTestFailed())
        return nullptr;
      it = shots_.emplace(key, shot).first;
    }
    return &it->second;
  }

 private slots:
  void initTestCase() { classic_ = QApplication::palette(); }

  // The red line keeps its colour through a live change of the desktop: another scheme, the
  // style made anew, and a theme that hands every widget its scheme, while the walkthrough runs
  // and while the pause holds it.
  void ownColourSurvivesTheDesktop_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
  }
  void ownColourSurvivesTheDesktop() {
    QFETCH(bool, paused);
    auto form = ShowForm();
    form->TrackBar1->Position = 200;
    AddEntries(form.get(), {"4", "9", "1"});
    QColor seen;
    bool heldWhenSeen = false;
    const auto changeAndLook = [&] {
      QApplication::setPalette(DarkScheme());
      QApplication::setStyle(QStyleFactory::create("Fusion"));
      for (QWidget* w : form->findChildren<QWidget*>())
        w->setPalette(HighContrastScheme());
      TLabel* red = form->Label4->Color == clRed ? form->Label4 : form->Label5;
      const QImage image = red->grab().toImage();
      seen = QColor(image.pixel(image.width() - 3, image.height() / 2));
      heldWhenSeen = form->Timer1->Enabled;
    };
    bool changed = false;
    form->onWait = [&](int i) {
      if (i != 1 || changed)
        return;
      changed = true;
      if (!paused)
        return changeAndLook();
      Click(form->Button2);
      QTimer::singleShot(400, form.get(), changeAndLook);
      QTimer::singleShot(700, form.get(), [&] { Click(form->Button2); });
    };
    Click(form->Button3);
    QApplication::setPalette(classic_);
    QVERIFY(changed);
    QCOMPARE(heldWhenSeen, paused);
    QCOMPARE(seen, QColor(Qt::red));
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: 1"));
  }

  void textStandsOut_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("control");
    const int n = int(std::size(kSchemes));
    for (int s = 0; s < n; ++s) {
      const QString scheme = kSchemes[s];
      // The same scheme from the start, or switched to from the scheme before it.
      for (const QString& start : {scheme, QString(kSchemes[(s + n - 1) % n])})
        for (bool active : {true, false})
          for (const Control& c : kControls)
            QTest::addRow("%s%s%s, %s, %s", qPrintable(start == scheme ? "" : start),
                          start == scheme ? "" : " > ", qPrintable(scheme),
                          active ? "active" : "inactive", c.name)
                << start << scheme << active << QString(c.name);
    }
  }
  void textStandsOut() {
    QFETCH(QString, start);
    QFETCH(QString, scheme);
    QFETCH(bool, active);
    QFETCH(QString, control);
    const Control* c = ControlNamed(control);
    QVERIFY(c);
    const Shot* shot = ShotOf(start, scheme);
    if (!shot)
      return;
    const QImage& image = active ? shot->active : shot->inactive;
    const Reading r = Read(image, shot->boxes[control]);

    switch (c->kind) {
      case Kind::Text:
        QVERIFY2(r.contrast >= c->minimum, qPrintable(Describe(r)));
        break;
      case Kind::HighlightedLine:
        QCOMPARE(QColor(r.background), QColor(Qt::red));
        QVERIFY2(r.contrast >= c->minimum, qPrintable(Describe(r)));
        QVERIFY2(Luminance(r.ink) < Luminance(r.background), qPrintable(Describe(r)));
        break;
      case Kind::DisabledCaption: {
        const Reading enabled = Read(image, shot->boxes["Button1 caption"]);
        QVERIFY2(r.contrast >= c->minimum, qPrintable(Describe(r)));
        QVERIFY2(r.contrast < enabled.contrast,
                 qPrintable(Describe(r) + ", enabled " + Describe(enabled)));
        break;
      }
    }
    // The background is the scheme's own: the window does not keep colours of another.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    if (control == "Label2 caption")
      QCOMPARE(QColor(r.background), Settled(scheme).color(group, QPalette::Window));
    if (control == "ListBox1 entry")
      QCOMPARE(QColor(r.background), Settled(scheme).color(group, QPalette::Base));
  }
};

MINMAX_TEST_MAIN(TestColours)
#include "tst_colours.moc"
