#pragma once

#include "utils/http/http_interceptor.h"

#include <QString>

// The REST client's one interceptor: stamps every request with
// "current_date" and "sign_data", prints requests, replies and failures to
// the console with credentials masked, decodes JSON replies, and consumes a
// reply with a login-expiry code (ending the session while the one that sent
// the request is open).
// Nothing of it goes to the log file.
class RequestLogInterceptor final : public HttpInterceptor {
 public:
  RequestVerdict onRequest(HttpRequestData& request) override;
  ReplyVerdict onResponse(HttpResponseData& response) override;
  void onError(const HttpFailureData& failure) override;

  // Marks in a reply's path.
  static bool skipsBody(const QString& path);
  static bool isConfigurationPath(const QString& path);
  // A reply body as JSON whatever its content type; text that is no JSON
  // stays text. Reads nothing else, so a worker may run it.
  static QJsonValue decodeBody(const QByteArray& bytes);
  // The console's text of a reply body decoded from `bytes`: masked, and
  // bounded whatever the body holds. Reads nothing else, so a worker may run
  // it: reading the texts of a large body costs more than a frame (a 15 MiB
  // text takes 10-20 ms to convert), so it is made where the body is decoded.
  static QString printedBody(const QJsonValue& body, const QByteArray& bytes);
  // Whether the console will print the body of a reply from `path` (the
  // console is on and the path's bodies are printed).
  static bool printsBody(const QString& path);

  // The signature headers for the moment `nowMs`; nothing when the request
  // cannot be signed.
  struct Stamp {
    QByteArray currentDate;
    QByteArray signData;
  };
  static std::optional<Stamp> stamp(qint64 nowMs);
};
