#include "utils/http/http_manager.h"

#include "services/bean/common/base_response.h"
#include "utils/common/application_end.h"
#include "utils/common/background_job.h"
#include "utils/http/common_params.h"
#include "utils/http/curl_loop.h"
#include "utils/http/http_console.h"
#include "utils/http/http_environment.h"
#include "utils/http/http_transfer.h"
#include "utils/http/loading.h"
#include "utils/http/multipart_body.h"
#include "utils/http/reply_code_literal.h"
#include "utils/http/reply_message_bound.h"
#include "utils/http/request_body.h"
#include "utils/http/request_log_interceptor.h"
#include "utils/http/request_url.h"
#include "utils/http/session_end.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <utility>

struct HttpManager::Call {
  // Made when the request is: it belongs to the session open now.
  Call(QObject* owner, bool showsLoading) : context(owner), hasContext(owner != nullptr), loading(showsLoading) {
    request.session = SessionEnd::number();
  }

  QPointer<QObject> context;
  bool hasContext = false;
  Completion done;
  // A reply read from its text: the reader, the completion and what the
  // reader made of the reply.
  TextReader reader;
  TextCompletion textDone;
  std::any payload;
  ReachCompletion reachDone;
  bool loading = false;      // this call showed the loading indicator
  bool logs = true;          // POST and GET write log lines, uploads do not
  bool textAllowed = false;  // GET may complete with text
  HttpRequestData request;
};

HttpManager::HttpManager() : loop_(new CurlLoop(this)) {
  interceptors_.push_back(std::make_unique<RequestLogInterceptor>());
}

// The calls still on the network end with the loop, each connection reset.
HttpManager::~HttpManager() { delete loop_; }

HttpManager* HttpManager::getInstance() {
  // It goes with the application object, so that the calls still on the
  // network end there, their connections reset, while the process's static
  // data is whole.
  static QPointer<HttpManager> instance;
  if (!instance) {
    instance = new HttpManager();
    ApplicationEnd::deleteWithTheApplication(instance);
  }
  return instance;
}

void HttpManager::setTimeouts(int connectTimeoutMs, int receiveTimeoutMs) {
  options_.connectTimeoutMs = connectTimeoutMs;
  options_.receiveTimeoutMs = receiveTimeoutMs;
}

std::optional<QString> HttpManager::compressFile(const QString&) { return std::nullopt; }

QJsonValue HttpManager::failureResult(const QString& description) {
  return BaseResponse::failure(description).toJson().toJsonObject();
}

void HttpManager::post(QObject* context, const QString& path, bool loading, OrderedJsonMap params, Completion done) {
  auto call = std::make_shared<Call>(context, loading);
  call->done = std::move(done);
  startPost(call, path, std::move(params));
}

void HttpManager::post(QObject* context, const QString& path, bool loading, OrderedJsonMap params, TextForm form) {
  auto call = std::make_shared<Call>(context, loading);
  call->reader = std::move(form.read);
  call->textDone = std::move(form.done);
  startPost(call, path, std::move(params));
}

void HttpManager::post(QObject* context, const QString& path, bool loading, OrderedJsonMap params,
                       ReachCompletion done) {
  auto call = std::make_shared<Call>(context, loading);
  call->reachDone = std::move(done);
  startPost(call, path, std::move(params));
}

void HttpManager::startPost(const std::shared_ptr<Call>& call, const QString& path, OrderedJsonMap params) {
  if (call->loading) Loading::show();

  CommonParams::apply(params);
  HttpEnvironment::appendLog(logPathLabel() + path);

  HttpRequestData& request = call->request;
  request.method = "POST";
  request.baseUrl = HttpEnvironment::apiBaseUrl();
  request.path = path;
  request.url = RequestUrl::build(request.baseUrl, path, &params);
  request.headers = options_.headers;
  request.jsonBody = std::move(params);
  execute(call, RequestBody::of(request.jsonBody->toJson()));
}

void HttpManager::get(QObject* context, const QString& path, const HttpGetOptions& options, Completion done) {
  auto call = std::make_shared<Call>(context, false);
  call->done = std::move(done);
  call->textAllowed = true;  // text replies reach the caller as text whatever it asked

  HttpEnvironment::appendLog(logPathLabel() + path);

  HttpRequestData& request = call->request;
  request.method = "GET";
  request.baseUrl = options.baseUrl.value_or(HttpEnvironment::apiBaseUrl());
  request.path = path;
  request.url = RequestUrl::build(request.baseUrl, path);
  request.headers = options_.headers;
  execute(call, nullptr);
}

namespace {

// Megabytes of decoded reply take the interface thread a frame or more to
// free: once handled, they are let go on a worker (a share the caller kept
// stays valid).
void releaseOnWorker(HttpResponseData&& response) {
  BackgroundJob::post([gone = std::move(response)] { (void)gone; });
}

// A large body decoded on a worker, with the console's text of it when it is
// printed: converting its texts would cost the interface thread as much as
// decoding it.
struct DecodedAway {
  QJsonValue body;
  std::optional<QString> printed;
};

DecodedAway decodeAway(const QByteArray& bytes, bool print) {
  DecodedAway out{RequestLogInterceptor::decodeBody(bytes), std::nullopt};
  if (print) out.printed = RequestLogInterceptor::printedBody(out.body, bytes);
  ReplyMessageBound::apply(out.body);
  return out;
}

}  // namespace

void HttpManager::uploadImage(QObject* context, const QString& path, const QString& filePath,
                              const std::optional<QString>& fileName, Completion done) {
  auto call = std::make_shared<Call>(context, true);
  call->done = std::move(done);
  call->logs = false;
  Loading::show();

  OrderedJsonMap params;
  CommonParams::apply(params);
  compressFile(filePath);
  const QString name = fileName.value_or(QString::number(HttpEnvironment::nowMs()) + QStringLiteral(".jpg"));

  std::unique_ptr<MultipartBody> body = MultipartBody::form(params, QStringLiteral("file"), name, filePath);
  if (!body) {
    finishUnsent(call, QStringLiteral("Cannot read the file to upload"));
    return;
  }

  HttpRequestData& request = call->request;
  request.method = "POST";
  request.baseUrl = HttpEnvironment::apiBaseUrl();
  request.path = path;
  request.url = RequestUrl::build(request.baseUrl, path);
  request.headers = options_.headers;
  request.setHeader("Content-Type", body->contentType());
  request.multipart = true;
  request.formFields = params;
  request.files.append({QStringLiteral("file"), name, filePath});
  execute(call, std::move(body));
}

void HttpManager::execute(const std::shared_ptr<Call>& call, std::unique_ptr<RequestBody> body) {
  for (const auto& interceptor : interceptors_) {
    const HttpInterceptor::RequestVerdict verdict = interceptor->onRequest(call->request);
    if (!verdict.pass) {
      finishUnsent(call, verdict.failure);
      return;
    }
  }
  HttpTransfer::start(*loop_, call->request, std::move(body), options_,
                      [this, call](HttpTransfer::Outcome& outcome) {
                        try {
                          if (auto* failure = std::get_if<HttpFailureData>(&outcome)) {
                            handleFailure(call, *failure);
                            return;
                          }
                          auto& response = std::get<HttpResponseData>(outcome);
                          if (call->reader && !response.bytes.isEmpty()) {
                            readText(call, response);
                            return;
                          }
                          if (response.bytes.size() >= kDecodeAwayBytes &&
                              !RequestLogInterceptor::isConfigurationPath(response.url.path())) {
                            // Megabytes of JSON (the stock universe) take many frames to decode:
                            // a worker decodes them, and the reply goes on from here after.
                            const QByteArray bytes = response.bytes;
                            const bool print = RequestLogInterceptor::printsBody(response.url.path());
                            BackgroundJob::run(
                                this, [bytes, print] { return decodeAway(bytes, print); },
                                [this, call, response = std::move(response)](DecodedAway&& decoded) mutable {
                                  response.body = std::move(decoded.body);
                                  response.printedBody = std::move(decoded.printed);
                                  handleResponse(call, response);
                                  releaseOnWorker(std::move(response));
                                });
                            return;
                          }
                          handleResponse(call, response);
                        } catch (const std::exception& e) {
                          qWarning() << "REST reply handling failed:" << e.what();
                        } catch (...) {
                          qWarning() << "REST reply handling failed";
                        }
                      });
}

namespace {

struct TextReadOutcome {
  QJsonValue body;
  std::any payload;
  bool read = false;
  std::optional<QString> printed;
};

// The reader's answer, or the usual decoding of a text it does not take;
// with `print`, the console's text of what is printed of it.
TextReadOutcome readReplyText(const HttpManager::TextReader& reader, const QByteArray& bytes, bool print) {
  TextReadOutcome out;
  if (std::optional<HttpManager::TextRead> read = reader(bytes)) {
    ReplyCodeLiteral::keepFraction(bytes, read->envelope);
    out.body = std::move(read->envelope);
    out.payload = std::move(read->payload);
    out.read = true;
  } else {
    out.body = RequestLogInterceptor::decodeBody(bytes);
  }
  if (print) out.printed = RequestLogInterceptor::printedBody(out.body, bytes);
  ReplyMessageBound::apply(out.body);
  return out;
}

}  // namespace

void HttpManager::readText(const std::shared_ptr<Call>& call, HttpResponseData& response) {
  auto apply = [this, call](HttpResponseData& reply, TextReadOutcome& outcome) {
    reply.body = std::move(outcome.body);
    reply.readAsText = outcome.read;
    reply.printedBody = std::move(outcome.printed);
    call->payload = std::move(outcome.payload);
    handleResponse(call, reply);
  };
  if (response.bytes.size() < kDecodeAwayBytes) {
    TextReadOutcome outcome = readReplyText(call->reader, response.bytes, false);
    apply(response, outcome);
    return;
  }
  // Taken before the reply moves into the delivery.
  const QByteArray bytes = response.bytes;
  const bool print = RequestLogInterceptor::printsBody(response.url.path());
  BackgroundJob::run(
      this, [reader = call->reader, bytes, print] { return readReplyText(reader, bytes, print); },
      [apply, response = std::move(response)](TextReadOutcome&& outcome) mutable { apply(response, outcome); });
}

void HttpManager::handleResponse(const std::shared_ptr<Call>& call, HttpResponseData& response) {
  try {
    for (const auto& interceptor : interceptors_) {
      if (interceptor->onResponse(response) == HttpInterceptor::ReplyVerdict::Consume) {
        endLoading(call);
        return;
      }
    }
    endLoading(call);
    if (response.body.isObject()) {
      // A small body was decoded here, after the console printed it whole.
      ReplyMessageBound::apply(response.body);
      deliver(call, response.body, Reach::Answered);
    } else if (response.body.isUndefined() && call->textAllowed) {
      deliver(call, QString::fromUtf8(response.bytes), Reach::Answered);
    } else {
      deliver(call, failureResult(), Reach::Unanswered);
    }
  } catch (const std::exception& e) {
    qWarning() << "REST reply handling failed:" << e.what();
  } catch (...) {
    qWarning() << "REST reply handling failed";
  }
}

void HttpManager::handleFailure(const std::shared_ptr<Call>& call, HttpFailureData& failure) {
  if (HttpConsole::enabled() && failure.response && failure.response->body.isUndefined() &&
      failure.response->bytes.size() >= kDecodeAwayBytes) {
    // The console prints a refused body's structure: megabytes of it are
    // decoded and printed on a worker first, as a reply's are.
    const QByteArray bytes = failure.response->bytes;
    BackgroundJob::run(
        this, [bytes] { return decodeAway(bytes, true); },
        [this, call, failure](DecodedAway&& decoded) mutable {
          failure.response->body = std::move(decoded.body);
          failure.response->printedBody = std::move(decoded.printed);
          handleFailure(call, failure);
          releaseOnWorker(*std::exchange(failure.response, std::nullopt));
        });
    return;
  }
  for (const auto& interceptor : interceptors_) interceptor->onError(failure);
  if (call->logs) HttpEnvironment::appendLog(logFailureLabel() + failure.message);
  endLoading(call);
  deliver(call, failureResult(failure.message), failure.nothingSent ? Reach::NotSent : Reach::Unanswered);
}

void HttpManager::finishUnsent(const std::shared_ptr<Call>& call, const QString& description) {
  // Completions never run inside the call that started them.
  QMetaObject::invokeMethod(
      this,
      [this, call, description] {
        endLoading(call);
        deliver(call, failureResult(description), Reach::NotSent);
      },
      Qt::QueuedConnection);
}

void HttpManager::endLoading(const std::shared_ptr<Call>& call) {
  // A session's end took its calls' indicator down: one showing now is the next session's.
  if (call->loading && call->request.session == SessionEnd::number()) Loading::dismiss();
}

void HttpManager::deliver(const std::shared_ptr<Call>& call, const QJsonValue& result, Reach reach) {
  if (call->hasContext && call->context.isNull()) return;
  // Nothing of a session that has ended reaches the next one.
  if (call->request.session != SessionEnd::number()) return;
  try {
    if (call->reachDone) {
      call->reachDone(result, reach);
    } else if (call->textDone) {
      call->textDone(result, call->payload);
    } else if (call->done) {
      call->done(result);
    }
  } catch (const std::exception& e) {
    qWarning() << "REST completion failed:" << e.what();
  } catch (...) {
    qWarning() << "REST completion failed";
  }
}
