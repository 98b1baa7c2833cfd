#pragma once

#include <QtGlobal>

class QTcpSocket;

// Ends a connection with a reset rather than the orderly close: the system
// discards whatever still waits in its send buffer instead of delivering it
// once the path comes back, so that a request the client has given up on
// (an order answered "unknown") can never reach the server later.
namespace SocketReset {

// Aborts `socket` (an attempt or a connection) with a reset.
void abort(QTcpSocket& socket);

// Sets a zero linger on a socket's native descriptor, so that its close is a
// reset; for sockets the client closes itself.
void lingerZero(qintptr descriptor);

}  // namespace SocketReset
