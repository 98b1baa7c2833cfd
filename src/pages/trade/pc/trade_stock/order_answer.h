#pragma once

#include "utils/socket/trade_reply.h"

#include <QString>

// What one order or cancel sent from the lists came to. A request written and
// never answered (a time-out, a connection lost first), or a reply that
// cannot be read, leaves the outcome open: the server may have taken the
// request, so it is never reported as refused.
struct OrderAnswer {
  enum class Kind { Accepted, Refused, Unknown };

  Kind kind = Kind::Unknown;
  QString text;  // the server's reason, the network failure text, or the unknown-outcome text

  static OrderAnswer of(const TradeReply& reply);
  // "委托结果未知，请查看委托列表", translated.
  static QString unknownText();

  bool accepted() const { return kind == Kind::Accepted; }
  bool refused() const { return kind == Kind::Refused; }
  bool unknown() const { return kind == Kind::Unknown; }
};
