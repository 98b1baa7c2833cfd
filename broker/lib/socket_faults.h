#pragma once

#include <QtGlobal>

// Faults a server and its network make on its trade or quote connections,
// for trying the client's recovery (LocalBroker::setSocketFaults). They hold
// for the connections of the kind open when they are set and those accepted
// while they stay set. Ending connections (closed, reset) and refusing new
// ones are LocalBroker's own controls.
struct SocketFaults {
  // A hung server: connections are accepted and what arrives is read but
  // left unhandled, so that a login, an order or a subscription is never
  // answered. Once lifted, what waits is handled (and answered, late); what
  // arrived on a connection that closed meanwhile never is.
  bool unanswered = false;
  // With `unanswered`: once lifted, what waited is dropped instead, never
  // answered (a server that lost it); the connections stay.
  bool forgetsUnanswered = false;
  // Answers late: whatever the server writes goes out this much later (on
  // the clock seam), in the order written; what was written while it held
  // still waits its time after it is lifted.
  qint64 latencyMs = 0;
  // Whatever the server writes goes out in slices of at most this many
  // bytes, each on a later turn of the event loop (0: whole).
  int sliceBytes = 0;
  // A connection is closed (its peer reading the end of the stream) once
  // this many bytes were written to it since the fault came to hold for it,
  // in the middle of a frame as it happens; negative: never.
  qint64 closeAfterBytes = -1;
  // A stalled path, as in a partition: the server neither reads nor writes
  // its connections. What the client sends stays in the kernel's buffers,
  // its end of the stream and its reset too, and what the server writes
  // waits (bounded as late writes are). Lifted, both flow again, in order,
  // unless the client reset the connection meanwhile: then nothing it sent
  // is ever read, as what a partition held dies with the reset.
  bool stalled = false;
  // The trade server answers everything but heartbeats, which it reads.
  bool heartbeatsUnanswered = false;

  bool operator==(const SocketFaults&) const = default;
};
