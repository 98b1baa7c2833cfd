#pragma once

#include "utils/seams/clock_timer.h"
#include "utils/socket/i_sendable.h"
#include "utils/socket/msg_id_source.h"
#include "utils/socket/pending_replies.h"
#include "utils/socket/reconnecting_link.h"
#include "utils/socket/refresh_debouncer.h"
#include "utils/socket/trade_frame_assembler.h"
#include "utils/socket/trade_reply.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct TradeFrame;

// The trade socket: the one connection to the trading server. It logs in
// with the stored token once connected, keeps the connection alive with
// heartbeats, sends orders and cancels and hands each reply to its sender,
// and turns pushed changes into toasts and (debounced) refresh events.
//
//   SocketManager::instance().sendMessage(StockOrderSendData(order), this,
//       [this](const TradeReply& reply) {
//         if (!reply.ok()) return showError(TradeReply::failureText());
//         auto result = reply.orderResult();   // errorCode 0: accepted
//       });
//
// Every order or cancel gets exactly one answer: its reply, or a failure
// (time-out, connection closed, send dropped). A request given up at its
// time-out takes the connection with it, reset so that nothing it left in
// the send buffer reaches the server later, and the connection is made
// anew; a reply that still comes for it is shown as a toast and reloads the
// open orders. An order or cancel sent while
// the connection is down (or its login still unanswered) is dropped at once;
// a send finding no connection also starts a reconnect. Frames are never
// queued, so nothing is sent twice when the connection comes back.
//
// A connection the session opened (connect, reconnect) and lost, or whose
// attempt failed, is tried again while a customer is signed in, after the
// back-off of ReconnectBackoff, until it is back; only the session's own
// closes (closeSocket: lost network, sign-out) stop that (ReconnectingLink).
// A login, or a heartbeat, the server leaves unanswered for the reply
// time-out is given up as a connection the server lost: a server that hangs,
// or a path that went silent, is noticed within a heartbeat period and a
// time-out (45 s) even when nothing else is sent. Each change between up (login accepted)
// and down of a wanted connection is announced
// (SocketPushes::Push::kConnectionChanged).
// Everything runs on the GUI thread.
class SocketManager {
 public:
  using ConnectStatusEnum = ReconnectingLink::Status;

  struct Options {
    qint64 heartbeatMs = 30000;
    // Also the time a login may go unanswered.
    qint64 replyTimeoutMs = PendingReplies::kDefaultTimeoutMs;
    qint64 connectTimeoutMs = SocketLink::kConnectTimeoutMs;
    // Up (the login accepted) this long: a success for the back-off.
    qint64 stableMs = ReconnectingLink::kStableMs;
    MsgIdSource msgIds = defaultMsgIdSource();
  };

  // The process-wide instance, created on first use.
  static SocketManager& instance();

  explicit SocketManager(Options options);
  SocketManager();
  ~SocketManager();
  SocketManager(const SocketManager&) = delete;
  SocketManager& operator=(const SocketManager&) = delete;

  // The session opens the connection: starts one to the trade server of
  // ServerAddresses, unless one is up or being made; returns at once.
  void connect();
  // Writes the frame of `data`. With a handler, the handler gets the reply or
  // a failure; it is dropped silently once `context` is gone.
  void sendMessage(const ISendable& data, QObject* context = nullptr, TradeReplyHandler callback = {});
  // The session closes the connection: stops the heartbeat, fails the
  // pending replies, abandons an attempt under way or waiting, and tries no
  // more until the next connect or reconnect. Finishes before it returns. A
  // close of our own: it never counts toward the reconnect back-off.
  void closeSocket();
  // Drops the connection and makes a new one at once (an attempt already
  // under way serves).
  void reconnect();
  // The trade socket's part of a session's end (SessionEnd::endSession):
  // closeSocket, and the refresh events its pushes still have on their way
  // are forgotten (they would reload the next customer's window). A lost
  // network keeps them: a reconnect wants them.
  void endSession();

  ConnectStatusEnum connectStatus() const { return connection_.status(); }
  // Orders can go: connected and the login accepted.
  bool isUp() const { return connection_.isUp(); }
  // The session wants the connection and it is not up: lost, or coming back.
  bool isDown() const { return connection_.isDown(); }

  // For tests and diagnostics.
  bool heartbeatRunning() const;
  int pendingReplies() const { return pending_.size(); }
  bool attemptInFlight() const { return connection_.attemptInFlight(); }
  bool connectScheduled() const { return connection_.connectScheduled(); }
  const ReconnectBackoff& backoff() const { return connection_.backoff(); }

 private:
  // Connected: the login goes.
  void onOpened();
  // The connection went: what belonged to it goes too.
  void onClosed();
  void socketOnMessage(const QByteArray& chunk);
  void handleFrame(const TradeFrame& frame);
  // A reply no request waits for (its request given up as of unknown
  // outcome): the customer hears of an acceptance, and the open orders are
  // read again either way.
  void lateAnswer(const TradeFrame& frame);
  void initHeartBeat();
  void destroyHeartBeat();
  void sentHeart();
  // A heartbeat left unanswered for the reply time-out: the connection is lost.
  void armHeartbeatDeadline();
  void heartbeatAnswered();
  // A frame reporting the login expired or taken over: the session ends.
  void expirySequence();
  void firePositionEvent();
  void fireOrderEvent();
  void fireAssetEvent();

  Options options_;
  std::unique_ptr<QObject> context_;  // owns the socket and every timer
  TradeFrameAssembler receiveBuffer_;
  PendingReplies pending_;
  RefreshDebouncer debouncer_;
  ReconnectingLink connection_;
  QPointer<ClockTimer> heartBeatTimer_;
  // Heartbeats sent on this connection and not answered yet, and the time
  // the oldest of them may still take.
  int heartbeatsUnanswered_ = 0;
  QPointer<ClockTimer> heartbeatDeadline_;
  // A login was accepted earlier in the session; the next one on a new
  // connection reloads what its pushes may have missed.
  bool acceptedBefore_ = false;
  bool refreshOnLogin_ = false;
};
