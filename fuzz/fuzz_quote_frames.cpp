// Quote receive path: reassembly from arbitrary chunks (including corrupt
// lengths), then decoding each body into the record EventMarket carries,
// which must be what a full parse of the body gives.
#include "../tests/utils/socket/quote_record_match.h"
#include "chunked_input.h"
#include "utils/socket/quote_decoder.h"
#include "utils/socket/quote_frame_assembler.h"

namespace {

// Called after every append, so no finished body waits for later bytes. Each body is copied into
// the list, which must outlast further appends. A null decoder only collects the bodies.
void drain(QuoteFrameAssembler& assembler, QList<QByteArray>& bodies, QuoteDecoder* decoder) {
  while (auto body = assembler.next()) {
    FUZZ_CHECK(body->size() <= QuoteFrameAssembler::kMaxBody);
    bodies.append(body->toByteArray());
    if (!decoder) continue;
    std::shared_ptr<const YsHqInfo> quote;
    const QuoteDecoder::Result result = decoder->decode(*body, quote);
    FUZZ_CHECK((result == QuoteDecoder::Result::Quote) == bool(quote));
    if (quote) FUZZ_CHECK(quote->qLastPrice != 0);
    // The decoder is reused from body to body while this message is new each time, so anything
    // left over from an earlier body shows up as a mismatch.
    HqMsg::HqMsgReq fresh;
    const bool parsed = fresh.ParseFromArray(body->data(), int(body->size()));
    // A body that parses but yields no quote must give some third result, neither Quote nor
    // Undecodable.
    FUZZ_CHECK(parsed == (result != QuoteDecoder::Result::Undecodable));
    if (quote) FUZZ_CHECK(QuoteRecordMatch::mismatch(*quote, fresh.yshqinfo(), QuoteDecoder::kMaxLevels).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> chunks = chunksOf(data, size);

  QuoteFrameAssembler chunked;
  QuoteDecoder decoder;
  QList<QByteArray> byChunk;
  for (const QByteArray& chunk : chunks) {
    chunked.append(chunk);
    drain(chunked, byChunk, &decoder);
  }

  QuoteFrameAssembler whole;
  QList<QByteArray> inOnePiece;
  whole.append(joined(chunks));
  drain(whole, inOnePiece, nullptr);
  // Where the chunks were cut must not change the bodies, the corrupt state or the leftover.
  FUZZ_CHECK(byChunk == inOnePiece);
  FUZZ_CHECK(chunked.corrupt() == whole.corrupt());
  FUZZ_CHECK(chunked.pending() == whole.pending());
  if (chunked.corrupt()) FUZZ_CHECK(chunked.capacityUsed() == 0);
  return 0;
}
