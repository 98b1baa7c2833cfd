// A hostile bank logo: an icon whose directory states 16 x 16 and which holds
// a 5,000 x 5,000 PNG (a few kilobytes). Timed: its decoding (on a worker in
// the client) and the pixmap made from what was decoded (on the interface
// thread). Counters: the megabytes the kept pixmap holds, and how far the
// process's peak resident memory rose (meaningful in a fresh process, on the
// first iteration: run with --benchmark_min_time=0.0000001).
#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/account/bank_card/logo_pictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace bank_logo_bench {
namespace {

qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

void BM_HostileLogo(benchmark::State& state) {
  const QByteArray bytes = LogoPictures::iconHolding(LogoPictures::plainPng(QSize(5000, 5000)));
  const qint64 residentBefore = statusKb("VmRSS:");
  double guiMs = 0;
  double keptMb = 0;
  for (auto _ : state) {
    const QImage image = BankLogoCache::decode(bytes);
    QElapsedTimer gui;
    gui.start();
    const QPixmap logo = QPixmap::fromImage(image);
    guiMs += double(gui.nsecsElapsed()) / 1e6;
    keptMb = double(logo.toImage().sizeInBytes()) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(logo.width());
  }
  state.counters["gui_ms"] = guiMs / double(state.iterations());
  state.counters["kept_MB"] = keptMb;
  state.counters["peak_rise_MB"] = double(statusKb("VmHWM:") - residentBefore) / 1024.0;
}
BENCHMARK(BM_HostileLogo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bank_logo_bench
