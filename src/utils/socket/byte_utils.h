#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace google::protobuf {
class MessageLite;
}

// Framing of the two sockets.
//
// Trade frame: a 16-byte header, then the body.
//   0-1   body length, unsigned 16-bit big-endian
//   2     type (`ReqType`)
//   3     status: 0 from the client, the server's result code on receipt
//   4-11  zero
//   12-15 CRC-32 of the body, big-endian (0 for an empty body)
//
// Quote frame: an 8-byte header (four zero bytes, the body length as 32-bit
// big-endian), then the body.
class ByteUtils {
 public:
  static constexpr int kTradeHeaderSize = 16;
  static constexpr int kQuoteHeaderSize = 8;
  static constexpr qsizetype kMaxTradeBody = 0xFFFF;

  // The trade frame of `type` around `body`; nothing when the body is longer
  // than the 16-bit length can express (never truncated).
  static std::optional<QByteArray> packageData(quint8 type, QByteArrayView body = {});
  static std::optional<QByteArray> packageData(quint8 type, const google::protobuf::MessageLite& message);

  // The quote frame around the serialised `message`.
  static QByteArray packageData2(const google::protobuf::MessageLite& message);

  // The serialised message.
  static QByteArray serialize(const google::protobuf::MessageLite& message);
};
