#pragma once

#include "utils/http/session_end.h"

// The sockets' part of a session's end (SessionEnd::endSession): the
// process-wide trade and quote socket managers end their sessions.
class SocketSessionEnd : public SessionEnd {
 public:
  void endTradeSession() override;
  void endQuoteSession() override;

  // Installs the process-wide instance (once; later calls do nothing).
  static void installOnce();
};
