/*
 * Takes time, processor and memory readings inside a running program and prints them as lines of
 * text. The longer measurements run on detached threads, so the main thread stays in its event
 * loop, and each ends the process itself through Finish. The key measurement and Handled share a
 * posting time, a list of delays and a condition variable under one mutex: one thread posts a key
 * and waits, the other notes its arrival and wakes it.
 */
#include "probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputDevice>
#include <QKeyEvent>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace bench {

namespace {

std::int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// The field name includes its colon. From "VmRSS:   5120 kB" strtol skips the blanks and stops at
// the unit, giving 5120. The result is -1 when the file cannot be opened or has no such line.
long StatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f)
    return -1;
  char line[256];
  long kb = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) {
      kb = std::strtol(line + n, nullptr, 10);
      break;
    }
  std::fclose(f);
  return kb;
}

void SleepSeconds(double s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

class FirstPaintFilter : public QObject {
 public:
  FirstPaintFilter(QObject* parent, std::function<void()> then)
      : QObject(parent), then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && then_) {
      // The window's own paint event comes first; its children are painted and the result shown
      // before the event loop gets to the queued call.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Emptied before the call, because the callback may run a nested event loop for a
            // whole walkthrough; paint events arriving then find nothing to queue. A moved-from
            // function has no guaranteed state, hence the explicit null.
            auto then = std::move(then_);
            then_ = nullptr;
            then();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

// One injected key in flight at a time: its posting time, 0 when none is waiting for its handler.
std::mutex injectMutex;
std::condition_variable injectHandled;
std::int64_t injectPostedNs = 0;
std::vector<double> injectDelaysMs;

}  // namespace

std::int64_t NowNs() {
  return ClockNs(CLOCK_MONOTONIC);
}

double CpuSeconds() {
  return ClockNs(CLOCK_PROCESS_CPUTIME_ID) / 1e9;
}

long RssKb() {
  return StatusKb("VmRSS:");
}

long PeakRssKb() {
  return StatusKb("VmHWM:");
}

std::int64_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  // Large blocks that malloc maps separately are counted in hblkhd and not in uordblks, so both
  // are needed.
  return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

void Emit(const char* key, double value) {
  // Seventeen significant digits let the reader get back exactly the same double.
  std::printf("%s=%.17g\n", key, value);
}

void Finish() {
  // _exit does not flush stdio buffers, so without this the figures would be lost whenever output
  // goes to a pipe.
  std::fflush(stdout);
  _exit(0);
}

void EmitStartup() {
  Emit("paint_ns", static_cast<double>(NowNs()));
  Emit("peak_rss_kb", PeakRssKb());
  Emit("heap_kb", HeapInUse() / 1024.0);
  Finish();
}

void OnFirstPaint(QWidget* window, std::function<void()> then) {
  window->installEventFilter(new FirstPaintFilter(window, std::move(then)));
}

void MeasureIdleThenFinish(const char* key, double warmup, double seconds) {
  std::thread([key, warmup, seconds] {
    SleepSeconds(warmup);
    const double cpu0 = CpuSeconds();
    const std::int64_t wall0 = NowNs();
    SleepSeconds(seconds);
    const double cpu1 = CpuSeconds();
    const std::int64_t wall1 = NowNs();
    // Divides by the time that really passed, since a sleep may overrun: 0.02 s of processor time
    // over 4 s gives 0.005.
    Emit(key, (cpu1 - cpu0) / ((wall1 - wall0) / 1e9));
    Finish();
  }).detach();
}

void MeasureResponsivenessThenFinish(QObject* target, double warmup, int count) {
  // A key event made without a device names the primary keyboard, which the toolkit makes on
  // first use; made here, it belongs to the main thread.
  QInputDevice::primaryKeyboard();
  std::thread([target, warmup, count] {
    SleepSeconds(warmup);
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> gapMs(10, 50);
    int lost = 0;
    for (int i = 0; i < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(rng)));
      // Left comes first, as a slider at its maximum can only move down; alternating keeps its
      // position changing. The event queue takes ownership of the event.
      auto* key =
          new QKeyEvent(QEvent::KeyPress, i % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
      {
        std::lock_guard<std::mutex> lock(injectMutex);
        // Set before posting, because the handler may run before postEvent returns and would take
        // a zero for a key that was not injected.
        injectPostedNs = NowNs();
      }
      QCoreApplication::postEvent(target, key);
      std::unique_lock<std::mutex> lock(injectMutex);
      // The predicate also covers a key handled before this wait began. After five seconds the key
      // counts as lost, and clearing its time lets the next one start afresh.
      if (!injectHandled.wait_for(lock, std::chrono::seconds(5), [] { return !injectPostedNs; })) {
        ++lost;
        injectPostedNs = 0;
      }
    }
    std::vector<double> delays;
    {
      std::lock_guard<std::mutex> lock(injectMutex);
      delays = injectDelaysMs;
    }
    std::sort(delays.begin(), delays.end());
    if (!delays.empty()) {
      // With an even count this is the upper of the two middle values: of 100 delays, the 51st.
      Emit("respond_median_ms", delays[delays.size() / 2]);
      Emit("respond_max_ms", delays.back());
    }
    Emit("respond_lost", lost);
    Finish();
  }).detach();
}

void Handled() {
  // Read before taking the lock, so that waiting for the mutex does not lengthen the delay.
  const std::int64_t now = NowNs();
  std::lock_guard<std::mutex> lock(injectMutex);
  if (!injectPostedNs)
    return;  // not one of the injected keys
  injectDelaysMs.push_back((now - injectPostedNs) / 1e6);
  injectPostedNs = 0;
  injectHandled.notify_one();
}

void StartWatchdog(double seconds) {
  std::thread([seconds] {
    SleepSeconds(seconds);
    // The key's "error" prefix and the exit status 2 each make bench_run discard the run.
    Emit("error_timeout", seconds);
    std::fflush(stdout);
    _exit(2);
  }).detach();
}

}  // namespace bench
