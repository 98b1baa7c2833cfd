/*
 * Finds headers by name regardless of case; the first match wins, and hasHeader() tells an empty
 * value from a missing one.
 */
#include "http_request.h"

QByteArray HttpRequest::header(const QByteArray& name) const {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}
