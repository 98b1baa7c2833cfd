#pragma once

#include <QtGlobal>

// The end of a customer's session: one function that every way out calls
// (the settings' sign-out after the server's answer, the local sign-out
// after a password change or an account-closing request, a token the REST
// server refuses, the trade socket's expiry or kick-out push), so that no
// way forgets a step or takes them in another order. A lost network is not
// an end: the sockets' own closes keep what the reconnect needs.
//
// The socket steps go through the socket ends installed here: the socket
// managers install theirs when first made; until one is installed both do
// nothing (no socket exists then), and tests install recording ones.
//
// A reply belongs to the session that sent its request: a request takes the
// session's number when it is sent, and its reply acts (an expiry code, a
// completion) only while that number is still the current one.
class SessionEnd {
 public:
  // Whether the end first brings a maximised window back to its normal size
  // (the settings' sign-out after the server accepted it).
  enum class Window { kKeep, kRestoreNormal };

  // Ends the signed-in customer's session, every step once, in this order:
  // the session's number moved on, so that no reply still on its way acts
  // on the next one; a maximised window made normal (kRestoreNormal); the
  // loading indicator closed; the signed-in flag ("emailLogin") cleared, so
  // that whatever a socket's end sets off takes the customer for signed out;
  // the trade socket's session ended (its refreshes still on their way
  // forgotten); the quote socket's session ended (every key list held for
  // the customer forgotten); EventLoginOutRefresh announced; "/login" in
  // place of the current route, which first closes whatever is open over
  // the page (file dialogs, the pop-up layer, every dialog). The stored
  // token, user and trade accounts stay. Signed out already: nothing, so
  // two ways meeting end the session once.
  static void endSession(Window window = Window::kKeep);

  // The current session's number; it changes at each end.
  static quint64 number();

  virtual ~SessionEnd() = default;
  virtual void endTradeSession() = 0;
  virtual void endQuoteSession() = 0;
  // The sockets' steps of the end, in their order: the trade socket's
  // session, then the quote socket's.
  void endSockets();

  // Not owned; nullptr restores the default that does nothing.
  static void install(SessionEnd* sessionEnd);
  static SessionEnd& current();
};
