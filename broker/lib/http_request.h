#pragma once

#include "broker_kinds.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One HTTP request as the broker received it, kept close to the wire so that
// tests can check exactly what the client sent.
struct HttpRequest {
  ServerKind server = ServerKind::Rest;
  QByteArray method;    // as sent, e.g. "POST"
  QString path;         // as sent, without the query; starts with "/"
  QString query;        // raw text after '?', empty when there is none
  HttpHeaders headers;  // in arrival order, names as sent
  QByteArray body;

  // First header of that name (case-insensitive); empty when absent.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  // The query decoded into items (percent-decoding done by QUrlQuery).
  QUrlQuery queryItems() const { return QUrlQuery(query); }
};
