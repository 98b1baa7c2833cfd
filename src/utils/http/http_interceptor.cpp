/*
 * Reads and edits a request's header list, matching names without regard to case, and names
 * failure kinds as text.
 */
#include "utils/http/http_interceptor.h"

QByteArray HttpRequestData::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  // A missing header and an empty one look the same to the caller.
  return {};
}

void HttpRequestData::removeHeader(const QByteArray& name) {
  headers.removeIf(
      [&](const QPair<QByteArray, QByteArray>& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void HttpRequestData::setHeader(const QByteArray& name, const QByteArray& value) {
  // Removing first avoids duplicates: "Content-Type" set over "content-type" leaves one entry, now
  // last.
  removeHeader(name);
  headers.append({name, value});
}

QString HttpFailureData::kindName(Kind kind) {
  switch (kind) {
    case Kind::ConnectionError: return QStringLiteral("connectionError");
    case Kind::ConnectionTimeout: return QStringLiteral("connectionTimeout");
    case Kind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case Kind::BadResponse: return QStringLiteral("badResponse");
    case Kind::BadContent: return QStringLiteral("badContent");
    case Kind::Cancelled: return QStringLiteral("cancel");
  }
  // Reached only by a value outside the enumerators.
  return QStringLiteral("unknown");
}
