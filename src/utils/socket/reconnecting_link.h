#pragma once

#include "utils/seams/clock_timer.h"
#include "utils/socket/reconnect_scheduler.h"
#include "utils/socket/socket_link.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The connection a socket manager keeps for the session, and the steps that
// bring it back, written once for both sockets: connect, the session's own
// close, reconnect, an attempt that failed, a stream the server ended or
// spoiled. A socket adds only what is its own through its Steps: where it
// connects, what it does once connected (a login, its subscriptions), its
// bytes, and what it forgets when the connection goes.
//
// Up: connected and the socket's opening step done, at once for a socket
// without one, else when the socket says so (markUp: its login accepted).
// An opening left unanswered for `openingTimeoutMs` is given up as a
// connection the server lost, so that a hung server never holds the session
// on a connection that will not serve it; so is a connection the socket
// gives up on (giveUp: a request or a heartbeat left unanswered). A
// connection that stays up `stableMs` counts as a success for the back-off;
// one the server ends or spoils (or given up), before that or after, and an
// attempt that fails count against it, so that the first attempt after a
// loss goes at once and the next ones after the back-off; the session's own
// closes never count. Every close is a reset (SocketReset).
//
// A connection the session wants (opened by connect or reconnect, not closed
// by the session since) and lost is tried again while a customer is signed
// in, at once or after the back-off (ReconnectScheduler), until it is back.
// Every step runs guarded (guardedStep): a failure inside is logged.
// Everything runs on the GUI thread; timers come from the clock seam and
// belong to `context`.
class ReconnectingLink {
 public:
  enum class Status { connect, closing, close };

  struct Endpoint {
    QString host;
    quint16 port = 0;
  };

  // How long a connection stays up before it counts as a success: a server
  // that ends each connection sooner (even one that accepts the login first)
  // is tried with the back-off, never in a loop as fast as it answers.
  static constexpr qint64 kStableMs = 10000;

  struct Options {
    qint64 connectTimeoutMs = SocketLink::kConnectTimeoutMs;
    // 0: up once connected; else the socket calls markUp within this time.
    qint64 openingTimeoutMs = 0;
    // Up this long: a success for the back-off (0: once up).
    qint64 stableMs = 0;
  };

  struct Steps {
    std::function<Endpoint()> endpoint;  // read at each attempt
    std::function<void()> opened;        // connected: the socket's opening
    std::function<void(const QByteArray&)> bytes;
    std::function<void()> closed;  // the connection went, by whoever's doing
  };

  // `socket` names the socket in the log ("trade", "quote").
  ReconnectingLink(QObject* context, const char* socket, Options options, Steps steps);
  ~ReconnectingLink();
  ReconnectingLink(const ReconnectingLink&) = delete;
  ReconnectingLink& operator=(const ReconnectingLink&) = delete;

  // The session opens the connection, unless one is up or being made.
  void connect();
  // The session closes it: an attempt under way or waiting is abandoned and
  // none follows until the next connect or reconnect.
  void close();
  // Drops the connection and makes a new one at once (an attempt already
  // under way serves).
  void reconnect();
  // The server asked for a new connection or spoiled the stream: dropped as
  // the server's doing, and tried again at once or after the back-off.
  void restart();
  // The socket gave up on the server (a request or a heartbeat left
  // unanswered): what already arrived is still handed on, then the
  // connection is dropped as one the server lost and tried again.
  void giveUp();
  // The socket's opening step is done: the connection is up.
  void markUp();
  // A new session starts without the back-off of the last one.
  void resetBackoff() { scheduler_.reset(); }

  // False unless connected.
  bool write(const QByteArray& bytes);
  void pauseReading() { link_.pauseReading(); }
  void resumeReading() { link_.resumeReading(); }

  Status status() const { return status_; }
  bool isConnected() const { return status_ == Status::connect && link_.isConnected(); }
  bool isUp() const { return status_ == Status::connect && up_; }
  // The session wants the connection and it is not up: lost, or coming back.
  bool isDown() const { return scheduler_.wanted() && !isUp(); }
  // Changes with every connection made or dropped: a read loop or a queued
  // step of an older one stops.
  quint64 generation() const { return generation_; }
  bool attemptInFlight() const { return link_.isConnecting(); }
  bool connectScheduled() const { return scheduler_.scheduled(); }
  const ReconnectBackoff& backoff() const { return scheduler_.backoff(); }

 private:
  void onConnected();
  void onAttemptFailed();
  void onEnded();
  void onOpeningUnanswered(quint64 generation);
  // Closes the connection; `serverFault` when the server ended or spoiled it.
  void drop(bool serverFault);
  template <typename Step>
  void guarded(const char* what, Step&& step);

  QObject* context_;
  const char* socket_;
  Options options_;
  Steps steps_;
  SocketLink link_;
  ReconnectScheduler scheduler_;
  Status status_ = Status::close;
  bool up_ = false;
  bool stable_ = false;
  quint64 generation_ = 0;
  QPointer<ClockTimer> openingTimer_;
  QPointer<ClockTimer> stableTimer_;
};
