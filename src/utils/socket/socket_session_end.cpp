/*
 * Passes a session's end on to the two process-wide socket managers, with function-local statics
 * keeping the installed object alive and the installation to a single run.
 */
#include "utils/socket/socket_session_end.h"

#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

void SocketSessionEnd::endTradeSession() { SocketManager::instance().endSession(); }

void SocketSessionEnd::endQuoteSession() { MQSocketManager::instance().endSession(); }

void SocketSessionEnd::installOnce() {
  static SocketSessionEnd instance;
  static const bool installed = [] {
    SessionEnd::install(&instance);
    return true;
  }();
  Q_UNUSED(installed);
}
