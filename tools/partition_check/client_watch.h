#pragma once

#include "utils/eventbus/event_subscription.h"
#include "utils/socket/reconnect_backoff.h"
#include "utils/socket/socket_link.h"

#include <QObject>
#include <QString>

// The client's two sockets as the main window sees them: each up or down
// ("网络异常"), and when a quote last came. Connects them for the check,
// waits for their return after a fault, and prints the options the kernel
// holds for their connections.
class ClientWatch : public QObject {
 public:
  // After a lift: an attempt under way ends at most at its time limit, the
  // back-off waits at most its longest delay, then the login and a quote.
  static constexpr qint64 kBackBoundMs = SocketLink::kConnectTimeoutMs + ReconnectBackoff::kMaxDelayMs + 5000;

  ClientWatch();

  static bool tradeUp();
  static bool quoteUp();
  static bool tradeDown();
  static bool quoteDown();
  qint64 lastQuoteMs() const { return lastQuoteMs_; }

  // Opens both connections (the addresses and the session set before);
  // false when they are not up with quotes moving within kBackBoundMs.
  bool connect();
  // Closes both, as a sign-out does.
  static void close();

  // Waits until both connections are up and quotes move on the quote
  // connection after the lift at `liftedMs`; prints when, and fails past
  // kBackBoundMs. Answers when the trade connection was back (-1: never).
  qint64 checkBack(const QString& episode, qint64 liftedMs);

  // "  trade socket (read back): keepalive on (...)", or a failure when the
  // connection to `port` cannot be found or read.
  static void printOptions(const QString& socket, quint16 port);

 private:
  EventSubscription quotes_;
  qint64 lastQuoteMs_ = -1;
};
