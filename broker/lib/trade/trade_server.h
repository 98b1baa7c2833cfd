#pragma once

#include "services/protobuf/trade_message.pb.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TradeConnectionHandler;

// A login the trade server received.
struct TradeLoginRecord {
  qint64 connection = 0;
  qint64 clientId = 0;
  int mode = 0;
  bool tokenKnown = false;
  quint8 status = 0;  // the status answered
  int fieldCount = 0; // tags present in the body
};

// The trade server's script and records, shared by its connections (one per
// broker: `broker.component<TradeServer>()`). Tests script replies, faults
// and pushes here and assert on what the client sent.
class TradeServer {
 public:
  // --- script ---
  // errorCode/errorMsg of the next order and cancel replies (0: accepted).
  void setOrderReply(int errorCode, const QString& errorMsg);
  // The status written on replies of `type`; `times` < 0 for every reply.
  void setReplyStatus(quint8 type, quint8 status, int times = -1);
  void clearReplyStatuses() { replyStatuses_.clear(); }
  // Answer every login with `status` (nothing: decide by the session table).
  void setLoginStatus(std::optional<quint8> status) { loginStatus_ = status; }
  // No reply to anything while silent.
  void setSilent(bool silent) { silent_ = silent; }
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
  int orderErrorCode() const { return orderErrorCode_; }
  QString orderErrorMsg() const { return orderErrorMsg_; }
  qint64 nextOrderId() { return ++lastOrderId_; }

 private:
  struct ScriptedStatus {
    quint8 status;
    int times;
  };

  QList<TradeConnectionHandler*> handlers_;
  QHash<quint8, ScriptedStatus> replyStatuses_;
  std::optional<quint8> loginStatus_;
  bool silent_ = false;
  bool answerHeartbeats_ = false;
  int splitAt_ = 0;
  int orderErrorCode_ = 0;
  QString orderErrorMsg_;
  qint64 lastOrderId_ = 100000;
};
