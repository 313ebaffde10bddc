#pragma once

// What the measured program and the empty-window floor share: clocks, memory readings, and the
// ways a figure is taken from inside a running program. A figure leaves the program as one
// "key=value" line on standard output; bench_run collects them.

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace bench {

// The same for both programs, so that their figures compare.
constexpr int kClientWidth = 1002;
constexpr int kClientHeight = 342;
constexpr double kIdleWarmup = 1.5;  // seconds before the measuring starts
constexpr double kIdleSeconds = 4.0;
constexpr double kKeyWarmup = 0.5;
constexpr int kKeys = 100;

// The system-wide monotonic clock, so that bench_run's reading before the start of a process and
// the process's own readings can be subtracted.
std::int64_t NowNs();
// Processor time of the whole process, every thread, in seconds.
double CpuSeconds();
// Resident size and its peak so far, from /proc/self/status.
long RssKb();
long PeakRssKb();
// Bytes the allocator has handed out and not taken back.
std::int64_t HeapInUse();

void Emit(const char* key, double value);
// Flushes the figures and leaves at once: tearing the window down is not measured.
[[noreturn]] void Finish();

// The figures of a start-up, taken at the first paint; then finishes the process.
[[noreturn]] void EmitStartup();

// Runs `then` once, when `window` has finished painting for the first time.
void OnFirstPaint(QWidget* window, std::function<void()> then);

// Processor seconds per wall second over `seconds`, taken on a thread of its own after `warmup`
// so that the measuring itself never wakes the event loop; then finishes the process.
void MeasureIdleThenFinish(const char* key, double warmup, double seconds);

// Posts key presses to `target` from another thread, as the window system's reader would, one at
// a time at irregular intervals; `Handled` is called by the handler that the key runs. When all
// are done, emits the median and the maximum delay from posting to handler and finishes.
void MeasureResponsivenessThenFinish(QObject* target, double warmup, int count);
void Handled();

// Holds the process to a time limit, so that a measuring that goes wrong cannot hang the run.
void StartWatchdog(double seconds);

}  // namespace bench
