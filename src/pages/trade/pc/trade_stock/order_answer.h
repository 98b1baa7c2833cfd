#pragma once

#include "utils/socket/trade_reply.h"

#include <QString>

// What one order or cancel came to, for every sender alike (the order forms,
// the quick order window, the lists' closes and cancels). A request written
// and then left without a readable answer (a time-out, a connection lost
// first, a reply that cannot be decoded) leaves the outcome open: the server
// may have taken it, so it is never reported as refused, and the sender
// reloads the open orders instead of letting the customer send it again.
// Only a request never written is refused.
struct OrderAnswer {
  enum class Kind { Accepted, Refused, Unknown };
  // What was asked: an order (a close is one too) or a cancel, which the
  // unknown-outcome text names.
  enum class Request { Order, Cancel };

  Kind kind = Kind::Unknown;
  QString text;  // the server's reason, the network failure text, or the unknown-outcome text

  static OrderAnswer of(const TradeReply& reply, Request request = Request::Order);
  // "委托结果未知，请查看委托列表" (of a cancel "撤单结果未知，请查看委托列表"),
  // translated.
  static QString unknownText(Request request = Request::Order);

  // The toast of an order: "委托请求成功" when accepted, else `text`.
  QString orderText() const;

  bool accepted() const { return kind == Kind::Accepted; }
  bool refused() const { return kind == Kind::Refused; }
  bool unknown() const { return kind == Kind::Unknown; }
};
