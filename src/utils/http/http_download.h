#pragma once

#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// What a download ended with: the body went into the sink (`written` bytes),
// or the server answered a JSON reply instead of a file (its bytes in
// `response.bytes`, nothing written), or it failed.
struct HttpDownloadOutcome {
  std::optional<HttpFailureData> failure;
  HttpResponseData response;  // status and headers of a reply
  bool envelope = false;
  qint64 written = 0;
};

// One GET whose body streams into a device as it arrives, so a large file
// never sits in memory. It watches the same connect, receive and overall
// limits as every call, takes status 200 only, and stops at `maxBytes`. A
// reply that announces JSON or starts with "{" is kept apart (up to
// kMaxEnvelopeBytes) instead of written: it is the server's refusal, not the
// file. Until the first byte that is no blank decides, the blanks count
// toward that limit too. Reports once, then deletes itself.
class HttpDownload : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(HttpDownloadOutcome& outcome)>;
  static constexpr qint64 kMaxEnvelopeBytes = 1024 * 1024;

  // `request` and `sink` must outlive the download.
  static void start(QNetworkAccessManager& network, const HttpRequestData& request, QIODevice* sink,
                    const HttpClientOptions& options, qint64 maxBytes, Done done);

 private:
  HttpDownload(const HttpRequestData& request, QIODevice* sink, const HttpClientOptions& options, qint64 maxBytes,
               Done done);

  void watch(QNetworkReply* reply);
  void onReadyRead();
  void onFinished();
  void write(const QByteArray& bytes);
  void stopOversizedEnvelope();
  void stop(HttpFailureData::Kind kind, const QString& message);
  HttpFailureData failureOf(HttpFailureData::Kind kind, const QString& message) const;
  void report(HttpDownloadOutcome& outcome);
  int status() const;

  const HttpRequestData& request_;
  QIODevice* sink_;
  HttpClientOptions options_;
  qint64 maxBytes_;
  Done done_;
  QPointer<QNetworkReply> reply_;
  QTimer connectTimer_;
  QTimer receiveTimer_;
  QTimer deadlineTimer_;
  std::optional<HttpFailureData> stopped_;  // why the transfer was aborted
  std::optional<bool> envelope_;            // decided by the first bytes
  QByteArray kept_;                         // an envelope's bytes, or the blanks before a decision
  qint64 written_ = 0;
  bool sent_ = false;
  bool reported_ = false;
};
