/*
 * Checks TradeFrameRules::decide, which maps a frame's type, status and body to an outcome: a
 * toast, refresh flags and a next step. The status table uses a reply type with an empty body, and
 * the type table then fixes the status at 0. The remaining tests pass protobuf bodies, whole or
 * broken, to check the toast texts and the message id of a reply.
 */
#include "utils/socket/trade_frame_rules.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/socket/byte_utils.h"

#include <gtest/gtest.h>

namespace {

using Then = TradeFrameOutcome::Then;

QByteArray serialized(const google::protobuf::MessageLite& message) { return ByteUtils::serialize(message); }

struct StatusCase {
  int status;
  QString toast;
  bool dismissLoading;
  Then then;
};

TEST(TradeFrameRules, NonZeroStatusByTable) {
  // Statuses 1, 2 and 4 ask for a reconnect, while 5, 6, 8 and 255 show the same network text
  // without a next step. Status 3 is the one row that leaves the loading state alone and starts
  // expiry; 7 has its own text.
  const StatusCase cases[] = {
      {1, TradeFrameRules::kNetworkFailure, true, Then::Reconnect},
      {2, TradeFrameRules::kNetworkFailure, true, Then::Reconnect},
      {4, TradeFrameRules::kNetworkFailure, true, Then::Reconnect},
      {3, TradeFrameRules::kLoginExpired, false, Then::Expiry},
      {7, TradeFrameRules::kServiceError, true, Then::Nothing},
      {5, TradeFrameRules::kNetworkFailure, true, Then::Nothing},
      {6, TradeFrameRules::kNetworkFailure, true, Then::Nothing},
      {8, TradeFrameRules::kNetworkFailure, true, Then::Nothing},
      {255, TradeFrameRules::kNetworkFailure, true, Then::Nothing},
  };
  for (const auto& c : cases) {
    // A reply frame with a failure status never counts as a reply.
    const TradeFrameOutcome outcome = TradeFrameRules::decide(ST_OP_ORDER, quint8(c.status), {});
    EXPECT_EQ(outcome.toast, c.toast) << c.status;
    EXPECT_EQ(outcome.dismissLoading, c.dismissLoading) << c.status;
    EXPECT_EQ(outcome.then, c.then) << c.status;
    EXPECT_FALSE(outcome.orderRefresh || outcome.positionRefresh || outcome.assetRefresh) << c.status;
  }
  // The table above compares against these same constants, so a changed wording would pass there.
  // The literals here pin the texts themselves.
  EXPECT_EQ(TradeFrameRules::kNetworkFailure, QString::fromUtf8("服务请求失败（网络异常）"));
  EXPECT_EQ(TradeFrameRules::kServiceError, QString::fromUtf8("服务请求出错（请求委托/撤单服务异常）"));
  EXPECT_EQ(TradeFrameRules::kLoginExpired, QString::fromUtf8("登录过期，请重新登录"));
}

struct TypeCase {
  int type;
  Then then;
  bool order, position, asset, message, rq;
};

TEST(TradeFrameRules, StatusZeroByType) {
  // Types 12 and 13 hand on a reply even when the body is empty. Type 19 sets two refreshes and
  // 254 sets three, while 5, 20, 99 and 153 must pass without any effect.
  const TypeCase cases[] = {
      {1, Then::RestartHeartbeat, false, false, false, false, false},
      {153, Then::Nothing, false, false, false, false, false},
      {12, Then::DeliverReply, false, false, false, false, false},
      {13, Then::DeliverReply, false, false, false, false, false},
      {14, Then::Nothing, true, false, false, false, false},
      {15, Then::Nothing, true, false, false, false, false},
      {16, Then::Nothing, false, false, true, false, false},
      {17, Then::Nothing, false, true, false, false, false},
      {19, Then::Nothing, false, true, true, false, false},
      {254, Then::Nothing, true, true, true, false, false},
      {255, Then::Nothing, false, false, false, true, false},
      {21, Then::Nothing, false, false, false, false, true},
      {20, Then::Nothing, false, false, false, false, false},
      {99, Then::Nothing, false, false, false, false, false},
      {5, Then::Nothing, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    const TradeFrameOutcome o = TradeFrameRules::decide(quint8(c.type), 0, {});
    EXPECT_EQ(o.then, c.then) << c.type;
    EXPECT_EQ(o.orderRefresh, c.order) << c.type;
    EXPECT_EQ(o.positionRefresh, c.position) << c.type;
    EXPECT_EQ(o.assetRefresh, c.asset) << c.type;
    EXPECT_EQ(o.messageRefresh, c.message) << c.type;
    EXPECT_EQ(o.rqChange, c.rq) << c.type;
    EXPECT_TRUE(o.toast.isEmpty()) << c.type;  // empty bodies: no toast
    // This flag has no column in the table: type 19 must set it and each other row must leave it
    // false.
    EXPECT_EQ(o.marginRateChange, c.type == 19) << c.type;
  }
}

struct OrderToastCase {
  int orderStatus;
  int orderType;
  const char* stockCode;
  const char* memo;
  QString toast;
};

TEST(TradeFrameRules, OrderToastFirstMatchWins) {
  // Order status is looked at before order type: the first row has type 7 but shows its memo
  // because the status is 5. With status 0 the type picks the text and the memo "M" is ignored;
  // type 10 also puts the stock code in brackets, even an empty one. Status 1 gives no toast.
  const OrderToastCase cases[] = {
      {5, 7, "00700", "M", "M"},
      {5, 0, "", "备注", QString::fromUtf8("备注")},
      {0, 7, "00700", "M", QString::fromUtf8("持仓已被管理员平仓")},
      {0, 10, "", "", QString::fromUtf8("[]持仓已被管理员平仓")},
      {0, 10, "00700", "", QString::fromUtf8("[00700]持仓已被管理员平仓")},
      {0, 4, "00700", "M", QString::fromUtf8("持仓已被系统风控平仓")},
      {1, 5, "00700", "M", ""},
  };
  for (const auto& c : cases) {
    OrderInfo info;
    info.set_orderstatus(c.orderStatus);
    info.set_ordertype(c.orderType);
    info.set_stockcode(c.stockCode);
    info.set_ordermemo(c.memo);
    const TradeFrameOutcome o = TradeFrameRules::decide(ST_MSG_ORDER, 0, serialized(info));
    EXPECT_EQ(o.toast, c.toast) << c.orderStatus << "/" << c.orderType;
    EXPECT_TRUE(o.orderRefresh);
  }
}

TEST(TradeFrameRules, OrderToastFromWireBytes) {
  // Length 9, type 0x0F = 15, status 0, eight zero bytes, CRC, then the body. 1A 05 opens field 3
  // with the five characters "00700", and 30 0A is field 6 with value 10. No order status is sent,
  // so it reads as 0 and the bracketed text applies.
  const QByteArray frame = QByteArray::fromHex("00090F00 0000000000000000 C3CCD690 1A053030373030 300A");
  const TradeFrameOutcome o = TradeFrameRules::decide(frame[2], frame[3], QByteArrayView(frame).sliced(16));
  EXPECT_EQ(o.toast, QString::fromUtf8("[00700]持仓已被管理员平仓"));
}

TEST(TradeFrameRules, UndecodablePushRefreshesWithoutToast) {
  // Each FF byte says that another byte of the number follows, so the first protobuf tag never
  // ends and parsing fails. The refresh must still happen, because it depends on the frame type
  // and not on the body.
  const QByteArray garbage = QByteArray::fromHex("FFFFFFFF");
  const TradeFrameOutcome order = TradeFrameRules::decide(ST_MSG_ORDER, 0, garbage);
  EXPECT_TRUE(order.orderRefresh);
  EXPECT_TRUE(order.toast.isEmpty());
  const TradeFrameOutcome rq = TradeFrameRules::decide(ST_MSG_RQ_CHANGE, 0, garbage);
  EXPECT_TRUE(rq.rqChange);
  EXPECT_TRUE(rq.toast.isEmpty());
}

TEST(TradeFrameRules, LendingToastOnlyForExpiredQuota) {
  RqChangeMsg change;
  change.set_stockcode("600000");
  change.set_stockname("浦发银行");
  change.set_rqstate(3);
  EXPECT_EQ(TradeFrameRules::decide(ST_MSG_RQ_CHANGE, 0, serialized(change)).toast,
            QString::fromUtf8("您的浦发银行(600000)融券额度已失效"));
  // The same message with only the state changed from 3 to 2, so the missing toast can come from
  // nothing but the state.
  change.set_rqstate(2);
  EXPECT_TRUE(TradeFrameRules::decide(ST_MSG_RQ_CHANGE, 0, serialized(change)).toast.isEmpty());
}

TEST(TradeFrameRules, ReplyCarriesItsMsgIdWhenItDecodes) {
  OrderResp reply;
  reply.set_msgid(4242);
  EXPECT_EQ(TradeFrameRules::decide(ST_OP_CANCEL, 0, serialized(reply)).replyMsgId, 4242);
  // A lone FF is a cut-off tag. The id must stay unset rather than become 0, which is a valid
  // message id.
  EXPECT_FALSE(TradeFrameRules::decide(ST_OP_CANCEL, 0, QByteArray::fromHex("FF")).replyMsgId.has_value());
}

}  // namespace
