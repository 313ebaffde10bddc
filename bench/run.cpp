// Runs the program and the empty-window floor several times in every mode, one process at a
// time, and prints each figure as the median over the runs, next to the floor's and as a ratio.
// Usage: bench_run [runs]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. RunOnce passes it to posix_spawn, so a child runs
// in the same environment as this process, QT_QPA_PLATFORM included.
extern char** environ;

namespace {

using Values = std::map<std::string, double>;

// CLOCK_MONOTONIC is one clock for the whole machine, so a reading taken here can be subtracted
// from one taken in a child. The braces widen tv_sec to 64 bits before the multiplication.
std::int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// main sets it before its first call of RunOnce, which builds the program's path from it.
std::string directory;  // where this program and the two measured ones are

// One process of `program` in `mode`; its "key=value" lines, plus the start-up time when it
// reported its first paint. An empty result means the run failed.
Values RunOnce(const std::string& program, const std::string& mode) {
  int fds[2];
  // O_CLOEXEC closes both ends in the child at exec. The duplicate made below as descriptor 1 does
  // not inherit the flag, so the child holds the pipe as its standard output alone.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    std::exit(1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  // The child's own messages are dropped unless BENCH_VERBOSE is set; an empty value counts as
  // set.
  if (!std::getenv("BENCH_VERBOSE"))
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // argv takes pointers to writable characters, so both strings are local copies that live until
  // the spawn is over.
  std::string path = directory + "/" + program;
  std::string arg = mode;
  char* argv[] = {path.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // Read before the spawn, so that the start-up time includes creating the process and loading its
  // libraries.
  const std::int64_t start = NowNs();
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end before it reads; while that stays open, read never
  // reports end of file and the loop below would wait forever.
  close(fds[1]);
  // posix_spawn returns the error number instead of setting errno. A program that cannot be
  // started ends the whole benchmark, while one that fails later only yields an empty result.
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(spawned));
    std::exit(1);
  }

  std::string out;
  char buffer[4096];
  // The pipe is drained before waitpid: a child blocked on a full pipe could not exit, and each
  // process would wait for the other.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);

  Values values;
  size_t begin = 0;
  // A last line without a newline still counts, a line without "=" is skipped, and a repeated key
  // keeps its last value. "waits=5001" becomes the key "waits" with the value 5001.
  while (begin < out.size()) {
    size_t end = out.find('\n', begin);
    if (end == std::string::npos)
      end = out.size();
    const std::string line = out.substr(begin, end - begin);
    const size_t eq = line.find('=');
    if (eq != std::string::npos)
      values[line.substr(0, eq)] = std::strtod(line.c_str() + eq + 1, nullptr);
    begin = end + 1;
  }
  // A run fails by a signal, by a nonzero exit status, or by a key that starts with "error", such
  // as error_unknown_mode, which a child can report and still exit normally.
  const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                      std::any_of(values.begin(), values.end(),
                                  [](const auto& kv) { return kv.first.rfind("error", 0) == 0; });
  if (failed) {
    std::fprintf(stderr, "%s %s failed (status %d): %s\n", program.c_str(), mode.c_str(), status,
                 out.c_str());
    return {};
  }
  // The key is looked for first because operator[] would insert a zero for a missing one. A first
  // paint 85,000,000 ns after the start gives 85.0 ms.
  if (values.count("paint_ns"))
    values["startup_ms"] = (values["paint_ns"] - static_cast<double>(start)) / 1e6;
  return values;
}

// The program and the mode together identify the results; the mode is also the child's only
// argument.
struct Job {
  const char* program;
  const char* mode;
  int repeats;  // per round: start-ups are short and scatter most on a busy machine
};

// One round goes through this table in order, so a change in the machine's load touches the floor
// and the program alike. The repeats add up to 21 processes per round, or 105 for the default five
// rounds.
const Job kJobs[] = {
    {"bench_floor", "startup", 4},    {"bench_floor", "startup-text", 4},
    {"bench_minmax", "startup", 4},   {"bench_floor", "idle", 1},
    {"bench_minmax", "idle-wait", 1}, {"bench_minmax", "idle-paused", 1},
    {"bench_minmax", "idle-none", 1}, {"bench_minmax", "idle-asking", 1},
    {"bench_floor", "respond", 1},    {"bench_minmax", "respond", 1},
    {"bench_floor", "pass", 1},       {"bench_minmax", "throughput", 1},
};

// The key into the results; the floorJob strings below must be spelled exactly this way.
std::string Name(const Job& job) {
  return std::string(job.program) + " " + job.mode;
}

// ValueAtMost tests the scaled median, RatioAtMost that median divided by the floor's.
enum class Target { None, ValueAtMost, RatioAtMost };

struct Figure {
  const char* label;
  const char* mode;  // of bench_minmax
  const char* key;
  const char* floorJob;  // "program mode", or nullptr when the floor has no such figure
  const char* floorKey;
  // Applied to the program's and the floor's medians alike, so it cancels out in the ratio.
  double scale;
  const char* format;
  Target target;
  double limit;
};

// Each floorJob has to name a job of kJobs, or its floor and ratio print as "-". A start-up of 90
// ms over a floor of 80 ms gives 1.125, which meets a limit of 1.15.
const Figure kFigures[] = {
    {"start-up to first paint, ms", "startup", "startup_ms", "bench_floor startup", "startup_ms", 1,
     "%.1f", Target::RatioAtMost, 1.15},
    {"  the same against a window with one label", "startup", "startup_ms",
     "bench_floor startup-text", "startup_ms", 1, "%.1f", Target::None, 0},
    {"peak resident size after start-up, MiB", "startup", "peak_rss_kb", "bench_floor startup",
     "peak_rss_kb", 1 / 1024.0, "%.1f", Target::RatioAtMost, 1.15},
    {"  the same against a window with one label", "startup", "peak_rss_kb",
     "bench_floor startup-text", "peak_rss_kb", 1 / 1024.0, "%.1f", Target::None, 0},
    {"  of it heap in use, MiB", "startup", "heap_kb", "bench_floor startup", "heap_kb", 1 / 1024.0,
     "%.1f", Target::None, 0},
    {"idle CPU s/s (a) walkthrough waiting, pace 3000", "idle-wait", "idle_cpu", "bench_floor idle",
     "idle_cpu", 1, "%.5f", Target::ValueAtMost, 0.005},
    {"idle CPU s/s (b) walkthrough paused", "idle-paused", "idle_cpu", "bench_floor idle",
     "idle_cpu", 1, "%.5f", Target::ValueAtMost, 0.005},
    {"idle CPU s/s (c) no walkthrough", "idle-none", "idle_cpu", "bench_floor idle", "idle_cpu", 1,
     "%.5f", Target::ValueAtMost, 0.005},
    {"idle CPU s/s (d) a question waiting for its answer", "idle-asking", "idle_cpu",
     "bench_floor idle", "idle_cpu", 1, "%.5f", Target::ValueAtMost, 0.005},
    {"input to handler during a wait, median, ms", "respond", "respond_median_ms",
     "bench_floor respond", "respond_median_ms", 1, "%.3f", Target::ValueAtMost, 2},
    {"input to handler during a wait, max, ms", "respond", "respond_max_ms", "bench_floor respond",
     "respond_max_ms", 1, "%.3f", Target::ValueAtMost, 20},
    {"pace 0, 5000 entries: ms per wait", "throughput", "ms_per_wait", "bench_floor pass",
     "pass_ms", 1, "%.3f", Target::RatioAtMost, 1.2},
    {"memory per trace row, heap bytes", "throughput", "row_bytes", nullptr, nullptr, 1, "%.0f",
     Target::None, 0},
    {"memory per trace row, resident bytes", "throughput", "row_rss_bytes", nullptr, nullptr, 1,
     "%.0f", Target::None, 0},
};

// Runs without the key are left out, so the result can be shorter than the input or empty. Sorting
// serves Median and lets main read the extremes from both ends.
std::vector<double> Collect(const std::vector<Values>& runs, const char* key) {
  std::vector<double> out;
  for (const Values& v : runs) {
    const auto it = v.find(key);
    if (it != v.end())
      out.push_back(it->second);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Needs a sorted vector with at least one value, which callers check. An even count averages the
// middle two: 1, 2, 4, 9 gives 3.
double Median(const std::vector<double>& sorted) {
  const size_t n = sorted.size();
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The format must hold exactly one conversion for a double; text beyond 63 characters is cut.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Returns "?" when the file cannot be opened as well as when no line starts with the prefix.
std::string FirstLine(const char* file, const char* prefix) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0)
      return line;
  return "?";
}

// Keeps what follows the first colon, without leading blanks: "MemTotal:   2048 kB" becomes "2048
// kB". The "?" of FirstLine has no colon and passes unchanged.
std::string Trim(std::string s) {
  const size_t colon = s.find(':');
  if (colon != std::string::npos)
    s = s.substr(colon + 1);
  const size_t first = s.find_first_not_of(" \t");
  return first == std::string::npos ? s : s.substr(first);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char* argv[]) {
  // An argument that is not a number reads as 0 and is raised to one run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string self = argv[0];
  const size_t slash = self.rfind('/');
  directory = slash == std::string::npos ? "." : self.substr(0, slash);

  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("machine: %ld processors, %s, memory %s\n", sysconf(_SC_NPROCESSORS_ONLN),
              Trim(FirstLine("/proc/cpuinfo", "model name")).c_str(),
              Trim(FirstLine("/proc/meminfo", "MemTotal")).c_str());
  std::printf(
      "platform: %s; %d runs of each (start-ups 4 times as many), medians; "
      "load average at start %s\n",
      platform ? platform : "(Qt's default)", runs, LoadAverage().c_str());
  // Progress goes to standard error, so the heading is flushed to keep it ahead when standard
  // output is buffered.
  std::fflush(stdout);

  // Once each, unmeasured, so that the first measured start-up finds the libraries and the font
  // cache in memory as every later one does.
  RunOnce("bench_floor", "startup");
  RunOnce("bench_minmax", "startup");

  std::map<std::string, std::vector<Values>> results;
  for (int run = 1; run <= runs; ++run)
    for (const Job& job : kJobs) {
      std::fprintf(stderr, "run %d/%d: %s\n", run, runs, Name(job).c_str());
      for (int i = 0; i < job.repeats; ++i) {
        const Values v = RunOnce(job.program, job.mode);
        // Failed runs are not stored; the medians rest on those that succeeded.
        if (!v.empty())
          results[Name(job)].push_back(v);
      }
    }

  std::printf("load average at end %s\n\n", LoadAverage().c_str());
  std::printf("%-48s %10s %21s %10s %7s  %s\n", "figure", "program", "spread over runs", "floor",
              "ratio", "target");
  for (const Figure& f : kFigures) {
    // When every run of a job failed, operator[] supplies an empty vector and the row says
    // "failed".
    const std::vector<double> values =
        Collect(results[std::string("bench_minmax ") + f.mode], f.key);
    if (values.empty()) {
      std::printf("%-48s %10s\n", f.label, "failed");
      continue;
    }
    const double value = Median(values) * f.scale;
    const std::string spread = Format(f.format, values.front() * f.scale) + " .. " +
                               Format(f.format, values.back() * f.scale);
    std::string floorText = "-", ratioText = "-";
    double ratio = 0;
    if (f.floorJob) {
      const std::vector<double> floors = Collect(results[f.floorJob], f.floorKey);
      if (!floors.empty()) {
        const double floor = Median(floors) * f.scale;
        floorText = Format(f.format, floor);
        // A floor of zero, possible for idle processor time, allows no division, so the ratio
        // stays "-".
        if (floor > 0) {
          ratio = value / floor;
          ratioText = Format("%.2f", ratio);
        }
      }
    }
    // A ratio still at 0 means that none could be taken, and a ratio target then counts as missed.
    std::string target = "-";
    if (f.target == Target::ValueAtMost)
      target = "<= " + Format("%g", f.limit) + (value <= f.limit ? "  met" : "  MISSED");
    else if (f.target == Target::RatioAtMost)
      target = "ratio <= " + Format("%g", f.limit) +
               (ratio > 0 && ratio <= f.limit ? "  met" : "  MISSED");
    std::printf("%-48s %10s %21s %10s %7s  %s\n", f.label, Format(f.format, value).c_str(),
                spread.c_str(), floorText.c_str(), ratioText.c_str(), target.c_str());
  }
  const std::vector<double> waits = Collect(results["bench_minmax throughput"], "waits");
  if (!waits.empty())
    std::printf(
        "\n(pace 0: %.0f waits per walkthrough; the floor of a wait is one event pass and "
        "one 1 ms sleep in the empty window)\n",
        Median(waits));
  return 0;
}
