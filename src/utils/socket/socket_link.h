#pragma once

#include "utils/seams/clock_timer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <functional>

// One TCP connection of a socket manager, with at most one attempt in flight.
// An attempt that does not connect within the time limit is abandoned. Once
// closed (or replaced), nothing of the old socket reaches the callbacks: every
// signal carries the generation it was made for.
//
// Reading is bounded: the socket buffers at most kReadBufferBytes (the rest
// waits in the system, which slows the sender), and a consumer that is
// behind pauses reading until it has caught up.
class SocketLink {
 public:
  static constexpr qint64 kConnectTimeoutMs = 15000;
  static constexpr qint64 kReadBufferBytes = 256 * 1024;

  struct Callbacks {
    std::function<void()> connected;      // the attempt succeeded
    std::function<void()> attemptFailed;  // refused, unreachable or timed out
    std::function<void(const QByteArray&)> bytes;
    std::function<void()> ended;  // end of stream or an error after connecting
  };

  SocketLink(QObject* context, Callbacks callbacks, qint64 connectTimeoutMs = kConnectTimeoutMs);
  ~SocketLink();
  SocketLink(const SocketLink&) = delete;
  SocketLink& operator=(const SocketLink&) = delete;

  // Starts an attempt; false (and nothing done) while connected or connecting.
  bool open(const QString& host, quint16 port);
  bool isConnected() const { return state_ == State::Connected; }
  bool isConnecting() const { return state_ == State::Connecting; }
  // False when not connected.
  bool write(const QByteArray& bytes);
  // Hands on what has already arrived, in the system's buffers too, before
  // a close would discard it; callbacks may follow (the bytes, the end).
  void readArrived();
  // Drops the connection (or the attempt) at once, with a reset: nothing
  // still in the system's send buffer goes out later. No callback follows.
  void close();
  // While paused no bytes are delivered (except the last ones before the
  // stream ends); resuming delivers what waits on the next event-loop turn.
  void pauseReading() { paused_ = true; }
  void resumeReading();

 private:
  enum class State { Idle, Connecting, Connected };

  void onConnected(quint64 generation);
  void onReadyRead(quint64 generation);
  void onFailure(quint64 generation);

  QObject* context_;
  Callbacks callbacks_;
  qint64 connectTimeoutMs_;
  State state_ = State::Idle;
  quint64 generation_ = 0;
  QPointer<QTcpSocket> socket_;
  QPointer<ClockTimer> attemptTimer_;
  bool paused_ = false;
};
