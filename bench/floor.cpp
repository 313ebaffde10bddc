// The floor: a window of the toolkit with nothing on it, measured exactly as the program is.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <chrono>
#include <thread>

#include "probe.h"

namespace {

class KeyProbe : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress)
      bench::Handled();
    return false;
  }
};

// The cheapest step wait there can be: one event pass and one millisecond's sleep.
void MeasurePassAndSleep() {
  constexpr int kPasses = 1000;
  const std::int64_t start = bench::NowNs();
  for (int i = 0; i < kPasses; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  bench::Emit("pass_ms", (bench::NowNs() - start) / 1e6 / kPasses);
  bench::Finish();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QByteArray mode = argc > 1 ? argv[1] : "startup";
  bench::StartWatchdog(120);

  QWidget window;
  // The program's client size, so that both hold and paint a surface of the same size.
  window.resize(bench::kClientWidth, bench::kClientHeight);
  // A second floor for the start-up: the same window with one line of text, which is what
  // brings in the toolkit's fonts.
  if (mode == "startup-text")
    (new QLabel(QStringLiteral("Nájdenie minima, maxima"), &window))->move(8, 8);
  KeyProbe keys;
  bench::OnFirstPaint(&window, [&] {
    if (mode.startsWith("startup")) {
      bench::EmitStartup();
    } else if (mode == "idle") {
      bench::MeasureIdleThenFinish("idle_cpu", bench::kIdleWarmup, bench::kIdleSeconds);
    } else if (mode == "respond") {
      window.installEventFilter(&keys);
      bench::MeasureResponsivenessThenFinish(&window, bench::kKeyWarmup, bench::kKeys);
    } else if (mode == "pass") {
      MeasurePassAndSleep();
    } else {
      bench::Emit("error_unknown_mode", 1);
      bench::Finish();
    }
  });
  window.show();
  return app.exec();
}
