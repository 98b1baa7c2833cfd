/*
 * Collects one reply body in memory under a size cap and hands a single outcome to a callback.
 * start() creates the transfer on the heap and begins it; the overridden hooks then check the
 * announced size, store the pieces and finish. ended() sends a transport failure straight to
 * fail(), while a body is decoded here or on a worker depending on its size, and both ways meet in
 * report(). report() and fail() call done_ and schedule the deletion, so nothing may use the
 * transfer after either.
 */
#include "utils/http/http_transfer.h"

#include "utils/common/background_job.h"
#include "utils/http/content_decoding.h"
#include "utils/http/curl_loop.h"
#include "utils/http/request_body.h"

#include <QRegularExpression>

#include <utility>

// A query runs from the question mark to the next space, quote or angle bracket, so "failed:
// /a?x=1 (timeout)" becomes "failed: /a (timeout)".
QString withoutQueries(const QString& message) {
  static const QRegularExpression query(QStringLiteral("\\?[^\\s\"'<>]*"));
  QString out = message;
  out.replace(query, QString());
  return out;
}

namespace {

// The body in one piece; the pieces are let go as they are copied.
QByteArray joined(QList<QByteArray>& parts) {
  // A lone piece is moved out without a copy. An empty list falls through and gives an empty
  // array.
  if (parts.size() == 1) return parts.takeFirst();
  qsizetype total = 0;
  for (const QByteArray& part : parts) total += part.size();
  QByteArray out;
  out.reserve(total);
  for (QByteArray& part : parts) out += std::exchange(part, QByteArray());
  parts.clear();
  return out;
}

// A compressed body grows when inflated, so its bound is lower by the factor kInflationGuess. An
// absent encoding and "identity" both count as uncompressed.
bool decodedAway(qsizetype size, const QByteArray& encoding) {
  const QByteArray name = encoding.trimmed().toLower();
  const bool compressed = !name.isEmpty() && name != "identity";
  return size >= HttpClientOptions::kDecodeAwayBytes ||
         (compressed && size >= HttpClientOptions::kDecodeAwayBytes / HttpClientOptions::kInflationGuess);
}

}  // namespace

HttpTransfer::HttpTransfer(CurlLoop& loop, const HttpRequestData& request, const HttpClientOptions& options, Done done)
    : CurlRequest(loop, request, options), done_(std::move(done)) {}

void HttpTransfer::start(CurlLoop& loop, const HttpRequestData& request, std::unique_ptr<RequestBody> body,
                         const HttpClientOptions& options, Done done) {
  // No owner is kept here: the transfer frees itself through deleteLater() in report() or fail().
  auto* transfer = new HttpTransfer(loop, request, options, std::move(done));
  Setup setup;
  setup.body = std::move(body);
  transfer->begin(std::move(setup));
}

QString HttpTransfer::tooLargeMessage() const {
  return QStringLiteral("Bad response: the body exceeds %1 bytes").arg(options().maxReplyBytes);
}

void HttpTransfer::headersRead() {
  // An announced size over the cap is never read into memory.
  bool announced = false;
  // A missing or malformed length leaves `announced` false, and then only the running count in
  // bodyRead() enforces the cap.
  const qint64 length = header("Content-Length").toLongLong(&announced);
  if (announced && length > options().maxReplyBytes) giveUp(HttpFailureData::Kind::BadContent, tooLargeMessage());
}

bool HttpTransfer::bodyRead(const char* data, qsizetype size) {
  // Counted before storing, so the piece that crosses the cap is never kept: with a cap of 100,
  // pieces of 60 and 50 stop at 110 with 60 stored. A body of exactly the cap passes.
  bodyBytes_ += size;
  if (bodyBytes_ > options().maxReplyBytes) {
    giveUp(HttpFailureData::Kind::BadContent, tooLargeMessage());
    return false;
  }
  body_.append(QByteArray(data, size));
  return true;
}

HttpResponseData HttpTransfer::responseData() const {
  HttpResponseData data;
  data.request = &request();
  data.url = request().url;
  data.status = status();
  data.headers = headers();
  return data;
}

void HttpTransfer::ended(std::optional<HttpFailureData> failure) {
  if (failure) {
    fail(std::move(*failure));
    return;
  }
  HttpResponseData data = responseData();
  const QByteArray encoding = header("Content-Encoding");
  // Read on this thread, so that the worker's job holds only its own values and never touches the
  // transfer.
  const qint64 maxBytes = options().maxReplyBytes;
  if (!decodedAway(bodyBytes_, encoding)) {
    report(std::move(data), ContentDecoding::decode(joined(body_), encoding, maxBytes));
    return;
  }
  // The pieces die on the worker with the job's captures.
  BackgroundJob::run(
      this,
      [parts = std::exchange(body_, {}), encoding, maxBytes]() mutable {
        return ContentDecoding::decode(joined(parts), encoding, maxBytes);
      },
      [this, data = std::move(data)](std::optional<QByteArray>&& bytes) mutable { report(std::move(data), bytes); });
}

void HttpTransfer::report(HttpResponseData data, const std::optional<QByteArray>& bytes) {
  // The status is judged before the decoding, so an error reply whose body cannot be decoded still
  // reports its status, with no bytes.
  if (data.status < 200 || data.status > 299) {
    if (bytes) data.bytes = *bytes;
    HttpFailureData failure =
        failureOf(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(data.status));
    failure.response = std::move(data);
    fail(std::move(failure));
    return;
  }
  if (!bytes) {
    HttpFailureData failure = failureOf(
        HttpFailureData::Kind::BadContent,
        QStringLiteral("Bad response: the body cannot be decoded within %1 bytes").arg(options().maxReplyBytes));
    failure.response = std::move(data);
    fail(std::move(failure));
    return;
  }
  data.bytes = *bytes;
  Outcome outcome = std::move(data);
  // The callback gets a modifiable outcome and may move the reply out of it. deleteLater() waits
  // for the event loop, so done_ is not destroyed while it runs.
  done_(outcome);
  deleteLater();
}

void HttpTransfer::fail(HttpFailureData failure) {
  Outcome outcome = std::move(failure);
  done_(outcome);
  deleteLater();
}
