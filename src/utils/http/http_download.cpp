#include "utils/http/http_download.h"

#include "utils/http/curl_loop.h"

#include <QIODevice>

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

HttpDownload::HttpDownload(CurlLoop& loop, const HttpRequestData& request, QIODevice* sink,
                           const HttpClientOptions& options, qint64 maxBytes, Done done)
    : CurlRequest(loop, request, options), sink_(sink), maxBytes_(maxBytes), done_(std::move(done)) {}

void HttpDownload::start(CurlLoop& loop, const HttpRequestData& request, QIODevice* sink,
                         const HttpClientOptions& options, qint64 maxBytes, Done done) {
  auto* download = new HttpDownload(loop, request, sink, options, maxBytes, std::move(done));
  Setup setup;
  setup.decodeContent = true;
  // Streamed into the sink as it comes: a file holds no bytes in memory.
  setup.sharesPerTurn = false;
  download->begin(std::move(setup));
}

void HttpDownload::headersRead() {
  if (status() != 200)
    giveUp(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(status()));
}

bool HttpDownload::bodyRead(const char* data, qsizetype size) {
  const QByteArray bytes(data, size);
  if (!envelope_) {
    kept_ += bytes;
    // Only the new bytes are looked at: what is kept so far is all blanks.
    envelope_ = looksLikeJson(header("Content-Type"), bytes);
    // Still undecided (blanks without end are no file and no reply) or a
    // reply: held back within the reply's limit.
    if (envelope_.value_or(true)) return keep({});
    // A file: what was held back goes first.
    return write(std::exchange(kept_, QByteArray()));
  }
  return *envelope_ ? keep(bytes) : write(bytes);
}

bool HttpDownload::keep(const QByteArray& bytes) {
  kept_ += bytes;
  if (kept_.size() <= kMaxEnvelopeBytes) return true;
  kept_ = QByteArray();
  giveUp(HttpFailureData::Kind::BadContent,
         QStringLiteral("Bad response: the body exceeds %1 bytes").arg(kMaxEnvelopeBytes));
  return false;
}

bool HttpDownload::write(const QByteArray& bytes) {
  written_ += bytes.size();
  if (written_ > maxBytes_) {
    giveUp(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response: the body exceeds %1 bytes").arg(maxBytes_));
    return false;
  }
  if (sink_->write(bytes) == bytes.size()) return true;
  giveUp(HttpFailureData::Kind::BadContent, sink_->errorString());
  return false;
}

void HttpDownload::ended(std::optional<HttpFailureData> failure) {
  HttpDownloadOutcome outcome;
  outcome.response.request = &request();
  outcome.response.url = request().url;
  outcome.response.status = status();
  outcome.response.headers = headers();
  if (failure) {
    outcome.failure = std::move(failure);
  } else if (status() != 200) {
    outcome.failure =
        failureOf(HttpFailureData::Kind::BadResponse, QStringLiteral("Bad response: HTTP status %1").arg(status()));
  } else if (envelope_.value_or(false)) {
    outcome.envelope = true;
    outcome.response.bytes = kept_;
  } else if (written_ == 0) {
    // Nothing but blanks, or nothing at all: no file to keep.
    outcome.failure = failureOf(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response: empty body"));
  }
  outcome.written = written_;
  done_(outcome);
  deleteLater();
}
