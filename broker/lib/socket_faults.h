#pragma once

// Faults a server makes on its trade or quote connections, for trying the
// client's recovery (LocalBroker::setSocketFaults). They hold for the
// connections of the kind open when they are set and those accepted while
// they stay set.
struct SocketFaults {
  // A hung server: connections are accepted and what arrives is read but
  // left unhandled, so that a login, an order or a subscription is never
  // answered. Once lifted, what waits is handled (and answered, late); what
  // arrived on a connection that closed meanwhile never is.
  bool unanswered = false;
};
