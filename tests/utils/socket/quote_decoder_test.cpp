#include "services/protobuf/quote_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/quote_decoder.h"

#include <gtest/gtest.h>

namespace {

using Result = QuoteDecoder::Result;

TEST(QuoteDecoder, QuoteFromWireBytes) {
  const QByteArray frame = QByteArray::fromHex(
      "0000000000000018 1216 1A0B3030303030315F58534847 490000000000002540");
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
  EXPECT_EQ(decoder.decode(QByteArrayView(), quote), Result::NoPrice);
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
