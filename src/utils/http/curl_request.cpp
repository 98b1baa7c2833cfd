#include "utils/http/curl_request.h"

#include "utils/http/curl_failure_text.h"
#include "utils/http/curl_loop.h"
#include "utils/http/curl_proxy.h"
#include "utils/http/request_body.h"

#include <curl/curl.h>

#include <cerrno>

// curl calls these with its own types; none lets anything escape into curl.
struct CurlRequestCallbacks {
  static size_t header(char* data, size_t size, size_t count, void* clientp) {
    auto* request = static_cast<CurlRequest*>(clientp);
    const size_t length = size * count;
    try {
      request->bytesCame();
      request->headerLine(QByteArray(data, qsizetype(length)));
    } catch (...) {
      request->givenUp_ = request->failureOf(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response"));
    }
    return request->givenUp_ ? CURL_WRITEFUNC_ERROR : length;
  }

  static size_t write(char* data, size_t size, size_t count, void* clientp) {
    auto* request = static_cast<CurlRequest*>(clientp);
    const size_t length = size * count;
    try {
      switch (request->takeBody(data, qsizetype(length))) {
        case CurlRequest::Take::Taken: return length;
        case CurlRequest::Take::Later: return CURL_WRITEFUNC_PAUSE;
        case CurlRequest::Take::Refused: return CURL_WRITEFUNC_ERROR;
      }
    } catch (...) {
      if (!request->givenUp_)
        request->givenUp_ = request->failureOf(HttpFailureData::Kind::BadContent, QStringLiteral("Bad response"));
    }
    return CURL_WRITEFUNC_ERROR;
  }

  static size_t read(char* out, size_t size, size_t count, void* clientp) {
    auto* request = static_cast<CurlRequest*>(clientp);
    if (request->givenUp_) return CURL_READFUNC_ABORT;
    const qint64 n = request->body_->read(out, qint64(size * count));
    if (n < 0) {
      request->givenUp_ =
          request->failureOf(HttpFailureData::Kind::ConnectionError, QStringLiteral("The request's body cannot be read"));
      return CURL_READFUNC_ABORT;
    }
    request->bodyHandedOut_ += n;
    if (request->bodyHandedOut_ >= request->body_->size()) request->requestWritten();
    return size_t(n);
  }

  // The connection stands (and its secure handshake is done): the request
  // goes out from here on.
  static int prereq(void* clientp, char*, char*, int, int) {
    static_cast<CurlRequest*>(clientp)->connected();
    return CURL_PREREQFUNC_OK;
  }
};

CurlRequest::CurlRequest(CurlLoop& loop, const HttpRequestData& request, const HttpClientOptions& options)
    : QObject(&loop), loop_(loop), request_(request), options_(options), errorText_(CURL_ERROR_SIZE + 1, '\0') {
  for (QTimer* timer : {&connectTimer_, &receiveTimer_, &deadlineTimer_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(&connectTimer_, &QTimer::timeout, this, [this] {
    giveUp(HttpFailureData::Kind::ConnectionTimeout,
           QStringLiteral("Connection timed out [%1 ms]").arg(options_.connectTimeoutMs));
  });
  connect(&receiveTimer_, &QTimer::timeout, this, [this] {
    giveUp(HttpFailureData::Kind::ReceiveTimeout,
           QStringLiteral("Receive timed out [%1 ms]").arg(options_.receiveTimeoutMs));
  });
  connect(&deadlineTimer_, &QTimer::timeout, this, [this] {
    giveUp(HttpFailureData::Kind::ReceiveTimeout, QStringLiteral("Call timed out [%1 ms]").arg(options_.deadlineMs));
  });
}

CurlRequest::~CurlRequest() {
  if (onNetwork_) loop_.remove(*this);
  if (easy_) curl_easy_cleanup(easy_);
  if (headerList_) curl_slist_free_all(headerList_);
}

void CurlRequest::begin(Setup setup) {
  body_ = std::move(setup.body);
  sharesPerTurn_ = setup.sharesPerTurn;
  connectTimer_.start(options_.connectTimeoutMs);
  deadlineTimer_.start(options_.deadlineMs);
  if (setUp(setup) && loop_.add(*this)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!ended_)
          endWith(failureOf(HttpFailureData::Kind::ConnectionError, QStringLiteral("The request cannot be sent")));
      },
      Qt::QueuedConnection);
}

bool CurlRequest::setUp(const Setup& setup) {
  easy_ = curl_easy_init();
  if (!easy_) return false;
  const auto set = [this](CURLoption option, auto value) { return curl_easy_setopt(easy_, option, value) == CURLE_OK; };
  const QByteArray url = request_.url.toEncoded();
  const QByteArray proxy = CurlProxy::forUrl(request_.url);
  for (const auto& [name, value] : request_.headers) headerList_ = curl_slist_append(headerList_, name + ": " + value);
  // No header curl would add of its own beyond the network stack's: no
  // "Accept", and never "Expect: 100-continue" (a body waits for no answer).
  headerList_ = curl_slist_append(headerList_, "Accept:");
  headerList_ = curl_slist_append(headerList_, "Expect:");
  bool ok = headerList_ != nullptr && set(CURLOPT_URL, url.constData()) && set(CURLOPT_PROTOCOLS_STR, "http,https") &&
            set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1)) && set(CURLOPT_HTTPHEADER, headerList_) &&
            set(CURLOPT_USERAGENT, "Mozilla/5.0") &&
            // A connection of its own for each request, kept for no other:
            // no request is ever sent again over a kept connection that the
            // server closed, and a give-up ends only its own request.
            set(CURLOPT_FRESH_CONNECT, 1L) && set(CURLOPT_FORBID_REUSE, 1L) &&
            // The address may carry the session token: it goes nowhere else.
            set(CURLOPT_FOLLOWLOCATION, 0L) && set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L) &&
            set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L) && set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L) &&
            set(CURLOPT_PROXY, proxy.constData()) && set(CURLOPT_NOPROXY, "") &&
            set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) && set(CURLOPT_NOSIGNAL, 1L) &&
            // A name still being looked up is left to its thread rather than waited for.
            set(CURLOPT_QUICK_EXIT, 1L) && set(CURLOPT_ERRORBUFFER, errorText_.data()) &&
            set(CURLOPT_PRIVATE, static_cast<void*>(this)) &&
            set(CURLOPT_PREREQFUNCTION, &CurlRequestCallbacks::prereq) &&
            set(CURLOPT_PREREQDATA, static_cast<void*>(this)) &&
            set(CURLOPT_HEADERFUNCTION, &CurlRequestCallbacks::header) &&
            set(CURLOPT_HEADERDATA, static_cast<void*>(this)) &&
            set(CURLOPT_WRITEFUNCTION, &CurlRequestCallbacks::write) &&
            set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  if (setup.decodeContent) ok = ok && set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  if (body_) {
    // Read through the callback, which cannot move back: curl cannot send
    // the body a second time even if it wanted to.
    ok = ok && set(CURLOPT_POST, 1L) && set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_->size())) &&
         set(CURLOPT_READFUNCTION, &CurlRequestCallbacks::read) && set(CURLOPT_READDATA, static_cast<void*>(this));
  } else {
    ok = ok && set(CURLOPT_HTTPGET, 1L);
  }
  return ok;
}

void CurlRequest::cancel() { giveUp(HttpFailureData::Kind::Cancelled, QStringLiteral("Operation canceled")); }

void CurlRequest::giveUp(HttpFailureData::Kind kind, const QString& message) {
  if (ended_ || givenUp_) return;
  givenUp_ = failureOf(kind, message);
  // Inside curl the callback running now refuses, and curl ends the exchange.
  if (loop_.insideCurl()) return;
  loop_.remove(*this);
  endWith(givenUp_);
}

void CurlRequest::curlEnded(int code) {
  if (ended_) return;
  if (givenUp_) {
    endWith(givenUp_);
    return;
  }
  if (code == CURLE_OK) {
    endWith(std::nullopt);
    return;
  }
  long systemError = 0;
  curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &systemError);
  // The system gave up the opening (the user time-out ends unanswered ones too).
  if (code == CURLE_COULDNT_CONNECT && systemError == ETIMEDOUT) {
    endWith(failureOf(HttpFailureData::Kind::ConnectionTimeout,
                      QStringLiteral("Connection timed out [%1 ms]").arg(options_.connectTimeoutMs)));
    return;
  }
  endWith(failureOf(HttpFailureData::Kind::ConnectionError,
                    CurlFailureText::of(code, systemError, QByteArray(errorText_.constData()), request_.url)));
}

void CurlRequest::endWith(std::optional<HttpFailureData> failure) {
  ended_ = true;
  connectTimer_.stop();
  receiveTimer_.stop();
  deadlineTimer_.stop();
  if (failure) failure->nothingSent = !connected_;
  ended(std::move(failure));
}

void CurlRequest::connected() {
  connected_ = true;
  connectTimer_.stop();
  if (!body_ || body_->size() == 0) requestWritten();
}

void CurlRequest::requestWritten() {
  if (sent_) return;
  sent_ = true;
  receiveTimer_.start(options_.receiveTimeoutMs);
}

void CurlRequest::bytesCame() {
  connectTimer_.stop();
  if (sent_ || receiveTimer_.isActive()) receiveTimer_.start(options_.receiveTimeoutMs);
}

void CurlRequest::headerLine(const QByteArray& raw) {
  const QByteArray line = raw.trimmed();
  if (line.startsWith("HTTP/")) {
    // Each answer's block starts with its status line; an interim one (1xx) is followed by the final one.
    const QList<QByteArray> parts = line.split(' ');
    status_ = parts.size() > 1 ? parts[1].toInt() : 0;
    headers_.clear();
    headersDone_ = false;
    return;
  }
  if (headersDone_) return;  // a chunked body's trailers
  if (line.isEmpty()) {
    if (status_ >= 200) {
      headersDone_ = true;
      headersRead();
    }
    return;
  }
  const qsizetype colon = line.indexOf(':');
  if (colon > 0) headers_.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
}

CurlRequest::Take CurlRequest::takeBody(const char* data, qsizetype size) {
  bytesCame();
  if (givenUp_) return Take::Refused;
  if (size == 0) return Take::Taken;
  if (sharesPerTurn_) {
    if (shareTurn_ != loop_.turn()) {
      shareTurn_ = loop_.turn();
      shareTaken_ = 0;
    }
    // What does not fit this turn's share waits in curl, and curl reads no
    // further from the connection meanwhile.
    if (shareTaken_ > 0 && shareTaken_ + size > HttpClientOptions::kTakenPerTurnBytes) {
      resumeNextTurn();
      return Take::Later;
    }
    shareTaken_ += size;
    loop_.tookBody(shareTaken_);
  }
  if (!bodyRead(data, size) || givenUp_) return Take::Refused;
  return Take::Taken;
}

void CurlRequest::resumeNextTurn() {
  if (resumeQueued_) return;
  resumeQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        resumeQueued_ = false;
        if (ended_) return;
        loop_.resume(*this);
        // Given up while what waited was taken: curl cannot be told there.
        if (givenUp_ && !ended_) {
          loop_.remove(*this);
          endWith(givenUp_);
        }
      },
      Qt::QueuedConnection);
}

QByteArray CurlRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers_)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

HttpFailureData CurlRequest::failureOf(HttpFailureData::Kind kind, const QString& message) const {
  HttpFailureData failure;
  failure.request = &request_;
  failure.kind = kind;
  failure.message = message;
  failure.nothingSent = !connected_;
  return failure;
}
