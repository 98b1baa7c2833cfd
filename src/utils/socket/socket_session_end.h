#pragma once

#include "utils/http/session_end.h"

// Ends the socket side of a session for the REST client's expired-login
// handling: closes the trade socket and disconnects the quote socket.
class SocketSessionEnd : public SessionEnd {
 public:
  void closeTradeSocket() override;
  void disconnectQuoteSocket() override;

  // Installs the process-wide instance (once; later calls do nothing).
  static void installOnce();
};
