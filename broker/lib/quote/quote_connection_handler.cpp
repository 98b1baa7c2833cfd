/*
 * Connects one client socket to the shared quote server. Incoming bytes are gathered into frames,
 * each frame is decoded as a subscription request, and the request is recorded on the server and
 * applied to this connection's set of codes. Protocol errors are noted on the server; only an
 * oversized frame closes the connection.
 */
#include "quote/quote_connection_handler.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "socket_connection.h"

namespace {

void installQuoteServer(LocalBroker& broker) {
  // The server gets the broker's clock before the factory that makes its connection handlers is
  // set.
  broker.component<QuoteServer>().setClock(&BrokerClock::of(broker));
  broker.setSocketHandlerFactory(SocketKind::Quote, [&broker](SocketConnection& connection) {
    return std::make_unique<QuoteConnectionHandler>(broker.component<QuoteServer>(), connection);
  });
}

}  // namespace

QD_BROKER_MODULE(quote_server, installQuoteServer)

QuoteConnectionHandler::QuoteConnectionHandler(QuoteServer& server, SocketConnection& connection)
    : server_(server), connection_(connection) {
  // The server is given a plain pointer to this handler, so it must be detached before the handler
  // is gone; the destructor sees to that.
  server_.attach(this);
}

QuoteConnectionHandler::~QuoteConnectionHandler() { onClosed(); }

void QuoteConnectionHandler::onClosed() {
  // Closing may be reported first and destruction follow, so the flag lets only the first of them
  // detach.
  if (!attached_) return;
  attached_ = false;
  server_.detach(this);
}

bool QuoteConnectionHandler::write(const QByteArray& bytes) { return connection_.write(bytes); }

void QuoteConnectionHandler::close() { connection_.close(); }

qint64 QuoteConnectionHandler::connectionId() const { return connection_.id(); }

void QuoteConnectionHandler::onBytes(const QByteArray& bytes) {
  reader_.append(bytes);
  while (auto frame = reader_.next()) handle(*frame);
  // Complete frames that came before the oversized one have been handled by now. The refused_ flag
  // keeps later bytes from noting the error and closing again.
  if (reader_.failed() && !refused_) {
    refused_ = true;
    server_.protocolErrors.append(QStringLiteral("frame body over %1 bytes announced").arg(reader_.maxBodyBytes()));
    close();
  }
}

void QuoteConnectionHandler::handle(const QByteArray& frame) {
  // Set reserved bytes are only noted; the request is still decoded, from the ninth byte on, after
  // the header.
  if (frame.left(4) != QByteArray(4, '\0')) server_.protocolErrors.append(QStringLiteral("reserved header bytes set"));
  HqMsg::SubscribeHqReq request;
  if (!request.ParseFromArray(frame.constData() + 8, int(frame.size() - 8))) {
    server_.protocolErrors.append(QStringLiteral("subscription body does not decode"));
    return;
  }
  QuoteSubscriptionRecord record;
  record.connection = connection_.id();
  // A field that was not sent is recorded as -1, which tells it from a sent 0; a missing control
  // must not pass for an unsubscribe.
  record.control = request.has_control() ? request.control() : -1;
  record.realtime = request.has_realtime() ? request.realtime() : -1;
  for (const std::string& code : request.stockcode()) record.codes.append(QString::fromStdString(code));
  // Recorded before its values are checked, so a request with a wrong realtime or control still
  // appears among the subscriptions.
  server_.subscriptions.append(record);
  if (record.realtime != 1) server_.protocolErrors.append(QStringLiteral("realtime is not 1"));
  // A wrong realtime does not stop the codes from being added or removed, while an unknown control
  // leaves the set as it was.
  if (record.control == 1) {
    for (const QString& code : record.codes) keys_.insert(code);
  } else if (record.control == 0) {
    for (const QString& code : record.codes) keys_.remove(code);
  } else {
    server_.protocolErrors.append(QStringLiteral("control %1").arg(record.control));
  }
}
