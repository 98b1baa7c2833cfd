#pragma once

#include "socket_outbox.h"

#include <QTcpSocket>

#include <functional>

// The sink of a connection's outbox (SocketOutbox::Sink) over its socket.
//
// Writes wait in the socket's buffer, which Qt hands to the system on a
// later turn of the event loop, one block a turn (32 KB of small writes), so
// that the frames of a turn go out together. A burst written in one turn
// would then wait there whole, and count against the outbox's bound, though
// the peer takes it as fast as it comes: once the buffer holds more than
// kHandOverBytes, it is handed to the system at once, as far as the system
// takes it. `unsent` counts what the peer has not taken: what waits in the
// socket's buffer and what the system holds unsent or unacknowledged.
namespace SocketOutboxSink {

// Far above a turn's replies and pushes, far below the outbox's bound.
inline constexpr qsizetype kHandOverBytes = 64 * 1024;

// `close` and `abort` end the connection (the pending bytes written first,
// or at once).
SocketOutbox::Sink over(QTcpSocket* socket, std::function<void()> close, std::function<void()> abort);

}  // namespace SocketOutboxSink
