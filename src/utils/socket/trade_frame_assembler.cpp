/*
 * Cuts whole frames off the front of a buffered byte stream, consuming nothing while the header or
 * body is still incomplete.
 */
#include "utils/socket/trade_frame_assembler.h"

#include "utils/socket/byte_utils.h"

#include <QtEndian>

std::optional<TradeFrame> TradeFrameAssembler::next() {
  const QByteArrayView bytes = buffer_.unread();
  if (bytes.size() < ByteUtils::kTradeHeaderSize) return std::nullopt;
  const auto* header = reinterpret_cast<const uchar*>(bytes.data());
  // Counts the body only: length bytes 01 00 give 256, so the whole frame takes 272 bytes.
  const qsizetype length = qFromBigEndian<quint16>(header);
  const qsizetype total = ByteUtils::kTradeHeaderSize + length;
  if (bytes.size() < total) return std::nullopt;
  TradeFrame frame;
  frame.type = header[2];
  frame.status = header[3];
  frame.crc = qFromBigEndian<quint32>(header + 12);
  frame.frame = bytes.first(total);
  frame.body = bytes.sliced(ByteUtils::kTradeHeaderSize, length);
  buffer_.consume(total);
  return frame;
}
