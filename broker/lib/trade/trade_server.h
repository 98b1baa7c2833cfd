#pragma once

#include "services/protobuf/trade_message.pb.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class SocketConnection;
class TradeConnectionHandler;

// A login the trade server received.
struct TradeLoginRecord {
  qint64 connection = 0;
  qint64 clientId = 0;
  int mode = 0;
  bool tokenKnown = false;
  quint8 status = 0;   // the status answered
  int fieldCount = 0;  // tags present in the body
};

// The trade server's script and records, shared by its connections (one per
// broker: `broker.component<TradeServer>()`). Orders and cancels are answered
// by the order engine (OrderEngine) unless a script below decides; tests
// script replies, faults and pushes here and assert on what the client sent.
class TradeServer {
 public:
  enum class Request { Order, Cancel };
  struct Scripted {
    int errorCode = 0;
    QString errorMsg;
  };

  // --- script ---
  // errorCode/errorMsg of every later order and cancel reply, in place of
  // the engine's answer (nothing is booked); clearOrderReply: the engine again.
  void setOrderReply(int errorCode, const QString& errorMsg);
  void clearOrderReply() { orderReply_.reset(); }
  // Refuse the n-th order or cancel the server receives (counted from 1),
  // the orders of one stock, or the cancels of one order, with this answer.
  void refuseNth(Request kind, int n, int errorCode, const QString& errorMsg);
  void refuseStock(qint64 stockId, int errorCode, const QString& errorMsg);
  void refuseOrderNo(qint64 orderNo, int errorCode, const QString& errorMsg);
  // Refuse the orders of this quantity (a run that gives each order a
  // quantity of its own refuses one order).
  void refuseQuantity(qint64 quantity, int errorCode, const QString& errorMsg);
  // The scripted answer of a request, if any script decides it.
  std::optional<Scripted> scripted(Request kind, int ordinal, qint64 stockId, qint64 orderNo,
                                   qint64 quantity = 0) const;
  // Order and cancel replies written `ms` later.
  void setReplyDelay(int ms) { replyDelayMs_ = ms; }
  int replyDelay() const { return replyDelayMs_; }
  // Order and cancel replies kept back until released, then written in the
  // order they were made or reversed; answers how many were written.
  void holdReplies(bool hold) { holdReplies_ = hold; }
  bool holdingReplies() const { return holdReplies_; }
  void keepReply(SocketConnection* connection, const QByteArray& frame);
  int releaseReplies(bool reversed = false);
  int heldReplies() const { return int(held_.size()); }
  // The reply of the n-th order or cancel is never written (its request is
  // still decided and booked).
  void dropReply(Request kind, int n) { drops_.append({kind, n}); }
  bool dropsReply(Request kind, int ordinal) const;
  // The status written on replies of `type`; `times` < 0 for every reply.
  void setReplyStatus(quint8 type, quint8 status, int times = -1);
  void clearReplyStatuses() { replyStatuses_.clear(); }
  // Answer every login with `status` (nothing: decide by the session table).
  void setLoginStatus(std::optional<quint8> status) { loginStatus_ = status; }
  // No reply to anything while silent.
  void setSilent(bool silent) { silent_ = silent; }
  // Heartbeats are answered, as the trading server answers them, unless
  // scripted otherwise (a server that keeps the connection but ignores them).
  void setAnswerHeartbeats(bool answer) { answerHeartbeats_ = answer; }
  // Replies written in two pieces, split after `offset` bytes (0: whole).
  void setSplitRepliesAt(int offset) { splitAt_ = offset; }

  // --- pushes and controls, on every open trade connection; answer how many ---
  int push(quint8 type, const QByteArray& body = {}, quint8 status = 0);
  int pushOrder(const OrderInfo& order, quint8 status = 0);
  int pushRqChange(const RqChangeMsg& change, quint8 status = 0);
  // A push to the connections logged in as `userId` only.
  int pushTo(qint64 userId, quint8 type, const QByteArray& body = {});
  // Raw bytes in one write: several frames in one chunk, broken frames.
  int writeRaw(const QByteArray& bytes);
  int closeAll();

  // A client-bound frame: header with status and CRC, then the body.
  static QByteArray frame(quint8 type, quint8 status, const QByteArray& body = {});

  // --- records ---
  QStringList protocolErrors;
  QList<TradeLoginRecord> logins;
  QList<OrderReq> orders;
  QList<CancelReq> cancels;
  int heartbeats = 0;
  void clearRecords();

  // --- used by the connection handlers ---
  void attach(TradeConnectionHandler* handler) { handlers_.append(handler); }
  void detach(TradeConnectionHandler* handler) { handlers_.removeAll(handler); }
  quint8 replyStatus(quint8 type);
  std::optional<quint8> loginStatus() const { return loginStatus_; }
  bool silent() const { return silent_; }
  bool answerHeartbeats() const { return answerHeartbeats_; }
  int splitAt() const { return splitAt_; }

 private:
  struct ScriptedStatus {
    quint8 status;
    int times;
  };

  QList<TradeConnectionHandler*> handlers_;
  QHash<quint8, ScriptedStatus> replyStatuses_;
  std::optional<quint8> loginStatus_;
  bool silent_ = false;
  bool answerHeartbeats_ = true;
  int splitAt_ = 0;
  std::optional<Scripted> orderReply_;
  struct Refusal {
    Request kind;
    int nth = 0;  // 0: by stock or order number
    qint64 stockId = 0;
    qint64 orderNo = 0;
    Scripted answer;
    qint64 quantity = 0;
  };
  QList<Refusal> refusals_;
  int replyDelayMs_ = 0;
  bool holdReplies_ = false;
  struct HeldReply {
    QPointer<SocketConnection> connection;
    QByteArray frame;
  };
  QList<HeldReply> held_;
  QList<std::pair<Request, int>> drops_;
};
