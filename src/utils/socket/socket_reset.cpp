/*
 * Closes a connection abortively by setting the linger option on the native descriptor before the
 * close, since the system consults it at that moment.
 */
#include "utils/socket/socket_reset.h"

#include <QTcpSocket>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

void SocketReset::lingerZero(qintptr descriptor) {
  // A zero linger turns the close into a reset.
  linger immediate{};
  immediate.l_onoff = 1;
  immediate.l_linger = 0;
#ifdef Q_OS_WIN
  ::setsockopt(SOCKET(descriptor), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&immediate), sizeof immediate);
#else
  ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
#endif
}

void SocketReset::abort(QTcpSocket& socket) {
  const qintptr descriptor = socket.socketDescriptor();
  // Qt reports -1 for a socket without a native descriptor; there is no option to set then.
  if (descriptor != -1) lingerZero(descriptor);
  socket.abort();
}
