// The program, started as app/main.cpp starts it, with the probes of the benchmark around it.

#include <random>

#include "Form1.h"
#include "probe.h"

namespace {

// Counts the calls of the virtual Delay and still performs each wait, so the pace stays that of
// the real form.
class BenchForm : public TForm1 {
 public:
  long waits = 0;
  void Delay(int ms) override {
    ++waits;
    TForm1::Delay(ms);
  }
};

// The fixed seed gives every run the same entries. A remainder of 0 to 200000, less 100000, covers
// -100000 to 100000. This has to come before a walkthrough, because Button3 starts out disabled.
void AddEntries(TForm1* form, int count) {
  std::minstd_rand rng(7);
  for (int i = 0; i < count; ++i) {
    form->Edit1->Text = IntToStr(static_cast<int>(rng() % 200001) - 100000);
    form->Button1->click();
  }
}

// Runs a minimum walkthrough; it only returns when it is over.
void Walk(TForm1* form, int entries, int pace) {
  AddEntries(form, entries);
  form->TrackBar1->Position = pace;
  form->Button3->click();
}

void Throughput(BenchForm* form) {
  constexpr int kEntries = 5000;
  AddEntries(form, kEntries);
  form->TrackBar1->Position = 0;
  // Read once the entries are in and the slider is set, so that the growth found later leaves them
  // out.
  const std::int64_t heap = bench::HeapInUse();
  const long rss = bench::RssKb();
  form->waits = 0;
  const std::int64_t start = bench::NowNs();
  form->Button3->click();
  const std::int64_t end = bench::NowNs();
  // The header row is no trace row: a RowCount of 5000 means 4999 rows to divide by.
  const int rows = form->StringGrid1->RowCount - 1;
  bench::Emit("ms_per_wait", (end - start) / 1e6 / form->waits);
  bench::Emit("waits", form->waits);
  bench::Emit("row_bytes", static_cast<double>(bench::HeapInUse() - heap) / rows);
  bench::Emit("row_rss_bytes", (bench::RssKb() - rss) * 1024.0 / rows);
  bench::Finish();
}

}  // namespace

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  const QByteArray mode = argc > 1 ? argv[1] : "startup";
  bench::StartWatchdog(mode == "throughput" ? 600 : 120);

  Application->Initialize();
  BenchForm* form = nullptr;
  Application->CreateForm(form);
  Form1 = form;
  bench::OnFirstPaint(form, [form, mode] {
    if (mode == "startup") {
      bench::EmitStartup();
    } else if (mode == "idle-none") {
      bench::MeasureIdleThenFinish("idle_cpu", bench::kIdleWarmup, bench::kIdleSeconds);
    } else if (mode == "idle-wait") {
      bench::MeasureIdleThenFinish("idle_cpu", bench::kIdleWarmup, bench::kIdleSeconds);
      Walk(form, 50, 3000);
    } else if (mode == "idle-paused") {
      bench::MeasureIdleThenFinish("idle_cpu", bench::kIdleWarmup, bench::kIdleSeconds);
      // Clicked from inside the walkthrough's first wait.
      QTimer::singleShot(300, form->Button2, [form] { form->Button2->click(); });
      Walk(form, 50, 3000);
    } else if (mode == "idle-asking") {
      // A question waits for its answer, without a time limit, from the first pass on.
      bench::MeasureIdleThenFinish("idle_cpu", bench::kIdleWarmup, bench::kIdleSeconds);
      form->CheckBox1->Checked = true;
      Walk(form, 50, 0);
    } else if (mode == "respond") {
      // The slider's handler is the one an arrow key runs; the probe notes when it starts.
      form->TrackBar1->OnChange = [change = form->TrackBar1->OnChange](TObject* Sender) {
        bench::Handled();
        change(Sender);
      };
      bench::MeasureResponsivenessThenFinish(form->TrackBar1, bench::kKeyWarmup, bench::kKeys);
      Walk(form, 50, 3000);
    } else if (mode == "throughput") {
      Throughput(form);
    } else {
      bench::Emit("error_unknown_mode", 1);
      bench::Finish();
    }
  });
  Application->Run();
  delete form;
  return 0;
}
