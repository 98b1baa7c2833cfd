// A sustained quote flood of one million quotes per second as the GUI thread
// meets it. Each iteration is one 60 Hz display frame in which a frame's
// worth of quotes (16,667) arrives. As on the real socket, the client reads
// at most its read buffer (256 KiB) at a time and reads again only once
// every frame of the last read was handled (one slice per event-loop turn);
// what it has not read yet waits in the kernel. The iteration time is the
// frame's busy time on the wall clock, as the frame budget counts it (what
// painting and input have left is the rest of 16.7 ms); the counters give
// the same in the thread's CPU time (on a loaded machine the wall time holds
// the waits for a core), the worst frame (wall time), the longest single turn
// and the quotes still waiting in the kernel at the end (a backlog that grows
// means the client cannot keep up). Every quote must be delivered, in order.
#include "cpu_time.h"
#include "services/protobuf/quote_message.pb.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>

namespace quote_flood_bench {
namespace {

constexpr int kQuotesPerSecond = 1'000'000;
constexpr int kFramesPerSecond = 60;
constexpr int kQuotesPerFrame = kQuotesPerSecond / kFramesPerSecond;
constexpr int kCodes = 500;  // a busy watchlist and market list

// One display frame's read: quotes of `kCodes` securities with five levels.
QByteArray frameRead(int frameIndex) {
  QByteArray bytes;
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* q = message.mutable_yshqinfo();
  q->set_exchangeid("XSHG");
  q->set_currencyno("CNY");
  q->set_tapidtstamp("2026-12-14 10:00:00.000");
  for (int level = 0; level < 5; ++level) {
    q->add_qbidprice(10.5 - 0.01 * level);
    q->add_qbidqty(100 * (level + 1));
    q->add_qaskprice(10.51 + 0.01 * level);
    q->add_qaskqty(100 * (level + 1));
  }
  for (int i = 0; i < kQuotesPerFrame; ++i) {
    const int code = 600000 + i % kCodes;
    q->set_contractno1(std::to_string(code) + "_XSHG");
    q->set_commodityno(std::to_string(code));
    // The sequence number rides in the price, so order and loss show.
    q->set_qlastprice(double(frameIndex) * kQuotesPerFrame + i + 1);
    const std::string body = message.SerializeAsString();
    QByteArray header(8, '\0');
    qToBigEndian<quint32>(quint32(body.size()), header.data() + 4);
    bytes += header;
    bytes.append(body.data(), qsizetype(body.size()));
  }
  return bytes;
}

void BM_QuoteFloodFrameCost(benchmark::State& state) {
  // Reads are prepared ahead, cut as the socket hands them over (a chunk of
  // at most the read buffer each): making them is not the client's work.
  constexpr int kDistinctReads = 8;
  QList<QByteArray> reads;
  QList<QList<QByteArray>> readChunks;
  for (int i = 0; i < kDistinctReads; ++i) {
    reads.append(frameRead(i));
    QList<QByteArray>& chunks = readChunks.emplace_back();
    for (qsizetype at = 0; at < reads.last().size(); at += SocketLink::kReadBufferBytes)
      chunks.append(reads.last().mid(at, SocketLink::kReadBufferBytes));
  }

  MQSocketManager manager;
  QObject subscriber;
  QHash<QString, double> lastPrices;  // what a list model keeps per row
  qint64 delivered = 0;
  bool inOrder = true;
  double expected = 1;
  EventSubscription subscription = SocketPushes::onQuote(&subscriber, [&](const YsHqInfo& quote) {
    const double price = quote.qLastPrice;
    // Reads repeat every kDistinctReads frames: the sequence wraps with them.
    if (price != expected && price != 1) inOrder = false;
    expected = price + 1;
    lastPrices[quote.contractNo1] = price;
    ++delivered;
  });

  // What the kernel holds for the socket: the reads' bytes, in order.
  std::deque<QByteArray> kernel;
  qint64 kernelBytes = 0;
  qint64 sent = 0;
  double worstFrameMs = 0;
  double worstTurnMs = 0;
  qint64 cpuNs = 0;
  int frame = 0;
  constexpr qint64 kFrameNs = 1'000'000'000LL / kFramesPerSecond;
  for (auto _ : state) {
    for (const QByteArray& chunk : readChunks[frame % kDistinctReads]) kernel.push_back(chunk);
    kernelBytes += reads[frame % kDistinctReads].size();
    sent += kQuotesPerFrame;
    QElapsedTimer frameTime;
    frameTime.start();
    const qint64 cpuAtStart = CpuTime::threadNs();
    QElapsedTimer turn;
    // Busy until everything that arrived is handled or the frame is over.
    while (frameTime.nsecsElapsed() < kFrameNs && (manager.framesWaiting() || !kernel.empty())) {
      turn.start();
      if (manager.framesWaiting()) {
        QCoreApplication::processEvents();  // the next slice
      } else {
        kernelBytes -= kernel.front().size();
        manager.socketOnMessage(kernel.front());
        kernel.pop_front();
      }
      worstTurnMs = std::max(worstTurnMs, turn.nsecsElapsed() / 1e6);
    }
    const qint64 frameNs = frameTime.nsecsElapsed();
    cpuNs += CpuTime::threadNs() - cpuAtStart;
    worstFrameMs = std::max(worstFrameMs, frameNs / 1e6);
    state.SetIterationTime(double(frameNs) / 1e9);
    ++frame;
  }
  // The quotes the client had not read at the end, by bytes.
  const double backlog = double(kernelBytes) / reads.first().size() * kQuotesPerFrame;
  while (!kernel.empty() || manager.framesWaiting()) {
    if (manager.framesWaiting()) {
      QCoreApplication::processEvents();
    } else {
      manager.socketOnMessage(kernel.front());
      kernel.pop_front();
    }
  }
  subscription.cancel();
  benchmark::DoNotOptimize(lastPrices.size());
  if (delivered != sent) state.SkipWithError("quotes lost on the way");
  if (!inOrder) state.SkipWithError("quotes out of order");
  state.SetItemsProcessed(sent);
  state.counters["cpu_ms_per_frame"] = double(cpuNs) / 1e6 / double(std::max<qint64>(frame, 1));
  state.counters["worst_frame_ms"] = worstFrameMs;
  state.counters["worst_turn_ms"] = worstTurnMs;
  state.counters["backlog_quotes"] = backlog;
}
BENCHMARK(BM_QuoteFloodFrameCost)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace quote_flood_bench
