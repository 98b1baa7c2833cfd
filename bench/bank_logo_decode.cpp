// Hostile bank logos, decoded as the client does (on a worker) and made a
// pixmap (on the interface thread): BM_HostileLogo, an icon whose directory
// states 16 x 16 and which holds a 5,000 x 5,000 PNG (a few kilobytes);
// BM_CompressedTextLogo, a 16 x 16 PNG of 254 KB whose thousand compressed
// text chunks inflate to 240 MB; BM_ManyEntryIconLogo, an icon of 253 KB
// whose 8,000 entries all hold one PNG of 10,900 chunks. Counters: the megabytes the kept pixmap
// holds and the decoded picture's texts (handed to the interface thread with
// it), the interface thread's share, and how far the process's peak
// resident memory rose (meaningful in a fresh process, on the first
// iteration: run with --benchmark_min_time=0.0000001).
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

void decodeLogos(benchmark::State& state, const QByteArray& bytes) {
  const qint64 residentBefore = statusKb("VmRSS:");
  double guiMs = 0;
  double keptMb = 0;
  double textMb = 0;
  for (auto _ : state) {
    const QImage image = BankLogoCache::decode(bytes);
    qsizetype textUnits = 0;
    for (const QString& key : image.textKeys()) textUnits += key.size() + image.text(key).size();
    textMb = double(textUnits) * 2 / (1024.0 * 1024.0);
    QElapsedTimer gui;
    gui.start();
    const QPixmap logo = QPixmap::fromImage(image);
    guiMs += double(gui.nsecsElapsed()) / 1e6;
    keptMb = double(logo.toImage().sizeInBytes()) / (1024.0 * 1024.0);
    benchmark::DoNotOptimize(logo.width());
  }
  state.counters["gui_ms"] = guiMs / double(state.iterations());
  state.counters["kept_MB"] = keptMb;
  state.counters["text_MB"] = textMb;
  state.counters["peak_rise_MB"] = double(statusKb("VmHWM:") - residentBefore) / 1024.0;
}

void BM_HostileLogo(benchmark::State& state) {
  decodeLogos(state, LogoPictures::iconHolding(LogoPictures::plainPng(QSize(5000, 5000))));
}
BENCHMARK(BM_HostileLogo)->Unit(benchmark::kMillisecond);

void BM_CompressedTextLogo(benchmark::State& state) { decodeLogos(state, LogoPictures::compressedTextLogo()); }
BENCHMARK(BM_CompressedTextLogo)->Unit(benchmark::kMillisecond);

void BM_ManyEntryIconLogo(benchmark::State& state) { decodeLogos(state, LogoPictures::manyEntryIconLogo()); }
BENCHMARK(BM_ManyEntryIconLogo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bank_logo_bench
