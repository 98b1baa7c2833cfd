/*
 * Builds trade and quote frames by allocating a zero-filled buffer, writing big-endian header
 * fields and placing the body behind them. The trade path serialises a message first because the
 * checksum needs the finished bytes, while the quote path serialises straight into the frame.
 */
#include "utils/socket/byte_utils.h"

#include "utils/common/crc32.h"

#include <QtEndian>

#include <google/protobuf/message_lite.h>

std::optional<QByteArray> ByteUtils::packageData(quint8 type, QByteArrayView body) {
  // 65535 bytes still fit the length field; 65536 would wrap to 0 in the cast below.
  if (body.size() > kMaxTradeBody) return std::nullopt;
  QByteArray frame(kTradeHeaderSize + body.size(), '\0');
  uchar* header = reinterpret_cast<uchar*>(frame.data());
  qToBigEndian<quint16>(quint16(body.size()), header);
  header[2] = type;
  const quint32 crc = body.isEmpty() ? 0 : CRC32::compute(body);
  qToBigEndian<quint32>(crc, header + 12);
  if (!body.isEmpty()) memcpy(frame.data() + kTradeHeaderSize, body.data(), size_t(body.size()));
  return frame;
}

std::optional<QByteArray> ByteUtils::packageData(quint8 type, const google::protobuf::MessageLite& message) {
  return packageData(type, serialize(message));
}

QByteArray ByteUtils::packageData2(const google::protobuf::MessageLite& message) {
  const size_t size = message.ByteSizeLong();
  QByteArray frame(kQuoteHeaderSize + qsizetype(size), '\0');
  qToBigEndian<quint32>(quint32(size), reinterpret_cast<uchar*>(frame.data()) + 4);
  // Uses the sizes cached by ByteSizeLong above, so the message must not change in between.
  message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(frame.data()) + kQuoteHeaderSize);
  return frame;
}

QByteArray ByteUtils::serialize(const google::protobuf::MessageLite& message) {
  const size_t size = message.ByteSizeLong();
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(out.data()));
  return out;
}
