#include "socket_outbox_sink.h"

#include <QPointer>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace {

// What the system holds for the peer, unsent or unacknowledged.
qsizetype heldBySystem(const QTcpSocket& socket) {
  const int fd = int(socket.socketDescriptor());
  int held = 0;
  if (fd == -1 || ::ioctl(fd, SIOCOUTQ, &held) != 0) return 0;
  return held;
}

}  // namespace

SocketOutbox::Sink SocketOutboxSink::over(QTcpSocket* socket, std::function<void()> close,
                                          std::function<void()> abort) {
  const QPointer<QTcpSocket> guarded(socket);
  return SocketOutbox::Sink{
      [guarded](const QByteArray& bytes) {
        if (!guarded || guarded->write(bytes) != bytes.size()) return false;
        // A failure met here ends the connection at once, as the outbox's
        // own drop does.
        if (guarded->bytesToWrite() > kHandOverBytes) guarded->flush();
        return true;
      },
      std::move(close), std::move(abort),
      [guarded] { return guarded ? qsizetype(guarded->bytesToWrite()) + heldBySystem(*guarded) : qsizetype(0); }};
}
