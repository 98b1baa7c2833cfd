#pragma once

#include "utils/http/curl_request.h"
#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <variant>

class CurlLoop;
class RequestBody;

// One exchange of a reply kept in memory (a POST, an upload, a GET): sends the
// prepared request on a connection of its own (curl_request.h), keeps the
// body within the reply-size cap, decodes it, and reports a reply (status
// 200–299) or a transport failure exactly once, on the event loop. Deletes
// itself afterwards.
//
// The body is taken as it arrives, at most one share of a bounded size per
// turn, and an announced or actual size over the cap ends the exchange at
// once. A large body is put together and inflated on a worker, so its
// megabytes never pass through the interface thread; the report then
// follows on the event loop.
class HttpTransfer : public CurlRequest {
  Q_OBJECT
 public:
  using Outcome = std::variant<HttpResponseData, HttpFailureData>;
  using Done = std::function<void(Outcome& outcome)>;

  // `body` is a POST's (none for a GET). `request` must outlive the transfer.
  static void start(CurlLoop& loop, const HttpRequestData& request, std::unique_ptr<RequestBody> body,
                    const HttpClientOptions& options, Done done);

 private:
  HttpTransfer(CurlLoop& loop, const HttpRequestData& request, const HttpClientOptions& options, Done done);

  void headersRead() override;
  bool bodyRead(const char* data, qsizetype size) override;
  void ended(std::optional<HttpFailureData> failure) override;
  void report(HttpResponseData data, const std::optional<QByteArray>& bytes);
  void fail(HttpFailureData failure);
  HttpResponseData responseData() const;
  QString tooLargeMessage() const;

  Done done_;
  // The body so far, in the pieces it came in.
  QList<QByteArray> body_;
  qint64 bodyBytes_ = 0;
};

// The description of a failure without any query string: a message can hold
// the full address, parameters and all.
QString withoutQueries(const QString& message);
