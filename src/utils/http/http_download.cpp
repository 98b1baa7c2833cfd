#include "utils/http/http_download.h"

#include "utils/http/http_transfer.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace {

// Whether the first bytes of a body (or its type) make it a JSON reply; the
// bytes before `head` were all blanks.
std::optional<bool> looksLikeJson(const QByteArray& contentType, const QByteArray& head) {
  if (contentType.toLower().contains("json")) return true;
  for (char c : head) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return std::nullopt;  // nothing but blanks yet
}

}  // namespace

HttpDownload::HttpDownload(const HttpRequestData& request, QIODevice* sink, const HttpClientOptions& options,
                           qint64 maxBytes, Done done)
    : request_(request), sink_(sink), options_(options), maxBytes_(maxBytes), done_(std::move(done)) {
  for (QTimer* timer : {&connectTimer_, &receiveTimer_, &deadlineTimer_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(&connectTimer_, &QTimer::timeout, this, [this] {
    stop(HttpFailureData::Kind::ConnectionTimeout,
         QStringLiteral("Connection timed out [%1 ms]").arg(options_.connectTimeoutMs));
  });
  connect(&receiveTimer_, &QTimer::timeout, this, [this] {
    stop(HttpFailureData::Kind::ReceiveTimeout,
         QStringLiteral("Receive timed out [%1 ms]").arg(options_.receiveTimeoutMs));
  });
  connect(&deadlineTimer_, &QTimer::timeout, this, [this] {
    stop(HttpFailureData::Kind::ReceiveTimeout, QStringLiteral("Call timed out [%1 ms]").arg(options_.deadlineMs));
  });
}

void HttpDownload::start(QNetworkAccessManager& network, const HttpRequestData& request, QIODevice* sink,
                         const HttpClientOptions& options, qint64 maxBytes, Done done) {
  auto* download = new HttpDownload(request, sink, options, maxBytes, std::move(done));
  download->setParent(&network);
  QNetworkRequest req(request.url);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The address carries the session token: it is never followed elsewhere.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  download->watch(network.get(req));
}

void HttpDownload::watch(QNetworkReply* reply) {
  reply_ = reply;
  reply->setParent(this);
  // The network thread reads no further ahead than this: a server faster
  // than the sink never piles bytes up in memory.
  reply->setReadBufferSize(HttpClientOptions::kReadBufferBytes);
  connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
    if (!sent_) connectTimer_.start(options_.connectTimeoutMs);
  });
  connect(reply, &QNetworkReply::requestSent, this, [this] {
    sent_ = true;
    connectTimer_.stop();
    receiveTimer_.start(options_.receiveTimeoutMs);
  });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    connectTimer_.stop();
    receiveTimer_.start(options_.receiveTimeoutMs);
    const int code = status();
    if (code != 0 && code != 200)
      stop(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(code));
  });
  connect(reply, &QNetworkReply::readyRead, this, &HttpDownload::onReadyRead);
  connect(reply, &QNetworkReply::finished, this, &HttpDownload::onFinished);
  connectTimer_.start(options_.connectTimeoutMs);
  deadlineTimer_.start(options_.deadlineMs);
}

int HttpDownload::status() const {
  return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void HttpDownload::onReadyRead() {
  if (reported_ || stopped_ || !reply_) return;
  connectTimer_.stop();
  receiveTimer_.start(options_.receiveTimeoutMs);
  const QByteArray bytes = reply_->readAll();
  if (!envelope_) {
    kept_ += bytes;
    // Only the new bytes are looked at: what is kept so far is all blanks.
    envelope_ = looksLikeJson(reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray(), bytes);
    // Still undecided (blanks without end are no file and no reply) or a
    // reply: held back within the reply's limit.
    if (envelope_.value_or(true)) {
      if (kept_.size() > kMaxEnvelopeBytes) stopOversizedEnvelope();
      return;
    }
    // A file: what was held back goes first.
    write(std::exchange(kept_, QByteArray()));
    return;
  }
  if (*envelope_) {
    kept_ += bytes;
    if (kept_.size() > kMaxEnvelopeBytes) stopOversizedEnvelope();
    return;
  }
  write(bytes);
}

void HttpDownload::stopOversizedEnvelope() {
  kept_ = QByteArray();
  stop(HttpFailureData::Kind::BadContent,
       QStringLiteral("Bad response: the body exceeds %1 bytes").arg(kMaxEnvelopeBytes));
}

void HttpDownload::write(const QByteArray& bytes) {
  written_ += bytes.size();
  if (written_ > maxBytes_) {
    stop(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response: the body exceeds %1 bytes").arg(maxBytes_));
    return;
  }
  if (sink_->write(bytes) != bytes.size()) stop(HttpFailureData::Kind::BadContent, sink_->errorString());
}

HttpFailureData HttpDownload::failureOf(HttpFailureData::Kind kind, const QString& message) const {
  HttpFailureData failure;
  failure.request = &request_;
  failure.kind = kind;
  failure.message = message;
  return failure;
}

void HttpDownload::stop(HttpFailureData::Kind kind, const QString& message) {
  if (reported_ || stopped_) return;
  stopped_ = failureOf(kind, message);
  if (reply_) reply_->abort();  // finishes the reply, which reports
}

void HttpDownload::onFinished() {
  if (reported_ || !reply_) return;
  connectTimer_.stop();
  receiveTimer_.stop();
  deadlineTimer_.stop();
  HttpDownloadOutcome outcome;
  outcome.response.request = &request_;
  outcome.response.url = request_.url;
  outcome.response.status = status();
  outcome.response.headers = reply_->rawHeaderPairs();
  if (!stopped_ && reply_->error() == QNetworkReply::NoError) onReadyRead();  // what is left
  const int code = outcome.response.status;
  if (stopped_) {
    outcome.failure = stopped_;
  } else if (code != 0 && code != 200) {
    outcome.failure =
        failureOf(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(code));
  } else if (reply_->error() != QNetworkReply::NoError) {
    // Cut off, also after a good start: the file is incomplete.
    outcome.failure = failureOf(HttpFailureData::Kind::ConnectionError, withoutQueries(reply_->errorString()));
  } else if (envelope_.value_or(false)) {
    outcome.envelope = true;
    outcome.response.bytes = kept_;
  } else if (written_ == 0) {
    // Nothing but blanks, or nothing at all: no file to keep.
    outcome.failure = failureOf(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response: empty body"));
  }
  outcome.written = written_;
  report(outcome);
}

void HttpDownload::report(HttpDownloadOutcome& outcome) {
  reported_ = true;
  done_(outcome);
  deleteLater();
}
