/*
 * Compares the frames built by the heartbeat, login, order and cancel payloads with exact bytes,
 * so a change in field numbers, order or presence shows up. Order and cancel payloads take their
 * message id from a MsgIdSource, which the tests replace to get repeatable bodies and CRCs. The
 * last tests cover the default id source and the length limit of packageData.
 */
#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

MsgIdSource fixedIds(qint64 id) {
  return [id] { return id; };
}

// Type 0x99 is 153. With no body, the length and the CRC are both zero.
TEST(TradePayloads, HeartbeatIsTypeOnly) { EXPECT_EQ(PulseData().parse(), hex("00009900") + QByteArray(12, '\0')); }

TEST(TradePayloads, LoginFrame) {
  const QByteArray frame = LoginSendData("tk", 1234).parse();
  // Body of 9 bytes: D2 09 is the varint 82 + 9 * 128 = 1234, then field 2 holds 1 and field 3
  // holds "tk".
  EXPECT_EQ(frame.toHex(' '), (hex("00090100 0000000000000000 1FD4CE98") + hex("08D209 1001 1A02746B")).toHex(' '));
}

TEST(TradePayloads, LoginWritesOnlyTheFirstThreeTags) {
  ConnRequest request;
  // Three fields of two bytes each, tag plus a one-byte value or length, give the 6 bytes after
  // the header.
  ASSERT_TRUE(request.ParseFromArray(LoginSendData("", 0).parse().constData() + 16, 6));
  EXPECT_TRUE(request.has_clientid());  // written although 0
  EXPECT_TRUE(request.has_mode());
  EXPECT_TRUE(request.has_token());  // written although empty
  EXPECT_FALSE(request.has_apikey() || request.has_clienttype() || request.has_clientversion() ||
               request.has_clientip());
}

TEST(TradePayloads, LoginDescriptionMasksTheToken) {
  const QString line = LoginSendData("secret-token", 1234).describe();
  EXPECT_FALSE(line.contains("secret-token"));
  EXPECT_TRUE(line.contains("1234"));
}

TEST(TradePayloads, OrderFrame) {
  StockOrderInfo order;
  order.unitId = 5;
  order.stockId = 700;
  order.orderDirection = 1;
  order.orderQty = 100;
  order.orderPrice = 10.5;
  order.operatorNo = 1234;
  order.userId = 1234;
  order.orderType = 5;
  const QByteArray frame = StockOrderSendData(order, fixedIds(0)).parse();
  // BC 05 is 60 + 5 * 128 = 700, 64 is 100, and the eight bytes after tag 39 are 10.5 as a
  // little-endian double. Message id 0 is written too, as 08 00.
  const QByteArray body = hex("0800 1005 18BC05 2001 2864 3002 390000000000002540 40D209 4805 5001 68D209");
  ASSERT_EQ(body.size(), 32);
  EXPECT_EQ(frame.toHex(' '), (hex("00200C00") + QByteArray(8, '\0') + hex("AC846F8F") + body).toHex(' '));
}

TEST(TradePayloads, OrderDrawsAFreshIdPerFrame) {
  qint64 next = 7;
  // The id must be drawn in parse(): drawn in the constructor, both frames would carry 7.
  StockOrderSendData data(StockOrderInfo{}, [&next] { return next++; });
  OrderReq first;
  OrderReq second;
  const QByteArray a = data.parse();
  const QByteArray b = data.parse();
  ASSERT_TRUE(first.ParseFromArray(a.constData() + 16, int(a.size() - 16)));
  ASSERT_TRUE(second.ParseFromArray(b.constData() + 16, int(b.size() - 16)));
  EXPECT_EQ(first.msgid(), 7);
  EXPECT_EQ(second.msgid(), 8);
  EXPECT_FALSE(first.has_agentaccount() || first.has_algorithmid());
}

TEST(TradePayloads, CancelFrame) {
  const QByteArray frame = StockCancelOrderSendData({1234, 987}, fixedIds(4242)).parse();
  // 92 21 is 18 + 33 * 128 = 4242 and DB 07 is 91 + 7 * 128 = 987; the 19 bytes give length 0x13.
  const QByteArray body = hex("089221 10D209 18DB07 20D209 2802 3001 48D209");
  EXPECT_EQ(frame.toHex(' '), (hex("00130D00") + QByteArray(8, '\0') + hex("43F7D24F") + body).toHex(' '));
}

TEST(TradePayloads, DefaultIdsStayBelowTheBound) {
  const MsgIdSource ids = defaultMsgIdSource();
  for (int i = 0; i < 1000; ++i) {
    const qint64 id = ids();
    ASSERT_GE(id, 0);
    ASSERT_LT(id, kMsgIdBound);
  }
}

TEST(TradeFrameHeader, LengthIsBigEndianAndBodiesAboveSixteenBitsAreRefused) {
  const auto frame300 = ByteUtils::packageData(ST_OP_ORDER, QByteArray(300, 'x'));
  ASSERT_TRUE(frame300.has_value());
  EXPECT_EQ(frame300->left(2), hex("012C"));
  EXPECT_EQ(frame300->size(), 316);

  // 65535 is the largest length that two bytes can hold.
  EXPECT_TRUE(ByteUtils::packageData(ST_OP_ORDER, QByteArray(65535, 'x')).has_value());
  EXPECT_FALSE(ByteUtils::packageData(ST_OP_ORDER, QByteArray(65536, 'x')).has_value());
}

}  // namespace
