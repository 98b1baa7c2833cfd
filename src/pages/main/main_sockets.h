#pragma once

#include <QStringList>

#include <functional>

// What the main window asks of the two sockets. `real()` goes to the quote
// and trade socket managers; tests record the calls instead.
struct MainSockets {
  std::function<void()> quoteDisconnect;
  std::function<void()> quoteReconnect;
  std::function<void()> tradeClose;
  std::function<void()> tradeReconnect;
  std::function<void()> bindAllRoutingKeys;
  std::function<void()> deleteAllPositionRoutingKeys;
  std::function<void(const QStringList& codes)> addPositionRoutingKey;
  // Whether a connection the session opened is down (lost, or coming back).
  std::function<bool()> connectionsDown;

  static MainSockets real();
};
