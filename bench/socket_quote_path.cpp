// The quote path: raw socket bytes in, EventMarket delivered to a subscriber,
// beside a baseline that only parses the same bodies with protobuf.
#include "services/protobuf/quote_message.pb.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/quote_frame_assembler.h"

#include <QCoreApplication>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace socket_quote_path_bench {
namespace {

// Only the last price depends on `i`: 10.5 for 0, 10.51 for 1, 10.52 for 2. The other fields and
// the five price levels are the same in every body.
QByteArray quoteBody(int i) {
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* q = message.mutable_yshqinfo();
  q->set_exchangeid("XSHG");
  q->set_commodityno("600000");
  q->set_contractno1("600000_XSHG");
  q->set_currencyno("CNY");
  q->set_tapidtstamp("2026-12-14 10:00:00.000");
  q->set_qlastprice(10.5 + i * 0.01);
  q->set_qpreclosingprice(10.4);
  q->set_qhighprice(10.9);
  q->set_qlowprice(10.1);
  q->set_qtotalqty(123456789);
  q->set_qtotalturnover(1.3e9);
  for (int level = 0; level < 5; ++level) {
    q->add_qbidprice(10.5 - 0.01 * level);
    q->add_qbidqty(100 * (level + 1));
    q->add_qaskprice(10.51 + 0.01 * level);
    q->add_qaskqty(100 * (level + 1));
  }
  return QByteArray::fromStdString(message.SerializeAsString());
}

// Puts an 8-byte header before the body: four zero bytes, then the body's length as a big-endian
// 32-bit number. The length leaves the header out, so a 300-byte body gets 00 00 00 00 00 00 01
// 2C.
QByteArray frame(const QByteArray& body) {
  QByteArray header(8, '\0');
  qToBigEndian<quint32>(quint32(body.size()), header.data() + 4);
  return header + body;
}

// The same quotes in two forms: `bytes` holds the framed run as one socket read, `bodies` the bare
// messages in the same order, so that the protobuf baseline parses exactly what the other two
// benchmarks receive.
struct Chunk {
  QByteArray bytes;
  QList<QByteArray> bodies;
};

Chunk makeChunk(int frames) {
  Chunk chunk;
  for (int i = 0; i < frames; ++i) {
    chunk.bodies.append(quoteBody(i));
    chunk.bytes += frame(chunk.bodies.last());
  }
  return chunk;
}

void BM_QuotePipeline(benchmark::State& state) {
  const Chunk chunk = makeChunk(int(state.range(0)));
  MQSocketManager manager;
  QObject subscriber;
  qint64 delivered = 0;
  double sum = 0;
  EventSubscription subscription = SocketPushes::onQuote(&subscriber, [&](const YsHqInfo& quote) {
    ++delivered;
    sum += quote.qLastPrice;
  });
  for (auto _ : state) {
    manager.socketOnMessage(chunk.bytes);
    // A large read is handled in slices, one per event-loop turn: every
    // turn it asks for belongs to the read.
    do {
      // Runs at least once per read, so events already posted are dispatched even when no frame is
      // left waiting.
      QCoreApplication::sendPostedEvents();
    } while (manager.framesWaiting());
  }
  subscription.cancel();
  benchmark::DoNotOptimize(sum);
  // Checked once after the loop, to keep it out of the timing: 10 iterations of 4096 frames must
  // have delivered 40960 quotes.
  if (delivered != qint64(state.iterations()) * state.range(0)) state.SkipWithError("quotes lost on the way");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
// Runs with 1, 4, 16, 64, 256, 1024 and 4096 frames per read; the linear fit over them gives the
// cost per quote.
BENCHMARK(BM_QuotePipeline)->RangeMultiplier(4)->Range(1, 4096)->Complexity(benchmark::oN);

// The receive buffer and the decoding into records, without the event bus.
void BM_QuoteReassembleAndDecode(benchmark::State& state) {
  const Chunk chunk = makeChunk(int(state.range(0)));
  // Kept across iterations. Each chunk ends on a frame boundary and the inner loop drains it, so
  // no partial frame carries over into the next append.
  QuoteFrameAssembler assembler;
  QuoteDecoder decoder;
  double sum = 0;
  for (auto _ : state) {
    assembler.append(chunk.bytes);
    std::shared_ptr<const YsHqInfo> quote;
    while (auto body = assembler.next()) {
      if (decoder.decode(*body, quote) == QuoteDecoder::Result::Quote) sum += quote->qLastPrice;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QuoteReassembleAndDecode)->RangeMultiplier(4)->Range(1, 4096)->Complexity(benchmark::oN);

void BM_ProtobufParseOnly(benchmark::State& state) {
  const Chunk chunk = makeChunk(int(state.range(0)));
  // One message serves all parses: protobuf clears it before each and keeps its allocated memory,
  // so the baseline largely leaves out allocation costs.
  HqMsg::HqMsgReq message;
  double sum = 0;
  for (auto _ : state) {
    for (const QByteArray& body : chunk.bodies) {
      message.ParseFromArray(body.constData(), int(body.size()));
      sum += message.yshqinfo().qlastprice();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProtobufParseOnly)->RangeMultiplier(4)->Range(1, 4096)->Complexity(benchmark::oN);

}  // namespace
}  // namespace socket_quote_path_bench
