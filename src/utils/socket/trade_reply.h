#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The decoded body of an order or cancel reply.
struct OrderResult {
  qint64 msgId = 0;
  qint64 orderId = 0;
  int errorCode = 0;  // 0: accepted
  QString errorMsg;   // shown when refused
};

// What an order or cancel sender gets back: the reply frame, or a failure
// when no reply can come.
struct TradeReply {
  enum class Failure {
    None,
    TimedOut,  // no reply within the time limit
    Closed,    // the connection closed while the request was pending (it was written)
    Dropped,   // never written: no connection up, or its login not yet accepted
    Refused,   // the payload could not be framed
  };

  Failure failure = Failure::None;
  QByteArray frame;  // the whole reply frame, header included; empty on failure

  bool ok() const { return failure == Failure::None; }
  // Written and never answered (a time-out, or the connection lost first):
  // the server may have taken it, so it is neither accepted nor refused.
  bool outcomeUnknown() const { return failure == Failure::TimedOut || failure == Failure::Closed; }
  // The text a page shows for a failure: "服务请求失败（网络异常）".
  static QString failureText();
  // "交易连接已断开，正在重新连接，请稍后再试", translated: the request was
  // never sent, as the connection was down.
  static QString disconnectedText();
  // "结果未知的委托已被受理，请查看委托列表" (or of a cancel, for a reply of
  // type ST_OP_CANCEL), translated: a request given up as of unknown outcome
  // was accepted after all.
  static QString lateAcceptanceText(quint8 type);
  // The text of this failure: disconnectedText when dropped, else failureText.
  QString failureMessage() const;
  // The reply body decoded; nothing on failure or when the body does not decode.
  std::optional<OrderResult> orderResult() const;
};

// Called once per order or cancel: with the reply, or with a failure.
using TradeReplyHandler = std::function<void(const TradeReply&)>;
