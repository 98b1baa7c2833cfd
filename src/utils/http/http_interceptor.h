#pragma once

#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// A file part of a multipart request.
struct HttpFilePart {
  QString field;  // "file"
  QString fileName;
  QString filePath;
};

// One outgoing request as the interceptors see it, before it is sent.
struct HttpRequestData {
  QByteArray method;  // "POST" or "GET"
  QString baseUrl;
  QString path;
  QUrl url;  // base and path joined, query included
  HttpHeaderList headers;
  // The number of the session it was sent in (SessionEnd::number).
  quint64 session = 0;

  // POST: the parameter map, sent as the JSON body and as the query.
  std::optional<OrderedJsonMap> jsonBody;
  // Upload: one text field per parameter, and the file parts.
  bool multipart = false;
  OrderedJsonMap formFields;
  QList<HttpFilePart> files;

  QByteArray header(const QByteArray& name) const;
  // Replaces every header of that name (case-insensitive) by one.
  void setHeader(const QByteArray& name, const QByteArray& value);
  void removeHeader(const QByteArray& name);
};

// A reply with a status in 200–299, after content decoding.
struct HttpResponseData {
  const HttpRequestData* request = nullptr;
  QUrl url;
  int status = 0;
  HttpHeaderList headers;
  QByteArray bytes;  // the body, decompressed
  // The body as the caller receives it. Left undefined, the caller gets the
  // bytes as text; an interceptor decodes JSON into it.
  QJsonValue body = QJsonValue::Undefined;
  // The caller read the reply's payload from its text: `body` holds only the
  // envelope, and the console prints that and the body's size.
  bool readAsText = false;
  // The console's text of `body`, made where a large body was decoded (on a
  // worker): none, and the console makes it from `body`.
  std::optional<QString> printedBody;
};

// A transport failure: no connection, a time-out, or a status outside
// 200–299 (its body is kept for printing only).
struct HttpFailureData {
  enum class Kind { ConnectionError, ConnectionTimeout, ReceiveTimeout, BadResponse, BadContent, Cancelled };

  const HttpRequestData* request = nullptr;
  Kind kind = Kind::ConnectionError;
  // The client's description; it never holds the request's query.
  QString message;
  std::optional<HttpResponseData> response;
  // Nothing of the request reached the server: the connection was refused,
  // the host was not found, or the secure handshake failed before any of it
  // was written. False whenever that is not certain.
  bool nothingSent = false;

  static QString kindName(Kind kind);
};

// A hook on every request, reply and failure of the REST client. Each hook
// passes the call on or ends it: a request hook may refuse to send (the call
// then ends with the failure envelope), a reply hook may consume the reply
// (the call then ends without reaching its caller).
class HttpInterceptor {
 public:
  virtual ~HttpInterceptor() = default;

  struct RequestVerdict {
    bool pass = true;
    QString failure;  // why the request was not sent
    static RequestVerdict passOn() { return {}; }
    static RequestVerdict refuse(const QString& why) { return {false, why}; }
  };
  enum class ReplyVerdict { Pass, Consume };

  virtual RequestVerdict onRequest(HttpRequestData& request) = 0;
  virtual ReplyVerdict onResponse(HttpResponseData& response) = 0;
  virtual void onError(const HttpFailureData& failure) = 0;
};
