#include "utils/socket/quote_frame_assembler.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray quoteFrame(const QByteArray& body) {
  QByteArray header(8, '\0');
  qToBigEndian<quint32>(quint32(body.size()), header.data() + 4);
  return header + body;
}

TEST(QuoteFrameAssembler, OneAndAHalfFrames) {
  QuoteFrameAssembler assembler;
  const QByteArray second = quoteFrame("second");
  assembler.append(quoteFrame("first") + second.left(9));
  auto body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("first"));
  EXPECT_FALSE(assembler.next().has_value());
  assembler.append(second.mid(9));
  body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("second"));
}

// A read that starts on a frame is read in place; the bytes of a read are
// never written to, also once the next read completes its last frame.
TEST(QuoteFrameAssembler, AReadOnAFrameBoundaryIsReadInPlaceAndNeverWritten) {
  QuoteFrameAssembler assembler;
  const QByteArray second = quoteFrame("second");
  const QByteArray read = quoteFrame("first") + second.left(9);
  const QByteArray unchanged(read.constData(), read.size());
  assembler.append(read);
  auto body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->data(), read.constData() + 8) << "no copy";
  assembler.append(second.mid(9));
  body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("second"));
  EXPECT_EQ(read, unchanged);
  EXPECT_FALSE(assembler.next().has_value());
}

TEST(QuoteFrameAssembler, ReservedBytesAreIgnoredAndEmptyBodiesAreFrames) {
  QuoteFrameAssembler assembler;
  assembler.append(QByteArray::fromHex("FFFFFFFF00000000"));
  auto body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_TRUE(body->isEmpty());
}

TEST(QuoteFrameAssembler, OversizedLengthMarksTheStreamCorruptAndFreesTheBuffer) {
  QuoteFrameAssembler assembler;
  assembler.append(quoteFrame("ok") + QByteArray::fromHex("00000000FFFFFFFF") + QByteArray(100, 'z'));
  EXPECT_TRUE(assembler.next().has_value());
  EXPECT_FALSE(assembler.next().has_value());
  EXPECT_TRUE(assembler.corrupt());
  EXPECT_EQ(assembler.capacityUsed(), 0);
  assembler.append(quoteFrame("ignored"));
  EXPECT_FALSE(assembler.next().has_value());
  assembler.clear();
  EXPECT_FALSE(assembler.corrupt());
}

TEST(QuoteFrameAssembler, LengthAtTheLimitIsAccepted) {
  QuoteFrameAssembler assembler;
  QByteArray header(8, '\0');
  qToBigEndian<quint32>(quint32(QuoteFrameAssembler::kMaxBody), header.data() + 4);
  assembler.append(header);
  EXPECT_FALSE(assembler.next().has_value());
  EXPECT_FALSE(assembler.corrupt());
}

TEST(QuoteFrameAssembler, LengthsFarBeyondAnyQuoteAreCorrupt) {
  for (const quint32 length : {quint32(QuoteFrameAssembler::kMaxBody) + 1, quint32(1) << 20, quint32(16) << 20}) {
    SCOPED_TRACE(length);
    QuoteFrameAssembler assembler;
    QByteArray header(8, '\0');
    qToBigEndian<quint32>(length, header.data() + 4);
    assembler.append(header);
    EXPECT_FALSE(assembler.next().has_value());
    EXPECT_TRUE(assembler.corrupt());
  }
}

TEST(QuoteFrameAssembler, ConsumedFramesAreCompactedNotKept) {
  QuoteFrameAssembler assembler;
  const QByteArray frame = quoteFrame(QByteArray(100, 'q'));
  for (int i = 0; i < 1000; ++i) {
    assembler.append(frame);
    ASSERT_TRUE(assembler.next().has_value());
  }
  EXPECT_LE(assembler.capacityUsed(), 2 * frame.size());
}

}  // namespace
