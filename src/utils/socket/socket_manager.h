#pragma once

#include "utils/socket/i_sendable.h"
#include "utils/socket/msg_id_source.h"
#include "utils/socket/pending_replies.h"
#include "utils/socket/reconnect_scheduler.h"
#include "utils/socket/refresh_debouncer.h"
#include "utils/socket/socket_link.h"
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
// (time-out, connection closed, send dropped). A send while no connection is
// up drops the frame and starts a reconnect; frames are never queued.
// Everything runs on the GUI thread.
class SocketManager {
 public:
  enum class ConnectStatusEnum { connect, closing, close };

  struct Options {
    qint64 heartbeatMs = 30000;
    qint64 replyTimeoutMs = PendingReplies::kDefaultTimeoutMs;
    qint64 connectTimeoutMs = SocketLink::kConnectTimeoutMs;
    MsgIdSource msgIds = defaultMsgIdSource();
  };

  // The process-wide instance, created on first use.
  static SocketManager& instance();

  explicit SocketManager(Options options);
  SocketManager();
  ~SocketManager();
  SocketManager(const SocketManager&) = delete;
  SocketManager& operator=(const SocketManager&) = delete;

  // Starts a connection to the trade server of ServerAddresses, unless one is
  // up or being made; returns at once.
  void connect();
  // Writes the frame of `data`. With a handler, the handler gets the reply or
  // a failure; it is dropped silently once `context` is gone.
  void sendMessage(const ISendable& data, QObject* context = nullptr, TradeReplyHandler callback = {});
  // Closes the connection, stops the heartbeat and fails the pending replies.
  // Only while connected; finishes before it returns. A close of our own: it
  // never counts toward the reconnect back-off.
  void closeSocket();
  // closeSocket, then a new connection (at once, or after the back-off when
  // the last attempts failed).
  void reconnect();
  // The trade socket's part of a session's end (SessionEnd::endSession):
  // closeSocket, and the refresh events its pushes still have on their way
  // are forgotten (they would reload the next customer's window). A lost
  // network keeps them: a reconnect wants them.
  void endSession();

  ConnectStatusEnum connectStatus() const { return connectStatus_; }

  // For tests and diagnostics.
  bool heartbeatRunning() const;
  int pendingReplies() const { return pending_.size(); }
  bool attemptInFlight() const { return link_.isConnecting(); }
  bool connectScheduled() const { return reconnector_.scheduled(); }
  const ReconnectBackoff& backoff() const { return reconnector_.backoff(); }

 private:
  void onConnected();
  void onAttemptFailed();
  void onEnded();
  // Closes the connection; `serverFault` when the server ended it or asked
  // for a new one.
  void endConnection(bool serverFault);
  void scheduleAttempt();
  void socketOnMessage(const QByteArray& chunk);
  void handleFrame(const TradeFrame& frame);
  void initHeartBeat();
  void destroyHeartBeat();
  void sentHeart();
  // A frame reporting the login expired or taken over: the session ends.
  void expirySequence();
  void firePositionEvent();
  void fireOrderEvent();
  void fireAssetEvent();

  Options options_;
  std::unique_ptr<QObject> context_;  // owns the socket and every timer
  ConnectStatusEnum connectStatus_ = ConnectStatusEnum::close;
  SocketLink link_;
  TradeFrameAssembler receiveBuffer_;
  PendingReplies pending_;
  RefreshDebouncer debouncer_;
  ReconnectScheduler reconnector_;
  QPointer<ClockTimer> heartBeatTimer_;
  bool loginAccepted_ = false;
  quint64 connection_ = 0;  // counts connections, so a stale read loop stops
};
