#pragma once

#include "http_request.h"
#include "http_response.h"
#include "rest_checks.h"
#include "rest_switch.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BrokerClock;
class LocalBroker;

// One checked REST request as a handler sees it.
struct RestCall {
  const HttpRequest& request;
  const RestCheckOutcome& checks;
  const OrderedJsonMap& params;  // JSON body, or upload fields (as text)
  qint64 uid = 0;
  QString token;
};

using RestCoreHandler = std::function<HttpResponse(const RestCall& call)>;

// The REST service's core: every request to the REST listener passes the
// server's checks (date window, signature, parameters), then a per-path test
// switch, then the token check (outside the open list), then the path's
// handler. Handlers of operations register here, not in the route table, so
// that the checks cover them:
//
//   RestCore::of(broker).handle("POST", "FinanceAppAPI/trade/queryMarkets",
//       [](const RestCall& call) { return RestCore::ok(QJsonArray{...}); });
//
// A failed check answers {"code": checkFailureCode(), "msg": "check failed: …"};
// a missing or foreign token answers {"code":"000002"}.
class RestCore {
 public:
  RestCore() = default;
  ~RestCore();

  // The broker's core, installed on the REST listener on first use.
  static RestCore& of(LocalBroker& broker);

  // Paths are given with or without the leading "/".
  void handle(const QByteArray& method, const QString& path, RestCoreHandler handler);

  void setSwitch(const QString& path, const RestSwitch& fault);
  void clearSwitch(const QString& path);
  void clearSwitches();
  // Replies of a path switched to RestSwitch::held(): how many wait now, and
  // sending them all (in arrival order). Answers how many went out.
  int heldCount(const QString& path) const { return held_.value(key(path)).count; }
  int release(const QString& path);
  // Compress every reply.
  void setCompressAll(bool on) { compressAll_ = on; }

  // Sessions: token → user id. Tests open them directly; the login handler
  // opens them later.
  void openSession(const QString& token, qint64 uid);
  void closeSession(const QString& token);
  void clearSessions();
  std::optional<qint64> sessionUser(const QString& token) const;

  // "current_date" must lie within ±window of the broker's clock.
  void setDateWindowMs(qint64 windowMs) { windowMs_ = windowMs; }
  qint64 dateWindowMs() const { return windowMs_; }
  static constexpr qint64 kDefaultDateWindowMs = 5 * 60 * 1000;
  // The broker's clock (BrokerClock); empty restores the process clock.
  void setClock(std::function<qint64()> nowMs);

  // Outcome of the checks of every request, in arrival order. An uploaded
  // file part is kept only up to its first kMaxLoggedFileBytes, so that the
  // log does not hold every upload for the broker's run (the upload store
  // keeps what it accepted, within its own cap).
  static constexpr qsizetype kMaxLoggedFileBytes = 64 * 1024;
  QList<RestCheckOutcome> outcomes() const { return outcomes_; }
  std::optional<RestCheckOutcome> lastOutcome(const QString& path) const;
  void clearOutcomes() { outcomes_.clear(); }

  // The ownership reply: a request of one customer naming another customer's
  // id, trade account, card, order, algorithmic order, contract, notice or
  // upload is refused with
  // {"code":"1","msg":"无权操作其他客户的<what>"}, and recorded as
  // "<path>: <what> of user <owner>" for tests (like the sockets' protocol
  // errors). Handlers take the customer from the token (`call.uid`) and call
  // this when the body names someone else's.
  HttpResponse refuseForeign(const RestCall& call, const QString& what, qint64 owner);
  static QString foreignText(const QString& what) { return QStringLiteral("无权操作其他客户的") + what; }
  const QStringList& ownershipErrors() const { return ownershipErrors_; }

  // The paths a client calls before signing in (besides every GET).
  static const QStringList& openPaths();
  static bool isOpen(const QByteArray& method, const QString& path);

  static QString checkFailureCode() { return QStringLiteral("990001"); }
  // {"code":"0","msg":msg,"data":data}
  static HttpResponse ok(const QJsonValue& data = QJsonValue::Null, const QString& msg = QStringLiteral("success"));
  static HttpResponse envelope(const QJsonValue& code, const QString& msg, const QJsonValue& data = QJsonValue::Null);

 private:
  void install(LocalBroker& broker);
  HttpResponse dispatch(const HttpRequest& request);
  HttpResponse answer(const HttpRequest& request, const RestCheckOutcome& outcome, const RestSwitch& fault) const;
  static QString key(const QString& path);

  bool installed_ = false;
  std::unique_ptr<RestChecks> checks_;
  QHash<QString, RestCoreHandler> handlers_;  // "METHOD path"
  QHash<QString, RestSwitch> switches_;
  QHash<QString, qint64> sessions_;
  QList<RestCheckOutcome> outcomes_;
  QStringList ownershipErrors_;
  struct HeldReplies {
    std::shared_ptr<QObject> gate;
    int count = 0;
  };
  QHash<QString, HeldReplies> held_;
  BrokerClock* clock_ = nullptr;
  qint64 windowMs_ = kDefaultDateWindowMs;
  bool compressAll_ = false;
};
