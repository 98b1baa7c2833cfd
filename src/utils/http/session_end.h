#pragma once

// How the REST client ends a session whose login expired: it closes the
// trade socket and disconnects the quote socket (which forgets the
// customer's watchlist and position keys). The socket managers
// implement this and install themselves; until one is installed both steps
// do nothing (no socket exists then).
class SessionEnd {
 public:
  virtual ~SessionEnd() = default;
  virtual void closeTradeSocket() = 0;
  virtual void disconnectQuoteSocket() = 0;

  // Not owned; nullptr restores the default that does nothing.
  static void install(SessionEnd* sessionEnd);
  static SessionEnd& current();
};
