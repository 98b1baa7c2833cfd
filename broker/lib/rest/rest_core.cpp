/*
 * Answers POST and GET requests on the REST listener through a catch-all route, so that one
 * pipeline covers the operations registered here. dispatch() logs the check outcome, asks answer()
 * for the reply, then applies the switch's effects on delivery: hold, loss, compression, delay,
 * gate. Handlers, switches and held replies are all found through key(), so callers may write a
 * path with or without its leading slash. install() must have run before a request or setClock()
 * arrives, which is why callers get the core from of().
 */
#include "rest_core.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "gzip_body.h"
#include "local_broker.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

RestCore::~RestCore() = default;

RestCore& RestCore::of(LocalBroker& broker) {
  RestCore& core = broker.component<RestCore>();
  // Without this guard each call would build new checks and register the routes again.
  if (!core.installed_) core.install(broker);
  return core;
}

void RestCore::install(LocalBroker& broker) {
  installed_ = true;
  clock_ = &BrokerClock::of(broker);
  checks_ = std::make_unique<RestChecks>(broker.settings());
  for (const char* method : {"POST", "GET"}) {
    // "/" is the shortest possible prefix, so an exact route or a longer prefix in the table still
    // wins, and such a route bypasses the checks here. The lambda keeps a bare pointer, so the
    // core must outlive the route.
    broker.routes().addPrefix(ServerKind::Rest, method, QStringLiteral("/"),
                              [this](const HttpRequest& request) { return dispatch(request); });
  }
}

// Strips one slash at most: "/a/b" and "a/b" both give "a/b", while "//a" gives "/a".
QString RestCore::key(const QString& path) { return path.startsWith(u'/') ? path.mid(1) : path; }

void RestCore::handle(const QByteArray& method, const QString& path, RestCoreHandler handler) {
  // "post" with "/a/b" is stored under "POST a/b". Registering the same pair again replaces the
  // earlier handler.
  handlers_.insert(QString::fromLatin1(method.toUpper()) + u' ' + key(path), std::move(handler));
}

void RestCore::setSwitch(const QString& path, const RestSwitch& fault) { switches_.insert(key(path), fault); }
void RestCore::clearSwitch(const QString& path) { switches_.remove(key(path)); }
void RestCore::clearSwitches() { switches_.clear(); }

void RestCore::setClock(std::function<qint64()> nowMs) {
  if (nowMs) {
    clock_->setSource(std::move(nowMs));
  } else {
    clock_->reset();
  }
}

int RestCore::release(const QString& path) {
  // Destroying the gate sends every reply waiting on it.
  const HeldReplies held = held_.take(key(path));
  // The count is copied out before `held` leaves scope and takes the gate with it. A path with
  // nothing waiting gives 0, and the next held reply starts a new gate.
  return held.count;
}

void RestCore::openSession(const QString& token, qint64 uid) { sessions_.insert(token, uid); }
void RestCore::closeSession(const QString& token) { sessions_.remove(token); }
void RestCore::clearSessions() { sessions_.clear(); }

std::optional<qint64> RestCore::sessionUser(const QString& token) const {
  const auto it = sessions_.constFind(token);
  if (it == sessions_.constEnd()) return std::nullopt;
  return *it;
}

std::optional<RestCheckOutcome> RestCore::lastOutcome(const QString& path) const {
  const QString wanted = u'/' + key(path);
  // Searches from the newest entry, so repeated requests to a path yield the latest outcome.
  for (auto it = outcomes_.crbegin(); it != outcomes_.crend(); ++it) {
    if (it->path == wanted) return *it;
  }
  return std::nullopt;
}

HttpResponse RestCore::refuseForeign(const RestCall& call, const QString& what, qint64 owner) {
  ownershipErrors_.append(QStringLiteral("%1: %2 of user %3").arg(key(call.request.path), what).arg(owner));
  return envelope(QStringLiteral("1"), foreignText(what));
}

const QStringList& RestCore::openPaths() {
  // Entries carry no leading slash because isOpen() compares them with the result of key().
  static const QStringList paths{QStringLiteral("FinanceAppAPI/trade/queryRate"),
                                 QStringLiteral("FinanceAppAPI/trade/queryMarkets"),
                                 QStringLiteral("FinanceAppAPI/stock/index"),
                                 QStringLiteral("FinanceAppAPI/user/sendMessage"),
                                 QStringLiteral("FinanceAppAPI/user/userLogin"),
                                 QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"),
                                 QStringLiteral("FinanceAppAPI/users/resetTradePasswd"),
                                 QStringLiteral("FinanceAppAPI/version/queryAppVersion")};
  return paths;
}

bool RestCore::isOpen(const QByteArray& method, const QString& path) {
  return method == "GET" || openPaths().contains(key(path));
}

HttpResponse RestCore::envelope(const QJsonValue& code, const QString& msg, const QJsonValue& data) {
  // QJsonObject sorts its keys, so the text reads code, data, msg. Null data is still written, as
  // "data":null.
  QJsonObject body{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
  return HttpResponse::json(QJsonDocument(body));
}

HttpResponse RestCore::ok(const QJsonValue& data, const QString& msg) {
  return envelope(QStringLiteral("0"), msg, data);
}

namespace {

HttpResponse switchReply(const RestSwitch& fault) {
  switch (fault.kind) {
    case RestSwitch::Kind::Drop: {
      HttpResponse r;
      r.delivery = HttpResponse::Delivery::CloseWithoutReply;
      return r;
    }
    case RestSwitch::Kind::HttpStatus: return HttpResponse::text("server error", fault.status);
    case RestSwitch::Kind::BusinessFailure: {
      QJsonObject body{{QStringLiteral("code"), fault.code}};
      body.insert(fault.messageKey ? QStringLiteral("message") : QStringLiteral("msg"), fault.msg);
      return HttpResponse::json(QJsonDocument(body));
    }
    case RestSwitch::Kind::Raw: {
      HttpResponse r;
      r.headers.append(qMakePair(QByteArray("Content-Type"), fault.contentType));
      r.body = fault.body;
      return r;
    }
    // Both callers pass a kind other than None, so the 404 below only completes the function.
    case RestSwitch::Kind::None: break;
  }
  return HttpResponse::notFound();
}

}  // namespace

HttpResponse RestCore::answer(const HttpRequest& request, const RestCheckOutcome& outcome,
                              const RestSwitch& fault) const {
  // Comes before the switch, so a canned reply cannot hide a request that fails its checks.
  if (!outcome.passed()) {
    return envelope(checkFailureCode(), QStringLiteral("check failed: ") + outcome.failure);
  }
  // A canned reply needs no session and keeps the handler from running. A switch that only sets a
  // delay has kind None and falls through.
  if (fault.kind != RestSwitch::Kind::None) return switchReply(fault);

  const QString token = outcome.params.value(QStringLiteral("token")).toString();
  const OrderedJsonValue uidValue = outcome.params.value(QStringLiteral("uid"));
  // Upload fields are text, so "42" and 42 must both give 42; text that is no number gives 0.
  const qint64 uid = uidValue.isString() ? uidValue.toString().toLongLong() : uidValue.toInteger();
  // On open paths the uid and token handed to the handler are simply what the request carried.
  // Elsewhere this test precedes the lookup, so an unknown path without a session gets "000002",
  // not a 404.
  if (!isOpen(request.method, request.path)) {
    const std::optional<qint64> owner = sessionUser(token);
    if (token.isEmpty() || !owner || *owner != uid) return HttpResponse::json(QByteArray(R"({"code":"000002"})"));
  }
  const auto handler = handlers_.constFind(QString::fromLatin1(request.method.toUpper()) + u' ' + key(request.path));
  if (handler == handlers_.constEnd()) return HttpResponse::notFound();
  // Holds references to the request and the logged outcome, so a handler must copy whatever it
  // needs after returning.
  const RestCall call{request, outcome, outcome.params, uid, token};
  return (*handler)(call);
}

HttpResponse RestCore::dispatch(const HttpRequest& request) {
  const qint64 now = clock_->nowMs();
  outcomes_.append(checks_->check(request, now, windowMs_));
  const RestCheckOutcome& outcome = outcomes_.constLast();
  // A copy, so a handler that changes the switches does not alter the reply in progress; an unset
  // path gives a switch without effects.
  const RestSwitch fault = switches_.value(key(request.path));

  HttpResponse response = answer(request, outcome, fault);
  // Done after answer(), so the handler sees the whole file: of 200000 bytes, the log keeps 65536.
  for (MultipartPart& part : outcomes_.last().files)
    if (part.data.size() > kMaxLoggedFileBytes) part.data.truncate(kMaxLoggedFileBytes);
  if (fault.holdForever) {
    response.delivery = HttpResponse::Delivery::NoReply;
    return response;
  }
  // The handler has already done its work here, unlike with kind Drop, which skips it.
  if (fault.answerLost) return switchReply(RestSwitch::drop());
  if ((fault.gzip || compressAll_) && response.delivery == HttpResponse::Delivery::Normal && !response.body.isEmpty()) {
    response.body = GzipBody::compress(response.body);
    response.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
  }
  // The longer delay wins rather than the sum: 200 and 500 give 500.
  response.delayMs = qMax(response.delayMs, fault.delayMs);
  if (fault.holdUntilReleased) {
    HeldReplies& held = held_[key(request.path)];
    // Waiting replies of one path share a gate. The response has only a raw pointer; held_ owns
    // the gate until release().
    if (!held.gate) held.gate = std::make_shared<QObject>();
    ++held.count;
    response.gate = held.gate.get();
  }
  return response;
}

QD_BROKER_MODULE(rest_core, [](LocalBroker& broker) { RestCore::of(broker); })
