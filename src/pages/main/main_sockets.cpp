/*
 * Fills the table of calls through which the main window reaches the quote and trade sockets; each
 * entry looks up its manager only when called, so building the table touches neither.
 */
#include "pages/main/main_sockets.h"

#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

MainSockets MainSockets::real() {
  MainSockets s;
  s.quoteDisconnect = [] { MQSocketManager::instance().disconnect(); };
  s.quoteReconnect = [] { MQSocketManager::instance().reconnect(); };
  s.tradeClose = [] { SocketManager::instance().closeSocket(); };
  s.tradeReconnect = [] { SocketManager::instance().reconnect(); };
  s.bindAllRoutingKeys = [] { MQSocketManager::instance().bindAllRoutingKeys(); };
  s.deleteAllPositionRoutingKeys = [] { MQSocketManager::instance().deleteAllPositionRoutingKeys(); };
  s.addPositionRoutingKey = [](const QStringList& codes) { MQSocketManager::instance().addPositionRoutingKey(codes); };
  // One connection down is enough; the quote manager is asked only if the trade one is up.
  s.connectionsDown = [] { return SocketManager::instance().isDown() || MQSocketManager::instance().isDown(); };
  return s;
}
