#include "loopback_peer.h"
#include "support/event_loop_wait.h"

#include "utils/socket/socket_link.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// A handler that runs a nested event loop (a modal dialog) sits inside the
// socket's readyRead: bytes arriving meanwhile raise no readyRead of their
// own, so the link must read them once the handler returns.
TEST(SocketLink, BytesArrivingWhileAHandlerRunsANestedLoopAreReadAfterIt) {
  LoopbackPeer peer;
  QObject context;
  bool connected = false;
  QList<QByteArray> chunks;
  SocketLink link(&context, {[&] { connected = true; },
                             {},
                             [&](const QByteArray& bytes) {
                               chunks.append(bytes);
                               if (chunks.size() != 1) return;
                               peer.write("second");
                               auto* socket = context.findChild<QTcpSocket*>();
                               ASSERT_NE(socket, nullptr);
                               EXPECT_TRUE(waitUntil([&] { return socket->bytesAvailable() > 0; }));
                             },
                             {}});
  ASSERT_TRUE(link.open(QStringLiteral("127.0.0.1"), peer.port()));
  ASSERT_TRUE(waitUntil([&] { return connected && peer.connectionCount() == 1; }));
  peer.write("first");
  EXPECT_TRUE(waitUntil([&] { return chunks.size() == 2; }));
  EXPECT_EQ(chunks, QList<QByteArray>({"first", "second"}));
}

// A handler may drop the connection from inside a read: nothing more of the
// old socket reaches the callbacks.
TEST(SocketLink, AHandlerClosingTheLinkEndsTheRead) {
  LoopbackPeer peer;
  QObject context;
  bool connected = false;
  bool ended = false;
  int reads = 0;
  SocketLink* self = nullptr;
  SocketLink link(&context, {[&] { connected = true; },
                             {},
                             [&](const QByteArray&) {
                               ++reads;
                               self->close();
                             },
                             [&] { ended = true; }});
  self = &link;
  ASSERT_TRUE(link.open(QStringLiteral("127.0.0.1"), peer.port()));
  ASSERT_TRUE(waitUntil([&] { return connected && peer.connectionCount() == 1; }));
  peer.write("quote");
  ASSERT_TRUE(waitUntil([&] { return reads == 1; }));
  peer.write("more");
  peer.close();
  drainEvents();
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(link.isConnected());
}

}  // namespace
