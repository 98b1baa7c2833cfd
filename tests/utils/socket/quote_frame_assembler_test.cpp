/*
 * Feeds byte streams to a QuoteFrameAssembler in pieces and checks the bodies that come out. Each
 * frame is an 8-byte header followed by its body; `append` takes a read, and `next` hands out a
 * view of one whole body at a time until it has none. Some tests also compare addresses and byte
 * copies to see that frames are read in place, and others follow the corrupt state, which lasts
 * until `clear`.
 */
#include "utils/socket/quote_frame_assembler.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The header is four reserved bytes, left zero, and a big-endian length at offset 4 that counts
// the body alone: "first" becomes 00000000 00000005 and five bytes, 13 in all.
QByteArray quoteFrame(const QByteArray& body) {
  QByteArray header(8, '\0');
  qToBigEndian<quint32>(quint32(body.size()), header.data() + 4);
  return header + body;
}

TEST(QuoteFrameAssembler, OneAndAHalfFrames) {
  QuoteFrameAssembler assembler;
  const QByteArray second = quoteFrame("second");
  // Nine bytes are the whole header and one byte of the body, so the length is known while five
  // bytes are still to come.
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
  // Built from pointer and size for a deep copy; a plain copy would share the buffer with `read`
  // and change along with it.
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

// A read that begins inside a frame: only the bytes that finish that frame
// are copied; the frames after them are read in place, and the read itself
// is never written to.
TEST(QuoteFrameAssembler, AReadThatFinishesAFrameIsReadInPlaceAfterIt) {
  QuoteFrameAssembler assembler;
  const QByteArray second = quoteFrame("second");
  assembler.append(quoteFrame("first") + second.left(3));
  ASSERT_TRUE(assembler.next().has_value());
  // Eleven bytes finish "second", the 13 of "third" follow, and the last five are the start of the
  // header of "fourth".
  const QByteArray read = second.mid(3) + quoteFrame("third") + quoteFrame("fourth").left(5);
  const QByteArray unchanged(read.constData(), read.size());
  assembler.append(read);
  EXPECT_TRUE(assembler.hasFrame());
  auto body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("second"));
  EXPECT_TRUE(assembler.hasFrame());
  body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("third"));
  // 14 - 3 bytes finish "second" and 8 are the header of "third", so its body starts at offset 19
  // of the read.
  EXPECT_EQ(body->data(), read.constData() + second.size() - 3 + 8) << "no copy";
  EXPECT_FALSE(assembler.hasFrame());
  EXPECT_FALSE(assembler.next().has_value());
  EXPECT_EQ(assembler.pending(), 5);
  assembler.append(quoteFrame("fourth").mid(5));
  body = assembler.next();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, QByteArrayView("fourth"));
  EXPECT_EQ(read, unchanged);
}

// Every way of cutting a stream into three reads gives its frames whole and
// in order, whether the cuts fall in a header, a body or on a boundary; and
// `hasFrame` says so exactly when `next` has one.
TEST(QuoteFrameAssembler, EveryCutOfTheStreamGivesTheSameFrames) {
  // Five headers and 27 body bytes make 67 bytes; the empty body checks that a frame with nothing
  // in it is not skipped.
  const QList<QByteArray> bodies = {"a", "", "quote", QByteArray(20, 'x'), "z"};
  QByteArray stream;
  for (const QByteArray& body : bodies) stream += quoteFrame(body);
  for (qsizetype first = 0; first <= stream.size(); ++first) {
    for (qsizetype second = first; second <= stream.size(); ++second) {
      QuoteFrameAssembler assembler;
      QList<QByteArray> out;
      for (const QByteArray& read : {stream.left(first), stream.mid(first, second - first), stream.mid(second)}) {
        assembler.append(read);
        while (assembler.hasFrame()) {
          const auto body = assembler.next();
          ASSERT_TRUE(body.has_value());
          out.append(body->toByteArray());
        }
        ASSERT_FALSE(assembler.next().has_value());
      }
      ASSERT_EQ(out, bodies) << "cuts at " << first << " and " << second;
      ASSERT_EQ(assembler.pending(), 0);
    }
  }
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
  // Once corrupt, the stream has no known frame boundary, so even a well-formed frame gives
  // nothing until `clear`.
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
  // The body has not arrived, so there is no frame yet, but the limit itself is still a legal
  // length.
  EXPECT_FALSE(assembler.next().has_value());
  EXPECT_FALSE(assembler.corrupt());
}

TEST(QuoteFrameAssembler, LengthsFarBeyondAnyQuoteAreCorrupt) {
  for (const quint32 length : {quint32(QuoteFrameAssembler::kMaxBody) + 1, quint32(1) << 20, quint32(16) << 20}) {
    SCOPED_TRACE(length);
    QuoteFrameAssembler assembler;
    QByteArray header(8, '\0');
    qToBigEndian<quint32>(length, header.data() + 4);
    // No body byte is sent: the header is enough to find the stream corrupt, with no waiting for a
    // body that large.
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
  // 1000 frames of 108 bytes went through, 108000 in all, yet at most 216 may remain in use.
  EXPECT_LE(assembler.capacityUsed(), 2 * frame.size());
}

}  // namespace
