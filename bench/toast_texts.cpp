// The toast with hostile memos (a server's text shown as it came): the
// interface thread's cost of one toast, from the call to the window painted
// with it. Each iteration shows a different text (an identical one in a
// burst is not shown again). BM_ToastFiftyHeavyMemos shows 50 different
// heavy memos in a row and counts the longest one (a gap of the interface
// thread) and how many took over a 16 ms frame, in the thread's CPU time (a
// loaded machine stretches wall time) and in wall time.
#include "cpu_time.h"
#include "widgets/overlay/toast_widget.h"

#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>

namespace toast_bench {
namespace {

constexpr int kHeavy = 65535;

QString shortMemo(int i) { return QStringLiteral("委托已提交 %1").arg(i); }
QString accents(int i) { return QString(QChar(u'a' + i % 26)) + QString(kHeavy, QChar(0x0301)); }
QString zeroWidthSpaces(int i) { return QString(kHeavy, QChar(0x200B)) + QStringLiteral("word%1").arg(i); }
QString cjk(int i) { return QString::number(i) + QString(kHeavy / 2, QChar(0x884C)); }
QString emoji(int i) { return QString::number(i) + QStringLiteral("😀").repeated(kHeavy / 4); }
QString oneWord(int i) { return QString::number(i) + QString(kHeavy, u'W'); }
// Letters under 15 combining marks each.
QString stackedMarks(int i) {
  const QString letter = QString(QChar(u'a' + i % 26)) + QString(15, QChar(0x0301));
  return letter.repeated(kHeavy / letter.size());
}

void paintNow(QWidget& window) { window.repaint(); }

void BM_Toast(benchmark::State& state, const std::function<QString(int)>& text) {
  QWidget window;
  window.resize(1200, 800);
  window.show();
  Toast toast(&window);
  int i = 0;
  for (auto _ : state) {
    toast.toast(text(i++));
    paintNow(window);
  }
}
BENCHMARK_CAPTURE(BM_Toast, short_memo, shortMemo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, combining_accents, accents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, zero_width_spaces, zeroWidthSpaces)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, cjk, cjk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, emoji, emoji)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, one_word, oneWord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Toast, stacked_marks, stackedMarks)->Unit(benchmark::kMillisecond);

double threadCpuMs() { return double(CpuTime::threadNs()) / 1e6; }

void BM_ToastFiftyHeavyMemos(benchmark::State& state) {
  double longestCpu = 0;
  double longestWall = 0;
  int overFrame = 0;
  for (auto _ : state) {
    QWidget window;
    window.resize(1200, 800);
    window.show();
    Toast toast(&window);
    for (int i = 0; i < 50; ++i) {
      QElapsedTimer wall;
      wall.start();
      const double cpu = threadCpuMs();
      toast.toast(accents(i));
      paintNow(window);
      const double cpuMs = threadCpuMs() - cpu;
      longestCpu = std::max(longestCpu, cpuMs);
      longestWall = std::max(longestWall, double(wall.nsecsElapsed()) / 1e6);
      if (cpuMs > 16) ++overFrame;
    }
  }
  state.counters["longest_cpu_ms"] = longestCpu;
  state.counters["longest_wall_ms"] = longestWall;
  state.counters["over_16ms"] = double(overFrame) / double(state.iterations());
}
BENCHMARK(BM_ToastFiftyHeavyMemos)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toast_bench
