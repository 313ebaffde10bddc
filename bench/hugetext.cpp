// Huge entries: how long the program takes, in a Release build, to add a 1 MB entry with Enter,
// to open the error report for it, and to show a 131 KB entry's tooltip, and where that tooltip
// lies. One process per run; prints "key=value" lines.
// Usage: bench_hugetext [runs]   (QT_QPA_PLATFORM=offscreen, as the tests run)

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Form1.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::unique_ptr<TForm1> NewForm() {
  TForm1* f = nullptr;
  Application->CreateForm(f);
  std::unique_ptr<TForm1> form(f);
  form->show();
  (void)QTest::qWaitForWindowExposed(form.get());
  return form;
}

// Enter in the edit field holding `text`, until the list has drawn the new entry; and, apart,
// one repaint of the field itself. The toolkit's field lays out and draws all of its text at
// every repaint (each blink of the cursor too), with or without Enter; Enter selects the text,
// which costs the field one more of them.
void EnterMs(const QString& text, double* enter, double* field) {
  auto form = NewForm();
  form->Edit1->Text = text;
  form->Edit1->setFocus();
  // The paste itself is laid out by the toolkit's field before Enter is pressed.
  form->Edit1->repaint();
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  // Drawn apart from the window, so that the field's own repaint is not counted here.
  (void)form->ListBox1->grab();
  *enter = clock.nsecsElapsed() / 1e6;
  clock.restart();
  form->Edit1->repaint();
  *field = clock.nsecsElapsed() / 1e6;
}

// From the click on "Nájdi minimum" to the error report on the screen; then how long OK takes
// to give control back.
void ErrorBoxMs(const QString& text, double* open, double* close) {
  auto form = NewForm();
  form->TrackBar1->Position = 0;
  form->Edit1->Text = text;
  form->Button1->click();
  form->Edit1->Text = "463";
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  QTimer poll;
  poll.setInterval(0);
  double shown = -1, dismissed = -1;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || shown >= 0)
      return;
    box->repaint();
    shown = clock.nsecsElapsed() / 1e6;
    poll.stop();
    clock.restart();
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  clock.start();
  form->Button3->click();
  QCoreApplication::processEvents();
  dismissed = clock.nsecsElapsed() / 1e6;
  *open = shown;
  *close = dismissed;
}

// The tooltip of an entry too wide for the list: time to show it, and its size and place.
void ToolTip(const QString& text, double* ms, QRect* where) {
  auto form = NewForm();
  form->Edit1->Text = text;
  form->Button1->click();
  QWidget* viewport = form->ListBox1->viewport();
  const QPoint pos = form->ListBox1->visualItemRect(form->ListBox1->item(0)).center();
  QHelpEvent e(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
  QElapsedTimer clock;
  clock.start();
  QApplication::sendEvent(viewport, &e);
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::ToolTip && w->isVisible())
      tip = w;
  if (tip)
    tip->repaint();
  *ms = clock.nsecsElapsed() / 1e6;
  *where = tip ? tip->frameGeometry() : QRect();
  QToolTip::hideText();
}

}  // namespace

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  Application->Initialize();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const QString mb = QString(1 << 20, QLatin1Char('7'));
  const QString mbWords = QStringLiteral("abc12 ").repeated((1 << 20) / 6);
  const QString kb131 = QString(131 * 1024, QLatin1Char('x'));

  std::vector<double> enter, field, open, close, tip;
  QRect tipRect;
  if (argc > 2 && QByteArray(argv[2]) == "enter") {  // for a profiler
    double e = 0, f = 0;
    EnterMs(mb, &e, &f);
    std::printf("enter_1mb_ms=%.1f\nfield_1mb_repaint_ms=%.1f\n", e, f);
    return 0;
  }
  for (int r = 0; r < runs; ++r) {
    double e = 0, f = 0;
    EnterMs(mb, &e, &f);
    enter.push_back(e);
    field.push_back(f);
    double o = 0, c = 0;
    ErrorBoxMs(mbWords, &o, &c);
    open.push_back(o);
    close.push_back(c);
    double t = 0;
    ToolTip(kb131, &t, &tipRect);
    tip.push_back(t);
  }
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::printf("enter_1mb_ms=%.1f\n", Median(enter));
  std::printf("field_1mb_repaint_ms=%.1f\n", Median(field));
  std::printf("error_box_1mb_open_ms=%.1f\n", Median(open));
  std::printf("error_box_1mb_ok_to_idle_ms=%.1f\n", Median(close));
  std::printf("tooltip_131kb_ms=%.1f\n", Median(tip));
  std::printf("tooltip_131kb_rect=%d,%d %dx%d\n", tipRect.x(), tipRect.y(), tipRect.width(),
              tipRect.height());
  std::printf("tooltip_131kb_on_screen=%d\n", screen.contains(tipRect) ? 1 : 0);
  std::printf("screen=%dx%d\n", screen.width(), screen.height());
  return 0;
}
