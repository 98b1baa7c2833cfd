// Trade receive path: reassembly from arbitrary chunks, then the rules that
// decide what a frame does (which decode the pushed and reply bodies).
#include "chunked_input.h"
#include "utils/common/crc32.h"
#include "utils/socket/trade_frame_assembler.h"
#include "utils/socket/trade_frame_rules.h"

namespace {

struct Seen {
  quint8 type;
  quint8 status;
  quint32 crc;
  QByteArray frame;
  bool operator==(const Seen&) const = default;
};

void drain(TradeFrameAssembler& assembler, QList<Seen>& seen, bool decide) {
  while (auto frame = assembler.next()) {
    FUZZ_CHECK(frame->frame.size() == 16 + frame->body.size());
    FUZZ_CHECK(frame->frame.data() + 16 == frame->body.data());
    seen.append({frame->type, frame->status, frame->crc, frame->frame.toByteArray()});
    if (!decide) continue;
    (void)CRC32::compute(frame->body);
    const TradeFrameOutcome outcome = TradeFrameRules::decide(frame->type, frame->status, frame->body);
    FUZZ_CHECK(frame->status == 0 || outcome.then != TradeFrameOutcome::Then::DeliverReply);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> chunks = chunksOf(data, size);

  // As the socket sees it: frames handled after every chunk.
  TradeFrameAssembler chunked;
  QList<Seen> byChunk;
  for (const QByteArray& chunk : chunks) {
    chunked.append(chunk);
    drain(chunked, byChunk, true);
  }

  // The same stream in one piece must give the same frames and leftover.
  TradeFrameAssembler whole;
  QList<Seen> inOnePiece;
  whole.append(joined(chunks));
  drain(whole, inOnePiece, false);
  FUZZ_CHECK(byChunk == inOnePiece);
  FUZZ_CHECK(chunked.pending() == whole.pending());
  FUZZ_CHECK(chunked.pending() < 16 + 0xFFFF);
  return 0;
}
