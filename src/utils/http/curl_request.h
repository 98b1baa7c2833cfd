#pragma once

#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"
#include "utils/http/request_body.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class CurlLoop;
struct curl_slist;

// One request of the REST client on a connection of its own, through the
// loop's libcurl multi handle (curl_loop.h): the prepared request (method,
// address, headers, and for a POST a body curl reads once, piece by piece);
// the connect, receive and call limits of HttpClientOptions; the answer's
// status, headers and body handed to the subclass as they come; and one
// end, told once, on the event loop, never inside the call that began it.
//
// Nothing is ever sent twice: each request opens a fresh connection and no
// connection is kept for another, so curl never sends a request again over
// a kept connection that turned out closed. Redirects are not followed (a
// 3xx is an answer like any other status), TLS peers are always verified,
// only HTTP/1.1 over http or https is spoken, and the proxy is the one the
// system names for the address, as the network stack's was.
//
// Where a failure leaves the request: `nothingSent` while no connection ever
// stood (refused, the host not found, the secure handshake failed, none
// within the connect limit): none of the request can have been written. Once
// a connection stood, any byte of it may have reached the server.
class CurlRequest : public QObject {
  Q_OBJECT
 public:
  ~CurlRequest() override;

  // Gives the exchange up at once (a test's end): it fails as cancelled.
  void cancel();

 protected:
  // `request` must outlive the exchange.
  CurlRequest(CurlLoop& loop, const HttpRequestData& request, const HttpClientOptions& options);

  struct Setup {
    // A POST's body, read once; none for a GET.
    std::unique_ptr<RequestBody> body;
    // curl asks for gzip and deflate and undoes them before the body is
    // handed over (a download streamed into a file).
    bool decodeContent = false;
    // The body is handed over at most one share per turn (a reply kept in
    // memory); otherwise as it comes.
    bool sharesPerTurn = true;
  };
  // Starts the exchange; one curl refuses ends it on the next turn.
  void begin(Setup setup);

  // The final answer's status line and headers have come.
  virtual void headersRead() {}
  // A piece of the body; false once the subclass gave up (giveUp).
  virtual bool bodyRead(const char* data, qsizetype size) = 0;
  // The end, told once: the whole answer read (nothing), or the failure.
  // The connection is closed by then, with a reset unless answered whole.
  virtual void ended(std::optional<HttpFailureData> failure) = 0;

  // Ends the exchange with this failure; from the hooks above too.
  void giveUp(HttpFailureData::Kind kind, const QString& message);

  int status() const { return status_; }
  const HttpHeaderList& headers() const { return headers_; }
  QByteArray header(const QByteArray& name) const;
  const HttpRequestData& request() const { return request_; }
  const HttpClientOptions& options() const { return options_; }
  HttpFailureData failureOf(HttpFailureData::Kind kind, const QString& message) const;

 private:
  friend class CurlLoop;
  friend struct CurlLoopCallbacks;
  friend struct CurlRequestCallbacks;

  bool setUp(const Setup& setup);
  // curl's end of the exchange (a CURLcode); told by the loop.
  void curlEnded(int code);
  void endWith(std::optional<HttpFailureData> failure);
  void connected();
  void requestWritten();
  void bytesCame();
  void headerLine(const QByteArray& line);
  // What a body piece gets: taken, paused until the next turn, or refused.
  enum class Take { Taken, Later, Refused };
  Take takeBody(const char* data, qsizetype size);
  void resumeNextTurn();

  CurlLoop& loop_;
  const HttpRequestData& request_;
  HttpClientOptions options_;
  void* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  QByteArray errorText_;
  std::unique_ptr<RequestBody> body_;
  qint64 bodyHandedOut_ = 0;
  bool sharesPerTurn_ = true;

  QTimer connectTimer_;
  QTimer receiveTimer_;
  QTimer deadlineTimer_;

  int status_ = 0;
  HttpHeaderList headers_;
  bool headersDone_ = false;
  bool connected_ = false;  // the connection stood; the request went out from here on
  bool sent_ = false;       // all of the request handed to curl
  bool onNetwork_ = false;  // in the loop
  bool ended_ = false;
  bool resumeQueued_ = false;
  quint64 shareTurn_ = 0;
  qint64 shareTaken_ = 0;
  // Why the exchange was given up, once it was.
  std::optional<HttpFailureData> givenUp_;
};
