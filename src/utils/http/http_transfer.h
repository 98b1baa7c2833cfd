#pragma once

#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <variant>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// One exchange on the network: sends a prepared request, watches the connect
// and receive limits, decodes the body, and reports a reply (status 200–299)
// or a transport failure exactly once, on the event loop. Deletes itself
// afterwards.
//
// The body is taken from the reply piece by piece as it arrives, each piece
// as the network stack made it (no copy) or in shares of a bounded size, one
// share per turn. A large body is put together and
// inflated on a worker, so its megabytes never pass through the interface
// thread; the report then follows on the event loop.
class HttpTransfer : public QObject {
  Q_OBJECT
 public:
  using Outcome = std::variant<HttpResponseData, HttpFailureData>;
  using Done = std::function<void(Outcome& outcome)>;

  // `multipart` (may be null) is taken over; otherwise `body` is sent for a
  // POST. `request` must outlive the transfer.
  static void start(QNetworkAccessManager& network, const HttpRequestData& request, const QByteArray& body,
                    QHttpMultiPart* multipart, const HttpClientOptions& options, Done done);

 private:
  HttpTransfer(const HttpRequestData& request, const HttpClientOptions& options, Done done);

  void watch(QNetworkReply* reply);
  void onRequestSent();
  void onBytesReceived();
  void onConnectTimeout();
  void onReceiveTimeout();
  void onDeadline();
  void onDownloadProgress(qint64 received, qint64 total);
  void takeBody();
  void onFinished();
  void report(HttpResponseData data, const std::optional<QByteArray>& bytes);
  void fail(HttpFailureData::Kind kind, const QString& message, std::optional<HttpResponseData> response = {},
            bool nothingSent = false);
  HttpResponseData responseData() const;
  QString tooLargeMessage() const;

  const HttpRequestData& request_;
  HttpClientOptions options_;
  Done done_;
  QPointer<QNetworkReply> reply_;
  QTimer connectTimer_;
  QTimer receiveTimer_;
  QTimer deadlineTimer_;
  // The body so far, in the pieces the reply handed over.
  QList<QByteArray> body_;
  qint64 bodyBytes_ = 0;
  // Why the transfer was aborted: a limit ran out, or the body grew too large.
  std::optional<HttpFailureData::Kind> timedOut_;
  bool pastDeadline_ = false;
  bool tooLarge_ = false;
  bool sent_ = false;
  bool reported_ = false;
  // More of the body waits for the next turn; the reply has ended with it.
  bool moreQueued_ = false;
  bool finishing_ = false;
};

// The description of a failure without any query string: Qt's messages can
// hold the full address, parameters and all.
QString withoutQueries(const QString& message);
