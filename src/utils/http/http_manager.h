#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/http/http_client_options.h"
#include "utils/http/http_interceptor.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CurlLoop;
class QIODevice;
class RequestBody;

// Per-request options of `get`.
struct HttpGetOptions {
  // The caller wants the body as text, not decoded (the configuration fetch).
  bool plainText = false;
  // Where to fetch from (the configuration servers); none: the REST base
  // address.
  std::optional<QString> baseUrl;
};

// The client's only road to the broker's REST service. Every call goes over
// a connection of its own that the client owns (curl_request.h): one given
// up is reset, so that nothing of it can reach the server later.
//
// Every call takes a context object: when it is destroyed before the reply,
// the completion is dropped silently (loading, log lines and the expiry
// handling still happen). A null context means "no owner": the completion
// always runs. Completions run on the event loop, never inside the call.
//
// A completion receives the reply's JSON object, or for a transport failure
// (and for a reply that is not a JSON object) the failure envelope
// {"code":"999999","msg":…,"data":null}; `get` of the configuration
// address receives the body as text. A reply with a login-expiry code never
// completes. A call answered after the session it was sent in ended
// (SessionEnd::number moved on) completes neither: nothing of one customer's
// session reaches the next.
class HttpManager : public QObject {
  Q_OBJECT
 public:
  using Completion = std::function<void(const QJsonValue& result)>;

  // The single instance.
  static HttpManager* getInstance();

  // POST to the REST base address: `params` plus the common parameters,
  // sent as the JSON body and again as the query.
  void post(QObject* context, const QString& path, bool loading, OrderedJsonMap params, Completion done);
  void post(QObject* context, const QString& path, bool loading, Completion done) {
    post(context, path, loading, OrderedJsonMap(), std::move(done));
  }

  // A reply read straight from its text by the caller's reader (long lists),
  // without Qt's JSON objects of the whole reply: the reader runs where a
  // reply is decoded (on a worker for large bodies) and hands over the
  // reply's envelope (every member but the payload, decoded as usual) and its
  // finished payload.
  struct TextRead {
    QJsonObject envelope;
    std::any payload;
  };
  // Nothing: a text the reader does not take, decoded as usual instead.
  using TextReader = std::function<std::optional<TextRead>(const QByteArray& body)>;
  // `result` as a Completion gets it (the envelope for a text the reader
  // took); `payload` is empty for a failure and for a reply decoded as usual.
  using TextCompletion = std::function<void(const QJsonValue& result, std::any& payload)>;
  struct TextForm {
    TextReader read;
    TextCompletion done;
  };
  // POST as above, the reply read by the form's reader.
  void post(QObject* context, const QString& path, bool loading, OrderedJsonMap params, TextForm form);

  // Where a call's request got to, for callers that must never have a
  // request carried out twice (an order): the server's reply was read
  // (Answered); nothing of the request reached the server (NotSent: refused
  // before sending, or no connection ever stood: refused, the host not
  // found, the secure handshake failed, no connection within the connect
  // limit); or it may have reached the server and no readable reply came
  // (Unanswered: once the connection stood, a time-out, a connection closed
  // or reset, a status outside 200–299, a body that is no JSON object), so
  // the server may have carried it out. A request given up is reset with its
  // connection, so an Unanswered one cannot reach the server any later. The
  // result is what a Completion gets.
  enum class Reach { Answered, NotSent, Unanswered };
  using ReachCompletion = std::function<void(const QJsonValue& result, Reach reach)>;
  // POST as above, completing with where the request got to.
  void post(QObject* context, const QString& path, bool loading, OrderedJsonMap params, ReachCompletion done);

  // GET from the options' base address: no parameters, no query, no
  // loading indicator.
  void get(QObject* context, const QString& path, const HttpGetOptions& options, Completion done);

  // Multipart POST of one file ("file") with the common parameters as text
  // fields, to the REST base address. Always shows the loading indicator;
  // writes no log line. The file name is `fileName`, or the epoch
  // milliseconds + ".jpg".
  void uploadImage(QObject* context, const QString& path, const QString& filePath,
                   const std::optional<QString>& fileName, Completion done);

  // What a download ended with: `saved` when the whole body went into the
  // sink; otherwise `msg` holds the server's own message, if it sent one.
  struct DownloadResult {
    bool saved = false;
    QString msg;
  };
  using DownloadDone = std::function<void(const DownloadResult& result)>;
  // GET of `address` (the REST base address, a path and its query, built
  // whole by the caller) streaming the body into `sink` under the loading
  // indicator, signed as every call. The console shows the address with its
  // credentials masked; the log only the path. A body that is a JSON reply
  // is the server's refusal and goes through the usual reply handling (an
  // expiry code ends the session and never completes); a body above
  // `maxBytes` fails.
  void download(QObject* context, const QString& address, QIODevice* sink, qint64 maxBytes, DownloadDone done);

  // Uploads send the stored file unchanged.
  static std::optional<QString> compressFile(const QString& filePath);

  const HttpClientOptions& options() const { return options_; }
  // Tests shorten the limits; the defaults are HttpClientOptions'.
  void setTimeouts(int connectTimeoutMs, int receiveTimeoutMs);
  void resetOptions() { options_ = HttpClientOptions(); }
  void setOptions(const HttpClientOptions& options) { options_ = options; }

  // Reply bodies from this size on are decoded on a worker.
  static constexpr qsizetype kDecodeAwayBytes = HttpClientOptions::kDecodeAwayBytes;

  // The failure envelope as a completion receives it.
  static QJsonValue failureResult(const QString& description = {});

  static QString logPathLabel() { return QStringLiteral("请求接口: "); }
  static QString logFailureLabel() { return QStringLiteral("请求失败: "); }

 private:
  struct Call;

  HttpManager();
  ~HttpManager() override;
  void startPost(const std::shared_ptr<Call>& call, const QString& path, OrderedJsonMap params);
  // `body`: a POST's; none for a GET.
  void execute(const std::shared_ptr<Call>& call, std::unique_ptr<RequestBody> body);
  void readText(const std::shared_ptr<Call>& call, HttpResponseData& response);
  // A call ended before its request was sent.
  void finishUnsent(const std::shared_ptr<Call>& call, const QString& description);
  void handleResponse(const std::shared_ptr<Call>& call, HttpResponseData& response);
  void handleFailure(const std::shared_ptr<Call>& call, HttpFailureData& failure);
  void deliver(const std::shared_ptr<Call>& call, const QJsonValue& result, Reach reach);
  void endLoading(const std::shared_ptr<Call>& call);

  CurlLoop* loop_ = nullptr;
  std::vector<std::unique_ptr<HttpInterceptor>> interceptors_;
  HttpClientOptions options_;
};
