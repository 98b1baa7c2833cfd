/*
 * Joins the broker's trade sockets to the order engine. The installer wires book changes, quote
 * moves and a handler for each connection; a handler cuts incoming bytes into frames, notes
 * protocol errors on the shared TradeServer and routes each frame by its type. A login sets user_,
 * which orders and cancels require and by which pushes find the connection. An order or cancel is
 * decided by the first that applies: a 400 for a malformed request, a scripted answer, then the
 * engine. Its booking runs only after the reply has been handed to answer().
 */
#include "trade/trade_connection_handler.h"

#include "api_trade/trade_book.h"
#include "broker_modules.h"
#include "crypto/frame_checksum.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "socket_connection.h"
#include "trade/algo_runner.h"
#include "trade/market_matcher.h"
#include "trade/order_engine.h"
#include "trade/trade_server.h"
#include "trade/trade_sessions.h"

#include <QPointer>
#include <QTimer>
#include <QtEndian>

namespace {

template <typename Message>
bool parseBody(const QByteArray& body, Message& message) {
  return message.ParseFromArray(body.constData(), int(body.size()));
}

void installTradeServer(LocalBroker& broker) {
  // Book changes reach the customer's own trade connections.
  TradeBook::of(broker).setPusher([&broker](qint64 uid, quint8 type, const QByteArray& body) {
    broker.component<TradeServer>().pushTo(uid, type, body);
  });
  // Every quote is a move of the market: the open orders meet it and the
  // algorithmic orders catch up with the clock. Securities with open orders
  // move with the streaming quotes even when no one watches them.
  QuoteServer& quotes = broker.component<QuoteServer>();
  quotes.setQuoteListener([&broker](const QString& code) {
    MarketMatcher::of(broker).moved(code);
    AlgoRunner::of(broker).step();
  });
  quotes.setMarketKeys([&broker] { return MarketMatcher::of(broker).keysWithOpenOrders(); });
  // Each connection gets its own handler, but all of them share one TradeServer, so its records,
  // scripts and request ordinals span the connections.
  broker.setSocketHandlerFactory(SocketKind::Trade, [&broker](SocketConnection& connection) {
    return std::make_unique<TradeConnectionHandler>(broker.component<TradeServer>(), broker.component<TradeSessions>(),
                                                    OrderEngine::of(broker), connection);
  });
}

}  // namespace

QD_BROKER_MODULE(trade_server, installTradeServer)

TradeConnectionHandler::TradeConnectionHandler(TradeServer& server, const TradeSessions& sessions, OrderEngine& engine,
                                               SocketConnection& connection)
    : server_(server), sessions_(sessions), engine_(engine), connection_(connection) {
  server_.attach(this);
}

TradeConnectionHandler::~TradeConnectionHandler() { onClosed(); }

void TradeConnectionHandler::onClosed() {
  // Both the closing of the connection and the destructor come here; the flag makes the handler
  // detach only once.
  if (!attached_) return;
  attached_ = false;
  server_.detach(this);
}

bool TradeConnectionHandler::write(const QByteArray& bytes) { return connection_.write(bytes); }

void TradeConnectionHandler::close() { connection_.close(); }

void TradeConnectionHandler::onBytes(const QByteArray& bytes) {
  // A chunk may end inside a frame or hold several, so the reader keeps the remainder and the loop
  // drains whatever is complete.
  reader_.append(bytes);
  while (auto frame = reader_.next()) handle(*frame);
  // refused_ keeps bytes that arrive after the failure from recording the same error and closing
  // again.
  if (reader_.failed() && !refused_) {
    refused_ = true;
    server_.protocolErrors.append(QStringLiteral("frame body over %1 bytes announced").arg(reader_.maxBodyBytes()));
    close();
  }
}

void TradeConnectionHandler::handle(const QByteArray& frame) {
  // Needs a whole frame, as the header is read without a length check: the type is byte 2, the
  // status byte 3, bytes 4 to 11 are zero and the big-endian checksum of the body starts at byte
  // 12. A failed check is only recorded; the frame is still dispatched.
  const auto* header = reinterpret_cast<const uchar*>(frame.constData());
  const quint8 type = header[2];
  const QByteArray body = frame.mid(16);
  if (!FrameChecksum::matches(body, qFromBigEndian<quint32>(header + 12)))
    error(QStringLiteral("CRC mismatch on a frame of type %1").arg(type));
  if (header[3] != 0) error(QStringLiteral("status %1 on a client frame of type %2").arg(header[3]).arg(type));
  if (frame.mid(4, 8) != QByteArray(8, '\0')) error(QStringLiteral("reserved bytes set on type %1").arg(type));
  switch (type) {
    case SYS_OP_INIT: onLogin(body); break;
    case SYS_HEART_BEAT:
      ++server_.heartbeats;
      if (!body.isEmpty()) error(QStringLiteral("heartbeat with a body"));
      // replyStatus uses up a scripted status when called, so a heartbeat left unanswered here
      // does not consume one.
      if (server_.answerHeartbeats() && !connection_.faults().heartbeatsUnanswered)
        reply(SYS_HEART_BEAT, server_.replyStatus(SYS_HEART_BEAT));
      break;
    case ST_OP_ORDER: onOrder(body); break;
    case ST_OP_CANCEL: onCancel(body); break;
    default: error(QStringLiteral("unexpected frame type %1").arg(type));
  }
}

void TradeConnectionHandler::onLogin(const QByteArray& body) {
  ConnRequest request;
  // A login that does not decode gets neither a reply nor a login record.
  if (!parseBody(body, request)) {
    error(QStringLiteral("login body does not decode"));
    return;
  }
  if (request.has_apikey() || request.has_clienttype() || request.has_clientversion() || request.has_clientip())
    error(QStringLiteral("login carries fields beyond clientId, mode and token"));
  // Field errors are recorded without refusing the login; the token and the client id decide that,
  // unless a script overrides them.
  if (!request.has_clientid() || !request.has_mode() || request.mode() != 1 || !request.has_token())
    error(QStringLiteral("login without clientId, mode 1 and token"));
  const auto user = sessions_.userFor(QString::fromStdString(request.token()));
  const bool valid = user && *user == request.clientid();
  // Later sources win: the token check gives 0 or 3, the server's login status replaces it if set,
  // and a scripted reply status replaces both unless it is 0.
  quint8 status = valid ? 0 : 3;
  if (server_.loginStatus()) status = *server_.loginStatus();
  const quint8 scripted = server_.replyStatus(SYS_OP_INIT);
  if (scripted != 0) status = scripted;
  // An unknown token leaves no user even when a script forces status 0, and a refused login clears
  // the user of an earlier one.
  user_ = status == 0 && user ? user : std::nullopt;
  TradeLoginRecord record;
  record.connection = connection_.id();
  record.clientId = request.clientid();
  record.mode = request.mode();
  record.tokenKnown = user.has_value();
  record.status = status;
  server_.logins.append(record);
  reply(SYS_OP_INIT, status);
}

void TradeConnectionHandler::onOrder(const QByteArray& body) {
  OrderReq request;
  if (!parseBody(body, request)) {
    error(QStringLiteral("order body does not decode"));
    return;
  }
  // Recorded before any check, so an invalid order also counts towards the ordinals that scripts
  // refer to.
  server_.orders.append(request);
  QStringList problems;
  // A missing login counts as a problem, which keeps the engine branch below from dereferencing an
  // empty user_.
  if (!user_) problems << QStringLiteral("order before an accepted login");
  if (!request.has_msgid()) problems << QStringLiteral("order without msgId");
  if (request.pricetype() != 2) problems << QStringLiteral("priceType %1").arg(request.pricetype());
  if (request.trademode() != 1) problems << QStringLiteral("tradeMode %1").arg(request.trademode());
  if (request.ordertype() != 5 && request.ordertype() != 9)
    problems << QStringLiteral("orderType %1").arg(request.ordertype());
  if (user_ && (request.operatorno() != *user_ || request.userid() != *user_))
    problems << QStringLiteral("operatorNo/userId not the session's user");
  if (request.has_agentaccount() || request.has_algorithmid())
    problems << QStringLiteral("agentAccount or algorithmId present");
  for (const QString& problem : problems) error(problem);
  // Counts from 1, because the order is already in the list.
  const int ordinal = int(server_.orders.size());
  OrderResp response;
  response.set_msgid(request.msgid());
  OrderEngine::Answer decided;
  if (!problems.isEmpty()) {
    decided.errorCode = 400;
    decided.errorMsg = QStringLiteral("invalid order");
  } else if (auto scripted =
                 server_.scripted(TradeServer::Request::Order, ordinal, request.stockid(), 0, request.orderqty())) {
    // A scripted answer replaces the engine even when its error code is 0: nothing is booked then
    // and the reply's order id stays 0.
    decided.errorCode = scripted->errorCode;
    decided.errorMsg = scripted->errorMsg;
  } else {
    decided = engine_.order(*user_, request);
  }
  response.set_orderid(decided.orderId);
  response.set_errorcode(decided.errorCode);
  response.set_errormsg(decided.errorMsg.toStdString());
  answer(ST_OP_ORDER, ordinal, response);
  // Runs at once even if the reply was dropped, held or delayed, so those scripts change what the
  // client hears and not what the book does.
  if (decided.book) decided.book();
}

void TradeConnectionHandler::onCancel(const QByteArray& body) {
  CancelReq request;
  if (!parseBody(body, request)) {
    error(QStringLiteral("cancel body does not decode"));
    return;
  }
  server_.cancels.append(request);
  QStringList problems;
  if (!user_) problems << QStringLiteral("cancel before an accepted login");
  if (request.canceltype() != 2) problems << QStringLiteral("cancelType %1").arg(request.canceltype());
  if (request.trademode() != 1) problems << QStringLiteral("tradeMode %1").arg(request.trademode());
  // A cancel names the user in all three fields, unlike an order, whose unit is checked by the
  // engine.
  if (request.unitid() != request.operatorno() || request.operatorno() != request.userid())
    problems << QStringLiteral("unitId, operatorNo and userId differ");
  if (user_ && request.userid() != *user_) problems << QStringLiteral("cancel for another user");
  if (request.has_agentaccount() || request.has_internalcancel())
    problems << QStringLiteral("agentAccount or internalCancel present");
  for (const QString& problem : problems) error(problem);
  const int ordinal = int(server_.cancels.size());
  OrderEngine::Answer decided;
  if (!problems.isEmpty()) {
    decided.errorCode = 400;
    decided.errorMsg = QStringLiteral("invalid cancel");
  } else if (auto scripted = server_.scripted(TradeServer::Request::Cancel, ordinal, 0, request.orderid())) {
    decided.errorCode = scripted->errorCode;
    decided.errorMsg = scripted->errorMsg;
  } else {
    decided = engine_.cancel(*user_, request);
  }
  OrderResp response;
  response.set_msgid(request.msgid());
  // The requested number is echoed whoever decided, refusals included.
  response.set_orderid(request.orderid());
  response.set_errorcode(decided.errorCode);
  response.set_errormsg(decided.errorMsg.toStdString());
  answer(ST_OP_CANCEL, ordinal, response);
  if (decided.book) decided.book();
}

void TradeConnectionHandler::answer(quint8 type, int ordinal, const OrderResp& response) {
  const auto kind = type == ST_OP_ORDER ? TradeServer::Request::Order : TradeServer::Request::Cancel;
  const QByteArray body = QByteArray::fromStdString(response.SerializeAsString());
  // Taken before the silent and drop checks, so a reply that is never sent still uses up one
  // scripted status.
  const quint8 status = server_.replyStatus(type);
  if (server_.silent() || server_.dropsReply(kind, ordinal)) return;
  if (server_.holdingReplies()) {
    // The frame is finished with its present status; held and delayed frames are later written
    // whole, without the split that reply() applies.
    server_.keepReply(&connection_, TradeServer::frame(type, status, body));
    return;
  }
  if (server_.replyDelay() <= 0) {
    reply(type, status, body);
    return;
  }
  QPointer<SocketConnection> connection(&connection_);
  const QByteArray frame = TradeServer::frame(type, status, body);
  // Captures the connection and not the handler, which may be gone when the timer fires; the
  // connection is also the timer's context, so the call lapses with it.
  QTimer::singleShot(server_.replyDelay(), &connection_, [connection, frame] {
    if (connection) connection->write(frame);
  });
}

void TradeConnectionHandler::reply(quint8 type, quint8 status, const QByteArray& body) {
  if (server_.silent()) return;
  const QByteArray frame = TradeServer::frame(type, status, body);
  const int split = server_.splitAt();
  // A split at 10 sends a 16-byte frame as 10 bytes and then 6; a split of 0 or one at or past the
  // frame's end sends it whole.
  if (split <= 0 || split >= frame.size()) {
    write(frame);
    return;
  }
  write(frame.left(split));
  // The rest on a later turn of the loop, so that it arrives as its own chunk.
  QPointer<SocketConnection> connection(&connection_);
  const QByteArray rest = frame.mid(split);
  QTimer::singleShot(20, &connection_, [connection, rest] {
    if (connection) connection->write(rest);
  });
}

void TradeConnectionHandler::error(const QString& text) { server_.protocolErrors.append(text); }
