/*
 * Cuts a byte stream into frame bodies with little copying. Bytes wait in `buffer_` and, behind
 * them, in `waiting_`, the tail of a chunk whose head completed the buffered frame; `next` drains
 * the first before it turns to the second. Appending first moves a waiting tail into the buffer,
 * which keeps the stream in order.
 */
#include "utils/socket/quote_frame_assembler.h"

#include "utils/socket/byte_utils.h"

#include <QtEndian>

#include <cstring>

namespace {

quint32 frameBodyLength(const uchar* header) { return qFromBigEndian<quint32>(header + 4); }

}  // namespace

void QuoteFrameAssembler::append(QByteArrayView chunk) {
  if (corrupt_) return;
  takeWaiting();
  buffer_.append(chunk);
}

void QuoteFrameAssembler::append(const QByteArray& chunk) {
  if (corrupt_) return;
  takeWaiting();
  const qsizetype finishing = bytesFinishingFrame(chunk);
  if (finishing <= 0) {
    buffer_.append(chunk);
    return;
  }
  buffer_.append(QByteArrayView(chunk).first(finishing));
  if (finishing < chunk.size()) {
    waiting_ = chunk;
    waitingFrom_ = finishing;
  }
}

qsizetype QuoteFrameAssembler::bytesFinishingFrame(QByteArrayView chunk) const {
  const QByteArrayView held = buffer_.unread();
  if (held.isEmpty()) return 0;
  if (held.size() + chunk.size() < ByteUtils::kQuoteHeaderSize) return -1;
  uchar header[ByteUtils::kQuoteHeaderSize];
  const qsizetype fromHeld = qMin<qsizetype>(held.size(), ByteUtils::kQuoteHeaderSize);
  std::memcpy(header, held.data(), size_t(fromHeld));
  // The header may be split: with 5 bytes held, the other 3 come from the chunk; with 8 or more
  // held, none do.
  std::memcpy(header + fromHeld, chunk.data(), size_t(ByteUtils::kQuoteHeaderSize - fromHeld));
  const quint32 length = frameBodyLength(header);
  if (length > quint32(kMaxBody)) return -1;
  // With 20 bytes held and a body length of 100, 8 + 100 - 20 = 88 bytes finish the frame. Zero or
  // less means the buffer already holds a whole one.
  const qsizetype finishing = ByteUtils::kQuoteHeaderSize + qsizetype(length) - held.size();
  return finishing > 0 && finishing <= chunk.size() ? finishing : -1;
}

void QuoteFrameAssembler::takeWaiting() {
  if (waiting_.isNull()) return;
  buffer_.append(waiting_, waitingFrom_);
  waiting_ = QByteArray();
  waitingFrom_ = 0;
}

std::optional<QByteArrayView> QuoteFrameAssembler::next() {
  if (corrupt_) return std::nullopt;
  if (buffer_.size() == 0) takeWaiting();
  const QByteArrayView bytes = buffer_.unread();
  if (bytes.size() < ByteUtils::kQuoteHeaderSize) return std::nullopt;
  const quint32 length = frameBodyLength(reinterpret_cast<const uchar*>(bytes.data()));
  // Judged from the header alone, before any wait for a body that long.
  if (length > quint32(kMaxBody)) {
    corrupt_ = true;
    clearBytes();
    return std::nullopt;
  }
  const qsizetype total = ByteUtils::kQuoteHeaderSize + qsizetype(length);
  if (bytes.size() < total) return std::nullopt;
  const QByteArrayView body = bytes.sliced(ByteUtils::kQuoteHeaderSize, qsizetype(length));
  buffer_.consume(total);
  return body;
}

bool QuoteFrameAssembler::hasFrame() const {
  if (corrupt_) return false;
  // A const look at what `next` would read: the waiting chunk counts only once the buffer is
  // empty.
  const QByteArrayView bytes =
      buffer_.size() > 0 || waiting_.isNull() ? buffer_.unread() : QByteArrayView(waiting_).sliced(waitingFrom_);
  if (bytes.size() < ByteUtils::kQuoteHeaderSize) return false;
  const quint32 length = frameBodyLength(reinterpret_cast<const uchar*>(bytes.data()));
  // An oversized length answers true so that the caller goes on to `next`, which marks the stream
  // corrupt.
  return length > quint32(kMaxBody) || bytes.size() >= ByteUtils::kQuoteHeaderSize + qsizetype(length);
}

void QuoteFrameAssembler::clear() {
  clearBytes();
  corrupt_ = false;
}

void QuoteFrameAssembler::clearBytes() {
  buffer_.clear();
  waiting_ = QByteArray();
  waitingFrom_ = 0;
}
