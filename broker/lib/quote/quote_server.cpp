#include "quote/quote_server.h"

#include "quote/quote_connection_handler.h"

#include <QtEndian>

#include <cmath>

QuoteServer::QuoteServer() { QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); }); }

QuoteServer::~QuoteServer() { timer_.stop(); }

QByteArray QuoteServer::frame(const QByteArray& body) {
  QByteArray out(8, '\0');
  qToBigEndian<quint32>(quint32(body.size()), reinterpret_cast<uchar*>(out.data()) + 4);
  return out + body;
}

HqMsg::YsHqInfo QuoteServer::demoQuote(const QString& code, double lastPrice) {
  HqMsg::YsHqInfo quote;
  const QStringList parts = code.split('_');
  quote.set_contractno1(code.toStdString());
  quote.set_commodityno(parts.value(0).toStdString());
  quote.set_exchangeid(parts.value(1).toStdString());
  quote.set_currencyno("CNY");
  quote.set_tapidtstamp(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString());
  const double preClose = 100;
  quote.set_qlastprice(lastPrice);
  quote.set_qpreclosingprice(preClose);
  quote.set_qopeningprice(preClose);
  quote.set_qhighprice(std::max(lastPrice, preClose));
  quote.set_qlowprice(std::min(lastPrice, preClose));
  quote.set_qchangevalue(lastPrice - preClose);
  quote.set_qchangerate((lastPrice - preClose) / preClose * 100);
  for (int level = 0; level < 5; ++level) {
    quote.add_qbidprice(lastPrice - 0.01 * (level + 1));
    quote.add_qbidqty(100 * (level + 1));
    quote.add_qaskprice(lastPrice + 0.01 * (level + 1));
    quote.add_qaskqty(100 * (level + 1));
  }
  quote.set_qtotalqty(1000000);
  quote.set_qtotalturnover(lastPrice * 1000000);
  return quote;
}

int QuoteServer::pushQuote(const HqMsg::YsHqInfo& quote) {
  HqMsg::HqMsgReq message;
  *message.mutable_yshqinfo() = quote;
  const QByteArray bytes = frame(QByteArray::fromStdString(message.SerializeAsString()));
  const QString code = QString::fromStdString(quote.contractno1());
  int written = 0;
  for (QuoteConnectionHandler* handler : QList(handlers_)) {
    if (handler->isSubscribed(code)) written += handler->write(bytes) ? 1 : 0;
  }
  return written;
}

int QuoteServer::pushBody(const QByteArray& body) { return writeRaw(frame(body)); }

int QuoteServer::pushCtpOnly(double lastPrice) {
  HqMsg::HqMsgReq message;
  message.mutable_ctphqinfo()->set_lastprice(lastPrice);
  return pushBody(QByteArray::fromStdString(message.SerializeAsString()));
}

int QuoteServer::writeRaw(const QByteArray& bytes) {
  int written = 0;
  for (QuoteConnectionHandler* handler : QList(handlers_)) written += handler->write(bytes) ? 1 : 0;
  return written;
}

int QuoteServer::closeAll() {
  const QList<QuoteConnectionHandler*> handlers = handlers_;
  for (QuoteConnectionHandler* handler : handlers) handler->close();
  return int(handlers.size());
}

void QuoteServer::startStreaming(int intervalMs) { timer_.start(qMax(1, intervalMs)); }

void QuoteServer::stopStreaming() { timer_.stop(); }

void QuoteServer::tick() {
  ++ticks_;
  QSet<QString> codes;
  for (QuoteConnectionHandler* handler : handlers_) codes.unite(handler->subscribedKeys());
  for (const QString& code : codes) {
    // A gentle wave around 100 so that prices move both ways.
    const double phase = double(ticks_) / 5.0 + double(qHash(code) % 100);
    pushQuote(demoQuote(code, 100 + 2 * std::sin(phase)));
  }
}

void QuoteServer::clearRecords() {
  subscriptions.clear();
  protocolErrors.clear();
}

QSet<QString> QuoteServer::subscribed(qint64 connection) const {
  for (QuoteConnectionHandler* handler : handlers_) {
    if (handler->connectionId() == connection) return handler->subscribedKeys();
  }
  return {};
}

QStringList QuoteServer::subscribedKeys() const {
  QSet<QString> keys;
  for (QuoteConnectionHandler* handler : handlers_) keys.unite(handler->subscribedKeys());
  QStringList sorted(keys.begin(), keys.end());
  sorted.sort();
  return sorted;
}
