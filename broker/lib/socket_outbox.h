#pragma once

#include "socket_faults.h"

#include "utils/seams/clock_timer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

// What the broker writes to one connection, through the write side of its
// faults (SocketFaults: a stall, latency, slices, a close after some bytes). Without
// them, and with nothing still waiting, a write goes out at once.
//
// What waits for a connection is bounded, whether it waits here (a fault's
// latency), in the socket or in the system's send buffer (a peer that does
// not read: a partition, a client far behind): a write that would take it
// past kMaxWaitingBytes drops the connection instead, as a real server drops
// a slow consumer, rather than growing without end and serving minutes of
// stale quotes in one burst once the peer reads again. Only what the peer
// has not taken counts (the sink hands a burst to the system as it grows,
// SocketOutboxSink): a peer that keeps up outlasts a burst of any size, even
// one written in a single turn of the loop.
class SocketOutbox {
 public:
  struct Sink {
    std::function<bool(const QByteArray&)> write;  // to the socket, at once
    std::function<void()> close;                   // the pending bytes written first
    std::function<void()> abort;                   // at once
    std::function<qsizetype()> unsent;             // what the peer has not taken yet
  };

  static constexpr qsizetype kMaxWaitingBytes = 4 * 1024 * 1024;

  // Timers belong to `context`.
  SocketOutbox(QObject* context, Sink sink);
  ~SocketOutbox();
  SocketOutbox(const SocketOutbox&) = delete;
  SocketOutbox& operator=(const SocketOutbox&) = delete;

  void setFaults(const SocketFaults& faults);
  // False once closed, or when the socket took less than all.
  bool write(const QByteArray& bytes);

 private:
  struct Waiting {
    qint64 dueMs;
    QByteArray bytes;
    qsizetype offset = 0;
  };

  void pump();
  // Writes the head's next slice; false once the connection was closed.
  bool writeSlice();
  // Drops the connection at once, forgetting what waits.
  void drop();

  QObject* context_;
  Sink sink_;
  SocketFaults faults_;
  qint64 allowance_ = -1;  // bytes left before the close; negative: no close
  std::deque<Waiting> waiting_;
  qsizetype waitingBytes_ = 0;
  QPointer<ClockTimer> due_;     // the head's latency
  QPointer<QObject> nextSlice_;  // a slice on a later turn
  bool closed_ = false;
};
