/*
 * Feeds message bodies, written by hand as hex or built with protobuf, to a QuoteDecoder and
 * checks the verdict, the fields of the record and the reuse of records. A body goes in without
 * its 8-byte frame header and comes back as Quote with a shared record, as NoPrice, or as
 * Undecodable. The decoder carries its parsed message and its pool of records from one call to the
 * next, so several tests decode more than one body with the same decoder and compare record
 * addresses.
 */
#include "utils/socket/quote_decoder.h"
#include "quote_record_match.h"
#include "services/protobuf/quote_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/quote_frame_assembler.h"

#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

using Result = QuoteDecoder::Result;

TEST(QuoteDecoder, QuoteFromWireBytes) {
  // The length 0x18 is 24: tag 12 and length 16 (22) take two bytes, then the text takes 2 + 11
  // and the price 1 + 8. Doubles are little-endian on the wire, so 0000000000002540 is
  // 0x4025000000000000, which is 10.5.
  const QByteArray frame = QByteArray::fromHex("0000000000000018 1216 1A0B3030303030315F58534847 490000000000002540");
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> quote;
  ASSERT_EQ(decoder.decode(QByteArrayView(frame).sliced(8), quote), Result::Quote);
  EXPECT_EQ(quote->contractNo1, "000001_XSHG");
  EXPECT_EQ(quote->qLastPrice, 10.5);
  EXPECT_TRUE(quote->qBidPrice.isEmpty());
}

TEST(QuoteDecoder, NoPriceCases) {
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> quote;
  // only ctphqinfo: the securities record reads as defaults
  EXPECT_EQ(decoder.decode(QByteArray::fromHex("0A09290000000000000C40"), quote), Result::NoPrice);
  EXPECT_FALSE(quote);
  // An empty body is a valid protobuf message with every field at its default, so the answer is
  // NoPrice and not Undecodable.
  EXPECT_EQ(decoder.decode(QByteArrayView(), quote), Result::NoPrice);
  for (double price : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
    HqMsg::HqMsgReq message;
    message.mutable_yshqinfo()->set_contractno1("600000_XSHG");
    message.mutable_yshqinfo()->set_qlastprice(price);
    const std::string body = message.SerializeAsString();
    EXPECT_EQ(decoder.decode(QByteArrayView(body.data(), qsizetype(body.size())), quote), Result::NoPrice) << price;
    EXPECT_FALSE(quote);
  }
  // Both bytes have the continuation bit set, so the first tag never ends and the parse fails.
  EXPECT_EQ(decoder.decode(QByteArray::fromHex("FFFF"), quote), Result::Undecodable);
  EXPECT_FALSE(quote);
}

TEST(QuoteDecoder, EveryFieldIsCarriedOver) {
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* m = message.mutable_yshqinfo();
  m->set_exchangeid("XSHG");
  m->set_contractno1("600000_XSHG");
  m->set_tapidtstamp("2026-12-14 10:00:00");
  m->set_qlastprice(0.001);
  // This is 2^53 + 1, which a double cannot hold: a detour through double would give
  // 9007199254740992.
  m->set_qtotalqty(9007199254740993LL);
  m->add_qbidprice(1.1);
  m->add_qbidprice(1.0);
  m->add_qbidqty(100);
  m->add_qaskqty2(2.5);
  m->set_qindustryinfo("银行");
  m->set_qtotalqty2(3.25);
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> quote;
  ASSERT_EQ(decoder.decode(ByteUtils::serialize(message), quote), Result::Quote);
  EXPECT_EQ(quote->exchangeID, "XSHG");
  EXPECT_EQ(quote->tAPIDTSTAMP, "2026-12-14 10:00:00");
  EXPECT_EQ(quote->qLastPrice, 0.001);
  EXPECT_EQ(quote->qTotalQty, 9007199254740993LL);
  EXPECT_EQ(quote->qBidPrice, (QList<double>{1.1, 1.0}));
  EXPECT_EQ(quote->qBidQty, (QList<qint64>{100}));
  EXPECT_EQ(quote->qAskQty2, (QList<double>{2.5}));
  EXPECT_EQ(quote->qIndustryInfo, QString::fromUtf8("银行"));
  EXPECT_EQ(quote->qTotalQty2, 3.25);
}

// The first body has an ask level and the second has none, so an ask price in the second result
// could just have come from the earlier frame.
TEST(QuoteDecoder, ReusedDecoderDoesNotLeakFieldsBetweenFrames) {
  HqMsg::HqMsgReq first;
  first.mutable_yshqinfo()->set_qlastprice(1);
  first.mutable_yshqinfo()->add_qaskprice(2);
  HqMsg::HqMsgReq second;
  second.mutable_yshqinfo()->set_qlastprice(3);
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> quote;
  decoder.decode(ByteUtils::serialize(first), quote);
  ASSERT_EQ(decoder.decode(ByteUtils::serialize(second), quote), Result::Quote);
  EXPECT_TRUE(quote->qAskPrice.isEmpty());
}

}  // namespace

namespace {

QByteArray quoteBody(double lastPrice, const std::string& stamp, std::initializer_list<double> bids) {
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* m = message.mutable_yshqinfo();
  m->set_contractno1("600000_XSHG");
  m->set_tapidtstamp(stamp);
  m->set_qlastprice(lastPrice);
  for (double bid : bids) m->add_qbidprice(bid);
  return ByteUtils::serialize(message);
}

// Records are filled again only once nobody else holds them, and what a
// holder copied out of one stays as it was.
TEST(QuoteDecoder, HeldRecordsAndCopiedFieldsNeverChange) {
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> first;
  ASSERT_EQ(decoder.decode(quoteBody(1, "10:00:00.001", {1.1, 1.0}), first), Result::Quote);
  const YsHqInfo* firstAddress = first.get();
  std::shared_ptr<const YsHqInfo> second;
  ASSERT_EQ(decoder.decode(quoteBody(2, "10:00:00.002", {2.1}), second), Result::Quote);
  EXPECT_NE(second.get(), firstAddress) << "a held record is never refilled";
  EXPECT_EQ(first->qLastPrice, 1);
  EXPECT_EQ(first->tAPIDTSTAMP, "10:00:00.001");
  EXPECT_EQ(first->qBidPrice, (QList<double>{1.1, 1.0}));

  // Qt copies share one buffer until somebody writes to it, so these two show whether refilling
  // the record leaves that buffer alone or writes through it.
  const QList<double> keptBids = first->qBidPrice;
  const QString keptStamp = first->tAPIDTSTAMP;
  // Both records are let go before the third decode; with `first` still held, its address could
  // not come back.
  first.reset();
  second.reset();
  std::shared_ptr<const YsHqInfo> third;
  ASSERT_EQ(decoder.decode(quoteBody(3, "10:00:00.003", {3.1, 3.0, 2.9}), third), Result::Quote);
  EXPECT_EQ(third.get(), firstAddress) << "a released record is filled again";
  EXPECT_EQ(third->qBidPrice, (QList<double>{3.1, 3.0, 2.9}));
  EXPECT_EQ(third->tAPIDTSTAMP, "10:00:00.003");
  EXPECT_EQ(keptBids, (QList<double>{1.1, 1.0}));
  EXPECT_EQ(keptStamp, "10:00:00.001");
  EXPECT_EQ(decoder.pooled(), 2u);
}

TEST(QuoteDecoder, PoolStaysBoundedWhileEveryRecordIsHeld) {
  QuoteDecoder decoder;
  std::vector<std::shared_ptr<const YsHqInfo>> held;
  const QByteArray body = quoteBody(1, "t", {});
  for (size_t i = 0; i < QuoteDecoder::kMaxPooled + 10; ++i) {
    // The slot is added before the call, so the vector does not move its elements while decode
    // writes through the reference.
    held.emplace_back();
    ASSERT_EQ(decoder.decode(body, held.back()), Result::Quote);
  }
  // The last ten decodes still gave a quote, though the pool had no room left for their records.
  EXPECT_EQ(decoder.pooled(), QuoteDecoder::kMaxPooled);
  EXPECT_EQ(held.front()->qLastPrice, 1);
}

TEST(QuoteDecoder, LongLevelListsAreCutAndLargeBodiesLeaveNothingBehind) {
  QuoteDecoder decoder;
  std::shared_ptr<const YsHqInfo> quote;
  ASSERT_EQ(decoder.decode(quoteBody(1, "t", {}), quote), Result::Quote);
  const size_t smallSpace = decoder.messageSpace();
  const YsHqInfo* pooledRecord = quote.get();
  quote.reset();

  // Within the body limit: 5000 bid levels and a long stamp.
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* m = message.mutable_yshqinfo();
  m->set_qlastprice(2);
  m->set_tapidtstamp(std::string(1000, '9'));
  for (int i = 0; i < 5000; ++i) {
    // Bids fall from 100 to 50.01, so a first entry of 100 shows below that the cut keeps the
    // start of the list.
    m->add_qbidprice(100 - i * 0.01);
    m->add_qaskqty(i);
  }
  const QByteArray large = ByteUtils::serialize(message);
  // Keeps the case realistic: a body over this limit would be refused by the assembler before it
  // reached a decoder.
  ASSERT_LE(large.size(), QuoteFrameAssembler::kMaxBody);
  ASSERT_EQ(decoder.decode(large, quote), Result::Quote);
  EXPECT_EQ(quote->qBidPrice.size(), QuoteDecoder::kMaxLevels);
  EXPECT_EQ(quote->qBidPrice.front(), 100);
  EXPECT_EQ(quote->qAskQty.size(), QuoteDecoder::kMaxLevels);
  EXPECT_NE(quote.get(), pooledRecord) << "a large body gets a record of its own";
  EXPECT_EQ(decoder.pooled(), 1u);
  EXPECT_LE(decoder.messageSpace(), smallSpace) << "the grown message was released";

  quote.reset();
  ASSERT_EQ(decoder.decode(quoteBody(3, "t", {2.9}), quote), Result::Quote);
  EXPECT_EQ(quote.get(), pooledRecord);
  EXPECT_EQ(quote->qBidPrice, (QList<double>{2.9}));
}

// The decoder keeps its message's allocations between frames; whatever the
// bytes, it must accept and refuse exactly what a fresh parse does, and read
// the same price.
TEST(QuoteDecoder, AgreesWithAFreshParseOnDamagedBodies) {
  const QByteArray valid = quoteBody(10.5, "2026-12-14 10:00:00.000", {10.4, 10.3});
  // A fixed seed repeats the same damage on each run, so a failing body can be reproduced.
  std::mt19937 random(20261214);
  QuoteDecoder decoder;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    QByteArray body = valid;
    // The three kinds of damage take turns: a cut to between 0 and size - 1 bytes, one byte
    // overwritten, and one to three copies of a byte inserted.
    switch (round % 3) {
      case 0: body.truncate(qsizetype(random() % valid.size())); break;
      case 1: body[qsizetype(random() % valid.size())] = char(random()); break;
      default:
        body.insert(qsizetype(random() % valid.size()), QByteArray(1 + int(random() % 3), char(random())));
        break;
    }
    HqMsg::HqMsgReq fresh;
    const bool parsed = fresh.ParseFromArray(body.constData(), int(body.size()));
    std::shared_ptr<const YsHqInfo> quote;
    const Result result = decoder.decode(body, quote);
    // A parse without any state from earlier rounds is the reference: the decoder may refuse a
    // body exactly when that parse does.
    ASSERT_EQ(result != Result::Undecodable, parsed) << body.toHex().toStdString();
    if (!parsed) {
      ++refused;
      continue;
    }
    ASSERT_EQ(result == Result::Quote, fresh.yshqinfo().qlastprice() != 0) << body.toHex().toStdString();
    if (quote) {
      EXPECT_EQ(QuoteRecordMatch::mismatch(*quote, fresh.yshqinfo(), QuoteDecoder::kMaxLevels), "")
          << body.toHex().toStdString();
    }
  }
  EXPECT_GT(refused, 0) << "the damage must reach the refusal path";
}

}  // namespace
