/*
 * Signs each request, decodes replies into JSON, prints the traffic when the console is on, and
 * catches replies that say the login has expired. onRequest() stamps first and prints afterwards,
 * so the console shows the headers as stamped. onResponse() decodes, prints, and only then looks
 * at the code, so a consumed reply is printed too. decodeBody() and printedBody() may have run
 * earlier on a worker; their results then arrive in the response's body and printedBody, and the
 * hooks use them instead of doing the work again.
 */
#include "utils/http/request_log_interceptor.h"

#include "common/build_settings.h"
#include "services/bean/common/base_response.h"
#include "utils/http/http_console.h"
#include "utils/http/http_environment.h"
#include "utils/http/http_transfer.h"
#include "utils/http/login_expiry.h"
#include "utils/http/reply_code_literal.h"
#include "utils/http/request_url.h"
#include "utils/http/session_end.h"
#include "utils/http/signed_value_rule.h"
#include "utils/http/structure_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kConfigurationMark = QStringLiteral("svrapi/server/c3RvY2s=/2");

// Put into a map so that headers go through the same key-based masking as the bodies.
QString headerStructure(const HttpHeaderList& headers) {
  OrderedJsonMap map;
  for (const auto& [name, value] : headers) map.insert(QString::fromLatin1(name), QString::fromUtf8(value));
  return Map2StringEx::mapToStructureString(map, ConsoleMask::requestKeys());
}

QString requestBlock(const HttpRequestData& request) {
  QString block = QStringLiteral("\n==================== REQUEST ====================\n- URL:\n");
  block += RequestUrl::join(request.baseUrl, request.path);
  block += QStringLiteral("\n- METHOD: ") + QString::fromLatin1(request.method) + u'\n';
  block += QStringLiteral("- HEADER:\n") + headerStructure(request.headers) + u'\n';
  // A JSON body wins over the multipart form, and a request with neither prints no body section.
  if (request.jsonBody) {
    block += QStringLiteral("- BODY:\n") +
             Map2StringEx::mapToStructureString(*request.jsonBody, ConsoleMask::requestKeys()) + u'\n';
  } else if (request.multipart) {
    // A copy, so the file entries added for printing never reach the request itself. Files appear
    // by name, not by content.
    OrderedJsonMap form = request.formFields;
    for (const HttpFilePart& file : request.files) form.insert(file.field, file.fileName);
    block += QStringLiteral("- BODY:\n") + Map2StringEx::mapToStructureString(form, ConsoleMask::requestKeys()) + u'\n';
  }
  return block;
}

QString replyHeaderBlock(const HttpHeaderList& headers) {
  // One entry per header name with the list of its values.
  QList<QPair<QString, QStringList>> grouped;
  for (const auto& [name, value] : headers) {
    const QString key = QString::fromLatin1(name).toLower();
    // A redirect's target may carry anything in its query; it is never printed.
    const QString text =
        key == QLatin1String("location") ? withoutQueries(QString::fromUtf8(value)) : QString::fromUtf8(value);
    // A linear search over a list keeps the headers in the order they first arrived. Names are
    // compared in lower case, so "Via" and "via" share one entry with two values.
    auto it = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == key; });
    if (it == grouped.end()) {
      grouped.append({key, {text}});
    } else {
      it->second.append(text);
    }
  }
  QString block = QStringLiteral("- HEADER:\n{");
  for (const auto& [name, values] : grouped) {
    QStringList quoted;
    for (const QString& v : values) quoted.append(u'"' + v + u'"');
    block += QStringLiteral("\n  \"") + name + QStringLiteral("\" : [") + quoted.join(QStringLiteral(", ")) +
             QStringLiteral("],");
  }
  block += QStringLiteral("\n}\n");
  return block;
}

// The body's text as made beside its decoding, or made now.
QString bodyText(const HttpResponseData& response, const QJsonValue& body) {
  // The ready text wins, and `body` is then not looked at.
  return response.printedBody ? *response.printedBody : RequestLogInterceptor::printedBody(body, response.bytes);
}

}  // namespace

// Bounded whatever the server sends: a deeply nested or huge body prints its
// first part and a note of the cut, and only that part of it is walked.
QString RequestLogInterceptor::printedBody(const QJsonValue& body, const QByteArray& bytes) {
  const StructureLimits limits;
  // An undefined body was never decoded, so there is no structure to walk and the bytes are shown
  // as text up to the same limit.
  if (body.isUndefined()) return cutText(QString::fromUtf8(bytes), limits.maxChars);
  return structureText(body, ConsoleMask::replyKeys(), limits, bytes.size());
}

bool RequestLogInterceptor::printsBody(const QString& path) {
  // The same tests as those around the body in onResponse(); a change to one must be made in the
  // other, or a text is prepared that is not printed.
  return HttpConsole::enabled() && !isConfigurationPath(path) && !skipsBody(path);
}

QJsonValue RequestLogInterceptor::decodeBody(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::NoError) {
    if (doc.isObject()) {
      QJsonObject reply = doc.object();
      // Needs the original bytes, as the parsed document no longer tells 0.0 from 0.
      ReplyCodeLiteral::keepFraction(bytes, reply);
      return reply;
    }
    if (doc.isArray()) return doc.array();
  }
  // Reached by invalid JSON and by empty input as well. The result is thus never undefined, which
  // onResponse() relies on as the sign of a body not yet decoded.
  return QString::fromUtf8(bytes);
}

bool RequestLogInterceptor::skipsBody(const QString& path) {
  static const QStringList marks{QStringLiteral("FinanceAppAPI/stock/index"), QStringLiteral("apix/v1/hqdata/GetTick"),
                                 QStringLiteral("loadSelectList"), QStringLiteral("queryCommodityByName")};
  // A mark counts anywhere in the path, with its case as written.
  return std::any_of(marks.begin(), marks.end(), [&](const QString& mark) { return path.contains(mark); });
}

bool RequestLogInterceptor::isConfigurationPath(const QString& path) { return path.contains(kConfigurationMark); }

std::optional<RequestLogInterceptor::Stamp> RequestLogInterceptor::stamp(qint64 nowMs) {
  // The signature covers the value this rule makes of the time, while the stamp carries nowMs
  // itself. Both must come from the same nowMs, or the pair no longer matches.
  const std::optional<qint64> value = SignedValueRule::apply(nowMs, BuildSettings::current().signing);
  if (!value) return std::nullopt;
  const std::optional<QString> signature = HttpEnvironment::sign(QString::number(*value));
  // A missing signature gives no stamp at all, never one with an empty signature.
  if (!signature) return std::nullopt;
  return Stamp{QByteArray::number(nowMs), signature->toLatin1()};
}

HttpInterceptor::RequestVerdict RequestLogInterceptor::onRequest(HttpRequestData& request) {
  const qint64 now = HttpEnvironment::nowMs();  // read once: the date and the signature belong together
  const std::optional<Stamp> stamped = stamp(now);
  // Refused before any header is touched, so the request is left as it came. The text means
  // "signing failed".
  if (!stamped) return RequestVerdict::refuse(QStringLiteral("签名失败"));
  // Old stamps go first, so a request that passes here again carries one fresh pair and not two.
  request.removeHeader("current_date");
  request.removeHeader("sign_data");
  request.headers.append({"current_date", stamped->currentDate});
  request.headers.append({"sign_data", stamped->signData});
  if (HttpConsole::enabled()) HttpConsole::printLines(requestBlock(request));
  return RequestVerdict::passOn();
}

HttpInterceptor::ReplyVerdict RequestLogInterceptor::onResponse(HttpResponseData& response) {
  const QString path = response.url.path();
  const bool configuration = isConfigurationPath(path);
  const bool hasBody = !response.bytes.isEmpty();
  // A large body comes decoded already (on a worker).
  if (hasBody && !configuration && response.body.isUndefined()) response.body = decodeBody(response.bytes);

  if (HttpConsole::enabled()) {
    QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n");
    block += ConsoleMask::maskedUrl(response.url, ConsoleMask::requestKeys()) + u'\n';
    block += replyHeaderBlock(response.headers);
    block += QStringLiteral("- STATUS: ") + QString::number(response.status) + u'\n';
    if (hasBody && configuration) {
      // The server list is ciphertext: its length says enough.
      block += QStringLiteral("- BODY LENGTH: ") + QString::number(response.bytes.size()) + u'\n';
    } else if (hasBody && !skipsBody(path) && response.readAsText) {
      // The payload was never decoded: the envelope, masked as usual, and
      // the payload's size (the raw text would bypass the mask).
      block += QStringLiteral("- BODY:\n ") + bodyText(response, response.body) + QStringLiteral("\n- BODY LENGTH: ") +
               QString::number(response.bytes.size()) + u'\n';
    } else if (hasBody && !skipsBody(path)) {
      block += QStringLiteral("- BODY:\n ") + bodyText(response, response.body);
    }
    HttpConsole::printWrapped(block);
  }

  // Only an object can hold a code; an array or plain text goes on to the caller.
  if (!hasBody || configuration || !response.body.isObject()) return ReplyVerdict::Pass;
  // The code alone: the message may be megabytes of text to convert.
  if (!LoginExpiry::isExpiryCode(BaseResponse::valueText(response.body.toObject().value(QStringLiteral("code")))))
    return ReplyVerdict::Pass;
  // Without a request there is no session to compare, so the current number is used and handle()
  // treats the reply as belonging to this session.
  LoginExpiry::handle(response.request ? response.request->session : SessionEnd::number());
  // Consumed even when handle() did nothing because the request came from an earlier session: the
  // caller does not get an expired reply either way.
  return ReplyVerdict::Consume;
}

void RequestLogInterceptor::onError(const HttpFailureData& failure) {
  if (!HttpConsole::enabled()) return;
  // Dereferenced without a check, so a failure must carry its request whenever the console is on.
  const HttpRequestData& request = *failure.request;
  QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n");
  block += RequestUrl::join(request.baseUrl, request.path);
  block += QStringLiteral("\n- METHOD: ") + QString::fromLatin1(request.method) + u'\n';
  // With no reply, or one without a body, the kind and the message are all there is to print.
  // Otherwise the reply's headers and body follow.
  if (!failure.response || failure.response->bytes.isEmpty()) {
    block += QStringLiteral("- ERRORTYPE: ") + HttpFailureData::kindName(failure.kind) + u'\n';
    block += QStringLiteral("- MSG: ") + failure.message + u'\n';
    HttpConsole::printLines(block);
    return;
  }
  const HttpResponseData& response = *failure.response;
  block += replyHeaderBlock(response.headers);
  HttpConsole::printLines(block);
  HttpConsole::printLines(QStringLiteral("╔ ") + HttpFailureData::kindName(failure.kind));
  // A large body comes decoded and printed already (on a worker).
  const QJsonValue body =
      response.body.isUndefined() && !response.printedBody ? decodeBody(response.bytes) : response.body;
  // When printedBody is set the decoding above is skipped, since bodyText() takes the ready text
  // whatever `body` holds.
  HttpConsole::printLines(QStringLiteral("- ERROR:\n") + bodyText(response, body) + u'\n');
}
