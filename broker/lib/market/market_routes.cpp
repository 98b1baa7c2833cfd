// Market-data paths of the REST service: quote subscription, main indices,
// snapshots, candles, time-sharing, trading sessions, the market table, the
// watchlist and the security search. (The universe has its own module.)

#include "market/market_demo_data.h"
#include "market/market_watchlist.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"

#include <QJsonDocument>

#include <functional>
#include <memory>

namespace {

using Handler = std::function<HttpResponse(const RestCall& call)>;

const QString kFailureCode = QStringLiteral("1");

HttpResponse failure(const QString& msg) { return RestCore::envelope(kFailureCode, msg); }

// Registers a POST that first checks the keys its request must carry.
void serve(RestCore& core, const QString& path, const QStringList& keys, Handler handler) {
  core.handle("POST", path, [keys, handler = std::move(handler)](const RestCall& call) {
    for (const QString& key : keys)
      if (!call.params.contains(key)) return failure(QStringLiteral("缺少参数：") + key);
    return handler(call);
  });
}

// The quote service answers with an integer code, unlike the other paths.
HttpResponse quoteReply(QJsonObject body) {
  body.insert(QStringLiteral("code"), 0);
  body.insert(QStringLiteral("msg"), QStringLiteral("success"));
  return HttpResponse::json(QJsonDocument(body));
}

QString text(const RestCall& call, const char* key) {
  const OrderedJsonValue v = call.params.value(QLatin1String(key));
  return v.isString() ? v.toString() : QString::fromUtf8(v.toJson());
}

// The security a watchlist or session request names by its id text.
std::optional<MarketDemoData::Security> security(const RestCall& call) {
  bool ok = false;
  const qint64 id = text(call, "id").toLongLong(&ok);
  return ok ? MarketDemoData::byId(id) : std::nullopt;
}

HttpResponse unknownSecurity() { return failure(QStringLiteral("证券不存在")); }

void installQuotes(RestCore& core) {
  serve(core, QStringLiteral("FinanceAppAPI/user/queryUserSub"), {}, [](const RestCall&) {
    return RestCore::ok(QJsonObject{{"userType", 1}, {"open", 2}});
  });
  serve(core, QStringLiteral("apix/v1/hqdata/GetMainIndexMsg"), {"isDelay", "marketType"},
        [](const RestCall&) { return quoteReply(QJsonObject{{"data", MarketDemoData::mainIndex()}}); });
  serve(core, QStringLiteral("apix/v1/hqdata/GetTick"), {"businType", "contractNo", "tickType", "isDelay"},
        [](const RestCall& call) {
          const QJsonArray ticks = MarketDemoData::ticks(text(call, "contractNo"));
          return quoteReply(QJsonObject{{"count", ticks.size()}, {"data", ticks}});
        });
  serve(core, QStringLiteral("apix/v1/hqdata/GetCurrentKline"),
        {"businType", "contractNo", "klineType", "limit", "isDelay"}, [](const RestCall& call) {
          const int limit = int(call.params.value(QStringLiteral("limit")).toInteger());
          return RestCore::ok(MarketDemoData::kLines(text(call, "contractNo"), limit));
        });
  serve(core, QStringLiteral("apix/v1/hqdata/GetCurrentFenShi"), {"businType", "contractNo", "isDelay"},
        [](const RestCall& call) { return RestCore::ok(MarketDemoData::minutes(text(call, "contractNo"))); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), {"type", "id"},
        [](const RestCall& call) {
          const auto s = security(call);
          return s ? RestCore::ok(MarketDemoData::tradeTime(*s)) : unknownSecurity();
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryMarkets"), {},
        [](const RestCall&) { return RestCore::ok(MarketDemoData::markets()); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryCommodityByName"), {"name", "type", "trs"},
        [](const RestCall& call) { return RestCore::ok(MarketDemoData::search(text(call, "name"))); });
}

void installWatchlist(RestCore& core) {
  auto watchlist = std::make_shared<MarketWatchlist>();
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), {}, [watchlist](const RestCall& call) {
    QJsonArray entries;
    for (qint64 id : watchlist->list(call.uid))
      if (const auto s = MarketDemoData::byId(id)) entries.append(MarketDemoData::watchlistEntry(*s));
    return RestCore::ok(QJsonArray{QJsonObject{{"type", 3}, {"list", entries}}});
  });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity"), {"types", "id"},
        [watchlist](const RestCall& call) {
          const auto s = security(call);
          return s ? RestCore::ok(watchlist->contains(call.uid, s->id)) : unknownSecurity();
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"), {"types", "id"},
        [watchlist](const RestCall& call) {
          const auto s = security(call);
          if (!s) return unknownSecurity();
          watchlist->add(call.uid, s->id);
          return RestCore::ok();
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity"), {"types", "id"},
        [watchlist](const RestCall& call) {
          const auto s = security(call);
          if (!s) return unknownSecurity();
          watchlist->remove(call.uid, s->id);
          return RestCore::ok();
        });
}

void installMarket(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  installQuotes(core);
  installWatchlist(core);
}

}  // namespace

QD_BROKER_MODULE(market, installMarket)
