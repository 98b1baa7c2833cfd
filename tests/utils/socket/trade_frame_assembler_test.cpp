/*
 * Feeds byte chunks to a TradeFrameAssembler through append() and takes whole frames out with
 * next(), which returns an empty optional until a full frame has arrived. A frame is a 16-byte
 * header plus a body: big-endian body length in bytes 0-1, type in byte 2, status in byte 3 and
 * CRC in bytes 12-15. The tests cut this stream at awkward points, because a socket may deliver
 * frames joined or split.
 */
#include "utils/socket/trade_frame_assembler.h"
#include "utils/socket/byte_utils.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray frameOf(quint8 type, const QByteArray& body, quint8 status = 0) {
  // The dereference needs a body of at most 65535 bytes, since packageData returns no frame above
  // that.
  QByteArray frame = *ByteUtils::packageData(type, body);
  frame[3] = char(status);
  return frame;
}

std::vector<quint8> drainTypes(TradeFrameAssembler& assembler) {
  std::vector<quint8> types;
  while (auto frame = assembler.next()) types.push_back(frame->type);
  return types;
}

TEST(TradeFrameAssembler, TwoWholeFramesAndAPartialThird) {
  const QByteArray third = frameOf(16, QByteArray(20, 'c'));
  TradeFrameAssembler assembler;
  // Appends 18 + 16 + 10 bytes: two whole frames and the first 10 of the third frame's 36.
  assembler.append(frameOf(14, "ab") + frameOf(15, "") + third.left(10));
  EXPECT_EQ(drainTypes(assembler), (std::vector<quint8>{14, 15}));
  EXPECT_EQ(assembler.pending(), 10);
  assembler.append(third.mid(10));
  auto frame = assembler.next();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->type, 16);
  EXPECT_EQ(frame->body, QByteArray(20, 'c'));
  EXPECT_EQ(frame->frame.size(), 36);
  EXPECT_EQ(assembler.pending(), 0);
}

TEST(TradeFrameAssembler, FifteenBytesHandleNothing) {
  TradeFrameAssembler assembler;
  assembler.append(QByteArray(15, '\0'));
  EXPECT_FALSE(assembler.next().has_value());
  assembler.append(QByteArray(1, '\0'));
  auto frame = assembler.next();  // body length 0: exactly 16 bytes
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->frame.size(), 16);
  EXPECT_TRUE(frame->body.isEmpty());
}

TEST(TradeFrameAssembler, HeaderFieldsAreRead) {
  TradeFrameAssembler assembler;
  const QByteArray frame = frameOf(13, "xyz", 7);
  assembler.append(frame);
  auto read = assembler.next();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->type, 13);
  EXPECT_EQ(read->status, 7);
  EXPECT_EQ(read->crc, qFromBigEndian<quint32>(frame.constData() + 12));
}

TEST(TradeFrameAssembler, LengthNinetyCFortyMeansFortyThousandSixteenBytes) {
  TradeFrameAssembler assembler;
  // 0x9C40 is 40000, which would turn negative if read as a signed 16-bit number; 0x11 is type 17.
  QByteArray frame = QByteArray::fromHex("9C401100") + QByteArray(12, '\0') + QByteArray(40000, 'p');
  assembler.append(frame.left(40015));
  EXPECT_FALSE(assembler.next().has_value());
  assembler.append(frame.right(1));
  auto read = assembler.next();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->frame.size(), 40016);
}

TEST(TradeFrameAssembler, ByteByByteDeliveryYieldsTheSameFrames) {
  const QByteArray stream = frameOf(1, "") + frameOf(15, QByteArray(300, 'x')) + frameOf(153, "");
  TradeFrameAssembler assembler;
  std::vector<quint8> types;
  for (char byte : stream) {
    // The view points at the loop variable, so the assembler must keep its own copy of the byte.
    assembler.append(QByteArrayView(&byte, 1));
    while (auto frame = assembler.next()) types.push_back(frame->type);
  }
  EXPECT_EQ(types, (std::vector<quint8>{1, 15, 153}));
}

TEST(TradeFrameAssembler, ClearDropsPartialBytes) {
  TradeFrameAssembler assembler;
  // Keeps 17 of 19 bytes. If clear() left them, the next frame's first two bytes would complete
  // this body.
  assembler.append(frameOf(1, "abc").left(17));
  assembler.clear();
  EXPECT_EQ(assembler.pending(), 0);
  assembler.append(frameOf(17, ""));
  EXPECT_EQ(drainTypes(assembler), (std::vector<quint8>{17}));
}

}  // namespace
