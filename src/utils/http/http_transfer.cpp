#include "utils/http/http_transfer.h"

#include "utils/common/background_job.h"
#include "utils/http/content_decoding.h"
#include "utils/http/single_send_body.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <utility>

QString withoutQueries(const QString& message) {
  static const QRegularExpression query(QStringLiteral("\\?[^\\s\"'<>]*"));
  QString out = message;
  out.replace(query, QString());
  return out;
}

namespace {

// The body in one piece; the pieces are let go as they are copied.
QByteArray joined(QList<QByteArray>& parts) {
  if (parts.size() == 1) return parts.takeFirst();
  qsizetype total = 0;
  for (const QByteArray& part : parts) total += part.size();
  QByteArray out;
  out.reserve(total);
  for (QByteArray& part : parts) out += std::exchange(part, QByteArray());
  parts.clear();
  return out;
}

// Errors of a connection that never stood, so that none of the request was
// written: the server cannot have read it. Every other error (a time-out, a
// connection closed or reset, an unknown network error) may come after the
// request went out.
bool neverConnected(QNetworkReply::NetworkError error) {
  return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
         error == QNetworkReply::SslHandshakeFailedError;
}

bool decodedAway(qsizetype size, const QByteArray& encoding) {
  const QByteArray name = encoding.trimmed().toLower();
  const bool compressed = !name.isEmpty() && name != "identity";
  return size >= HttpClientOptions::kDecodeAwayBytes ||
         (compressed && size >= HttpClientOptions::kDecodeAwayBytes / HttpClientOptions::kInflationGuess);
}

}  // namespace

HttpTransfer::HttpTransfer(const HttpRequestData& request, const HttpClientOptions& options, Done done)
    : request_(request), options_(options), done_(std::move(done)) {
  connectTimer_.setSingleShot(true);
  receiveTimer_.setSingleShot(true);
  deadlineTimer_.setSingleShot(true);
  connectTimer_.setTimerType(Qt::PreciseTimer);
  receiveTimer_.setTimerType(Qt::PreciseTimer);
  deadlineTimer_.setTimerType(Qt::PreciseTimer);
  connect(&connectTimer_, &QTimer::timeout, this, &HttpTransfer::onConnectTimeout);
  connect(&receiveTimer_, &QTimer::timeout, this, &HttpTransfer::onReceiveTimeout);
  connect(&deadlineTimer_, &QTimer::timeout, this, &HttpTransfer::onDeadline);
}

void HttpTransfer::start(QNetworkAccessManager& network, const HttpRequestData& request, const QByteArray& body,
                         QHttpMultiPart* multipart, const HttpClientOptions& options, Done done) {
  auto* transfer = new HttpTransfer(request, options, std::move(done));
  transfer->setParent(&network);

  QNetworkRequest req(request.url);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  // One request per connection, as "Connection: Close" asks; never served
  // from a cache.
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // A redirect would resend the body (token and password digest included) to
  // wherever the server points; a 3xx fails like any other status.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

  QNetworkReply* reply = nullptr;
  if (request.method == "GET") {
    reply = network.get(req);
  } else if (multipart != nullptr) {
    reply = network.post(req, multipart);
    multipart->setParent(reply);
  } else {
    // Never sent a second time: a POST may be an order or a transfer.
    req.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* once = new SingleSendBody(body);
    reply = network.post(req, once);
    once->setParent(reply);
  }
  transfer->watch(reply);
}

void HttpTransfer::watch(QNetworkReply* reply) {
  reply_ = reply;
  reply->setParent(this);
  reply->setReadBufferSize(HttpClientOptions::kReadBufferBytes);
  connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
    if (!sent_) connectTimer_.start(options_.connectTimeoutMs);
  });
  connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
    // Bytes are leaving: the connection stands, and sending has no limit.
    if (sent > 0) connectTimer_.stop();
  });
  connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::onRequestSent);
  connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onBytesReceived);
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    onBytesReceived();
    takeBody();
  });
  connect(reply, &QNetworkReply::downloadProgress, this, &HttpTransfer::onDownloadProgress);
  connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
  connectTimer_.start(options_.connectTimeoutMs);
  deadlineTimer_.start(options_.deadlineMs);
}

void HttpTransfer::onRequestSent() {
  sent_ = true;
  connectTimer_.stop();
  receiveTimer_.start(options_.receiveTimeoutMs);
}

void HttpTransfer::onBytesReceived() {
  connectTimer_.stop();
  if (sent_ || receiveTimer_.isActive()) receiveTimer_.start(options_.receiveTimeoutMs);
}

void HttpTransfer::onConnectTimeout() {
  if (reported_ || !reply_) return;
  timedOut_ = HttpFailureData::Kind::ConnectionTimeout;
  reply_->abort();
}

void HttpTransfer::onReceiveTimeout() {
  if (reported_ || !reply_) return;
  timedOut_ = HttpFailureData::Kind::ReceiveTimeout;
  reply_->abort();
}

void HttpTransfer::onDeadline() {
  if (reported_ || !reply_) return;
  timedOut_ = HttpFailureData::Kind::ReceiveTimeout;
  pastDeadline_ = true;
  reply_->abort();
}

void HttpTransfer::onDownloadProgress(qint64 received, qint64 total) {
  // Stopped while downloading: an announced or actual size over the cap is
  // never read into memory.
  if (reported_ || !reply_ || tooLarge_) return;
  if (received <= options_.maxReplyBytes && total <= options_.maxReplyBytes) return;
  tooLarge_ = true;
  reply_->abort();
}

void HttpTransfer::takeBody() {
  if (!reply_) return;
  // Read whole as it stands, the reply's next piece is handed over rather
  // than copied when it fits a turn's share; otherwise a share is copied. The
  // network stack hands over all that is left at once when the reply ends:
  // the rest is taken in the next turns.
  qint64 budget = HttpClientOptions::kTakenPerTurnBytes;
  for (qint64 available = reply_->bytesAvailable(); available > 0 && budget > 0; available = reply_->bytesAvailable()) {
    QByteArray piece = reply_->read(qMin(available, budget));
    if (piece.isEmpty()) return;
    budget -= piece.size();
    bodyBytes_ += piece.size();
    body_.append(std::move(piece));
  }
  if (reply_->bytesAvailable() <= 0 || moreQueued_) return;
  moreQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    moreQueued_ = false;
    if (reported_) return;
    if (finishing_)
      onFinished();
    else
      takeBody();
  });
}

QString HttpTransfer::tooLargeMessage() const {
  return QStringLiteral("Bad response: the body exceeds %1 bytes").arg(options_.maxReplyBytes);
}

HttpResponseData HttpTransfer::responseData() const {
  HttpResponseData data;
  data.request = &request_;
  data.url = request_.url;
  data.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  data.headers = reply_->rawHeaderPairs();
  return data;
}

void HttpTransfer::onFinished() {
  if (reported_ || !reply_) return;
  connectTimer_.stop();
  receiveTimer_.stop();
  deadlineTimer_.stop();
  if (tooLarge_) {
    fail(HttpFailureData::Kind::BadContent, tooLargeMessage());
    return;
  }
  if (pastDeadline_) {
    fail(HttpFailureData::Kind::ReceiveTimeout, QStringLiteral("Call timed out [%1 ms]").arg(options_.deadlineMs));
    return;
  }
  if (timedOut_) {
    const bool connecting = *timedOut_ == HttpFailureData::Kind::ConnectionTimeout;
    fail(*timedOut_,
         (connecting ? QStringLiteral("Connection timed out [%1 ms]") : QStringLiteral("Receive timed out [%1 ms]"))
             .arg(connecting ? options_.connectTimeoutMs : options_.receiveTimeoutMs));
    return;
  }
  if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    takeBody();
    // Ends here again once the rest is taken.
    finishing_ = reply_->bytesAvailable() > 0;
    if (finishing_) return;
    if (bodyBytes_ > options_.maxReplyBytes) {
      fail(HttpFailureData::Kind::BadContent, tooLargeMessage());
      return;
    }
    HttpResponseData data = responseData();
    const QByteArray encoding = reply_->rawHeader("Content-Encoding");
    const qint64 maxBytes = options_.maxReplyBytes;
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
    return;
  }
  const QNetworkReply::NetworkError error = reply_->error();
  // A request its body refused to send again: its connection closed first
  // (SingleSendBody), which Qt's own text leaves unsaid.
  const QString message = error == QNetworkReply::ContentReSendError ? QStringLiteral("Connection closed")
                                                                     : withoutQueries(reply_->errorString());
  fail(error == QNetworkReply::OperationCanceledError ? HttpFailureData::Kind::Cancelled
                                                      : HttpFailureData::Kind::ConnectionError,
       message, std::nullopt, !sent_ && neverConnected(error));
}

void HttpTransfer::report(HttpResponseData data, const std::optional<QByteArray>& bytes) {
  if (data.status < 200 || data.status > 299) {
    if (bytes) data.bytes = *bytes;
    fail(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(data.status), data);
    return;
  }
  if (!bytes) {
    fail(HttpFailureData::Kind::BadContent,
         QStringLiteral("Bad response: the body cannot be decoded within %1 bytes").arg(options_.maxReplyBytes), data);
    return;
  }
  data.bytes = *bytes;
  reported_ = true;
  Outcome outcome = std::move(data);
  done_(outcome);
  deleteLater();
}

void HttpTransfer::fail(HttpFailureData::Kind kind, const QString& message, std::optional<HttpResponseData> response,
                        bool nothingSent) {
  reported_ = true;
  HttpFailureData failure;
  failure.request = &request_;
  failure.kind = kind;
  failure.message = message;
  failure.response = std::move(response);
  failure.nothingSent = nothingSent;
  Outcome outcome = std::move(failure);
  done_(outcome);
  deleteLater();
}
