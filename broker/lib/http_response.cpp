/*
 * Builds HTTP replies and turns them into the bytes sent to the peer. The factory functions fill
 * in status, content type and body, and handlers may then adjust headers through setHeader.
 * serialize writes the status line, those headers and the body, and adds length and connection
 * headers of its own. The fields that ask for faults or delays play no part in it.
 */
#include "http_response.h"

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // An unlisted status still gets a phrase, so 418 goes out as "HTTP/1.1 418 Status".
    default: return "Status";
  }
}

}  // namespace

// A match is changed in place, so the header keeps its position and the spelling it was first
// given.
HttpResponse& HttpResponse::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return *this;
    }
  }
  headers.append(qMakePair(name, value));
  return *this;
}

HttpResponse HttpResponse::json(const QJsonDocument& doc, int status) {
  return json(doc.toJson(QJsonDocument::Compact), status);
}

HttpResponse HttpResponse::json(const QByteArray& jsonText, int status) {
  HttpResponse r;
  r.status = status;
  r.setHeader("Content-Type", "application/json; charset=utf-8");
  r.body = jsonText;
  return r;
}

HttpResponse HttpResponse::text(const QByteArray& body, int status) {
  HttpResponse r;
  r.status = status;
  r.setHeader("Content-Type", "text/plain; charset=utf-8");
  r.body = body;
  return r;
}

HttpResponse HttpResponse::notFound() { return text("not found", 404); }
HttpResponse HttpResponse::badRequest() { return text("bad request", 400); }
HttpResponse HttpResponse::serverError() { return text("handler failed", 500); }

QByteArray HttpResponse::serialize() const {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
  for (const auto& h : headers) {
    // Both are written below from the actual reply; copying a handler's own values here would send
    // them twice.
    if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
        h.first.compare("Connection", Qt::CaseInsensitive) == 0)
      continue;
    out += h.first + ": " + h.second + "\r\n";
  }
  // Counts bytes, not characters, as the body is already encoded.
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += body;
  return out;
}
