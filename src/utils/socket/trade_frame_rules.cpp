/*
 * Decides what a received trade frame calls for, without acting on it; SocketManager::handleFrame
 * carries out the returned outcome. The status is judged first: only 0 lets the type and body
 * count, while every other value gives a fixed toast and, for some, a reconnect or the session's
 * end. A body that cannot be decoded costs only its toast or reply id, not the refreshes its type
 * asks for.
 */
#include "utils/socket/trade_frame_rules.h"

#include "services/protobuf/trade_message.pb.h"

// These toasts read the same in every display language.
const QString TradeFrameRules::kNetworkFailure = QStringLiteral("服务请求失败（网络异常）");
const QString TradeFrameRules::kServiceError = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
const QString TradeFrameRules::kLoginExpired = QStringLiteral("登录过期，请重新登录");

namespace {

// The length is passed along, so a NUL byte inside the value does not cut the text short.
QString text(const std::string& value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

template <typename Message>
bool decode(QByteArrayView body, Message& message) {
  // The cast to int cannot overflow for an assembled frame, whose body length is a 16-bit number.
  return message.ParseFromArray(body.data(), int(body.size()));
}

}  // namespace

TradeFrameOutcome TradeFrameRules::decide(quint8 type, quint8 status, QByteArrayView body) {
  TradeFrameOutcome outcome;
  switch (status) {
    case 0: byType(type, body, outcome); break;
    case 1:
    case 2:
    case 4:
      outcome.toast = kNetworkFailure;
      outcome.dismissLoading = true;
      outcome.then = TradeFrameOutcome::Then::Reconnect;
      break;
    case 3:
      outcome.toast = kLoginExpired;
      outcome.then = TradeFrameOutcome::Then::Expiry;
      break;
    case 7:
      outcome.toast = kServiceError;
      outcome.dismissLoading = true;
      break;
    // Unknown statuses show the same toast as 1, 2 and 4 but keep the connection.
    default:
      outcome.toast = kNetworkFailure;
      outcome.dismissLoading = true;
      break;
  }
  return outcome;
}

void TradeFrameRules::byType(quint8 type, QByteArrayView body, TradeFrameOutcome& outcome) {
  switch (type) {
    case SYS_OP_INIT: outcome.then = TradeFrameOutcome::Then::RestartHeartbeat; break;
    case ST_OP_ORDER:
    case ST_OP_CANCEL: {
      outcome.then = TradeFrameOutcome::Then::DeliverReply;
      OrderResp reply;
      // If decoding fails, the id keeps its default and the frame still goes to delivery.
      if (decode(body, reply)) outcome.replyMsgId = reply.msgid();
      break;
    }
    case ST_MSG_ORDER:
      outcome.orderRefresh = true;
      outcome.toast = orderToast(body);
      break;
    case ST_MSG_STATE: outcome.orderRefresh = true; break;
    case ST_MSG_POSITION: outcome.positionRefresh = true; break;
    case ST_MSG_ASSET: outcome.assetRefresh = true; break;
    case ST_MSG_MARGINRATE:
      outcome.positionRefresh = true;
      outcome.assetRefresh = true;
      outcome.marginRateChange = true;
      break;
    case SYS_SETTLE_NOTIC:
      outcome.orderRefresh = true;
      outcome.positionRefresh = true;
      outcome.assetRefresh = true;
      break;
    case SYS_MSG_NOTIC: outcome.messageRefresh = true; break;
    case ST_MSG_RQ_CHANGE:
      outcome.rqChange = true;
      outcome.toast = lendingToast(body);
      break;
    default:  // heartbeat replies, types the client does not handle, unknown values
      break;
  }
}

// An empty result means no toast. Status 5 wins over the order type: an order with status 5 and
// type 7 shows its memo, not the closing text.
QString TradeFrameRules::orderToast(QByteArrayView body) {
  OrderInfo order;
  if (!decode(body, order)) return {};
  if (order.orderstatus() == 5) return text(order.ordermemo());
  switch (order.ordertype()) {
    case 7: return QStringLiteral("持仓已被管理员平仓");
    case 10: return QStringLiteral("[") + text(order.stockcode()) + QStringLiteral("]持仓已被管理员平仓");
    case 4: return QStringLiteral("持仓已被系统风控平仓");
    default: return {};
  }
}

// Only state 3 has a text; for other states the change event still fires, silently.
QString TradeFrameRules::lendingToast(QByteArrayView body) {
  RqChangeMsg change;
  if (!decode(body, change) || change.rqstate() != 3) return {};
  return QStringLiteral("您的") + text(change.stockname()) + QStringLiteral("(") + text(change.stockcode()) +
         QStringLiteral(")融券额度已失效");
}
