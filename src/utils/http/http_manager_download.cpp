// HttpManager: downloads streamed into a device.
#include "utils/http/http_manager.h"

#include "services/bean/common/base_response.h"
#include "utils/http/http_console.h"
#include "utils/http/http_download.h"
#include "utils/http/http_environment.h"
#include "utils/http/loading.h"
#include "utils/http/reply_message_bound.h"
#include "utils/http/session_end.h"
#include "utils/http/structure_text.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <memory>

void HttpManager::download(QObject* context, const QString& address, QIODevice* sink, qint64 maxBytes,
                           DownloadDone done) {
  const QPointer<QObject> owner(context);
  const bool hasContext = context != nullptr;
  auto request = std::make_shared<HttpRequestData>();
  request->session = SessionEnd::number();
  // A session's end took its downloads' indicator down: one showing now is the next session's.
  const auto endLoading = [session = request->session] {
    if (session == SessionEnd::number()) Loading::dismiss();
  };
  // A file of a session that has ended is never kept: its sink is dropped.
  auto finish = [owner, hasContext, endLoading, session = request->session,
                 done = std::move(done)](const DownloadResult& result) {
    endLoading();
    if (hasContext && owner.isNull()) return;
    if (session != SessionEnd::number()) return;
    if (done) done(result);
  };
  Loading::show();

  request->method = "GET";
  request->baseUrl = HttpEnvironment::apiBaseUrl();
  request->url = QUrl::fromEncoded(address.toUtf8());
  request->path = address.startsWith(request->baseUrl) ? address.mid(request->baseUrl.size()).section(u'?', 0, 0)
                                                       : request->url.path();
  // A GET has no body; the transport asks for compression and undoes it itself.
  request->headers = options_.headers;
  request->removeHeader("Content-Type");
  request->removeHeader("Accept-Encoding");
  HttpEnvironment::appendLog(logPathLabel() + request->path);
  for (const auto& interceptor : interceptors_) {
    const HttpInterceptor::RequestVerdict verdict = interceptor->onRequest(*request);
    if (!verdict.pass) {
      QMetaObject::invokeMethod(
          this, [finish] { finish({}); }, Qt::QueuedConnection);
      return;
    }
  }
  if (HttpConsole::enabled())
    HttpConsole::printLines(QStringLiteral("- DOWNLOAD: ") +
                            ConsoleMask::maskedUrl(request->url, ConsoleMask::requestKeys()));

  HttpDownload::start(*loop_, *request, sink, options_, maxBytes,
                      [this, request, finish, endLoading](HttpDownloadOutcome& outcome) {
                        if (outcome.failure) {
                          for (const auto& interceptor : interceptors_) interceptor->onError(*outcome.failure);
                          HttpEnvironment::appendLog(logFailureLabel() + outcome.failure->message);
                          finish({});
                          return;
                        }
                        if (!outcome.envelope) {
                          finish({true, {}});
                          return;
                        }
                        // The server refused: its reply is handled as any other.
                        for (const auto& interceptor : interceptors_) {
                          if (interceptor->onResponse(outcome.response) == HttpInterceptor::ReplyVerdict::Consume) {
                            endLoading();
                            return;
                          }
                        }
                        // A refusal's own message; a "success" that is no file has nothing to say.
                        ReplyMessageBound::apply(outcome.response.body);
                        const BaseResponse reply = BaseResponse::fromJson(outcome.response.body.toObject());
                        finish({false, reply.code == QLatin1String("0") ? QString() : reply.msg});
                      });
}
