#pragma once

#include "utils/http/curl_request.h"
#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"

#include <QByteArray>

#include <functional>
#include <optional>

class CurlLoop;
class QIODevice;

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
// never sits in memory, on a connection of its own (curl_request.h). It
// watches the same connect, receive and overall limits as every call, asks
// for gzip and deflate and undoes them as the bytes come, takes status 200
// only, and stops at `maxBytes` of the decoded file. A reply that announces
// JSON or starts with "{" is kept apart (up to kMaxEnvelopeBytes) instead of
// written: it is the server's refusal, not the file. Until the first byte
// that is no blank decides, the blanks count toward that limit too. Reports
// once, then deletes itself.
class HttpDownload : public CurlRequest {
  Q_OBJECT
 public:
  using Done = std::function<void(HttpDownloadOutcome& outcome)>;
  static constexpr qint64 kMaxEnvelopeBytes = 1024 * 1024;

  // `request` and `sink` must outlive the download.
  static void start(CurlLoop& loop, const HttpRequestData& request, QIODevice* sink, const HttpClientOptions& options,
                    qint64 maxBytes, Done done);

 private:
  HttpDownload(CurlLoop& loop, const HttpRequestData& request, QIODevice* sink, const HttpClientOptions& options,
               qint64 maxBytes, Done done);

  void headersRead() override;
  bool bodyRead(const char* data, qsizetype size) override;
  void ended(std::optional<HttpFailureData> failure) override;
  bool write(const QByteArray& bytes);
  bool keep(const QByteArray& bytes);

  QIODevice* sink_;
  qint64 maxBytes_;
  Done done_;
  std::optional<bool> envelope_;  // decided by the first bytes
  QByteArray kept_;               // an envelope's bytes, or the blanks before a decision
  qint64 written_ = 0;
};
