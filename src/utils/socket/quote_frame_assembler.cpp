#include "utils/socket/quote_frame_assembler.h"

#include "utils/socket/byte_utils.h"

#include <QtEndian>

void QuoteFrameAssembler::append(QByteArrayView chunk) {
  if (!corrupt_) buffer_.append(chunk);
}

void QuoteFrameAssembler::append(const QByteArray& chunk) {
  if (!corrupt_) buffer_.append(chunk);
}

std::optional<QByteArrayView> QuoteFrameAssembler::next() {
  if (corrupt_) return std::nullopt;
  const QByteArrayView bytes = buffer_.unread();
  if (bytes.size() < ByteUtils::kQuoteHeaderSize) return std::nullopt;
  const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.data()) + 4);
  if (length > quint32(kMaxBody)) {
    corrupt_ = true;
    buffer_.clear();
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
  const QByteArrayView bytes = buffer_.unread();
  if (bytes.size() < ByteUtils::kQuoteHeaderSize) return false;
  const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.data()) + 4);
  return length > quint32(kMaxBody) || bytes.size() >= ByteUtils::kQuoteHeaderSize + qsizetype(length);
}

void QuoteFrameAssembler::clear() {
  buffer_.clear();
  corrupt_ = false;
}
