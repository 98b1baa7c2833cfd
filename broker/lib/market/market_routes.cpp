// Market-data paths of the REST service: quote subscription, main indices,
// snapshots, candles, time-sharing, trading sessions, the market table, the
// watchlist and the security search. (The universe has its own module.)

#include "market/candle_history.h"
#include "market/market_calendar.h"
#include "market/market_demo_data.h"
#include "market/market_figures.h"
#include "market/market_watchlist.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_params.h"
#include "universe/security_master.h"

#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {

using RestParams::serveReply;

// The quote service answers with an integer code, unlike the other paths.
HttpResponse quoteReply(QJsonObject body) {
  // The body is taken by value, so these inserts change a copy of the caller's object; a code or
  // msg already in it would be replaced.
  body.insert(QStringLiteral("code"), 0);
  body.insert(QStringLiteral("msg"), QStringLiteral("success"));
  return HttpResponse::json(QJsonDocument(body));
}

HttpResponse unknownSecurity() { return RestParams::failure(QStringLiteral("证券不存在")); }

// The security a watchlist or session request names by its id text.
const UniverseRecord* securityById(const RestCall& call) {
  // The lookup can give null for an id it does not find, so every route that calls this tests the
  // pointer and answers with unknownSecurity before reading the record.
  return SecurityMaster::instance().byIdText(RestParams::text(call, QStringLiteral("id")));
}

const UniverseRecord* securityByCode(const RestCall& call) {
  // The whole text is taken as one code once the blanks around it are cut; unlike GetTick, the
  // candle and time-sharing paths do not split it at commas.
  return SecurityMaster::instance().byInnerCode(RestParams::text(call, QStringLiteral("contractNo")).trimmed());
}

// The handlers keep references to clock and history rather than copies, so both must live as long
// as these routes can be called.
void installQuotes(RestCore& core, const BrokerClock& clock, const CandleHistory& history) {
  serveReply(core, QStringLiteral("FinanceAppAPI/user/queryUserSub"), {}, [](const RestCall&) {
    return RestCore::ok(QJsonObject{{"userType", 1}, {"open", 2}});
  });
  serveReply(core, QStringLiteral("apix/v1/hqdata/GetMainIndexMsg"), {"isDelay", "marketType"},
             [&clock](const RestCall&) {
               return quoteReply(QJsonObject{{"data", MarketDemoData::mainIndex(clock.nowMs())}});
             });
  // Any code of the universe, whatever business type is sent: the client
  // asks for a whole watchlist with one.
  serveReply(
      core, QStringLiteral("apix/v1/hqdata/GetTick"), {"businType", "contractNo", "tickType", "isDelay"},
      [&clock](const RestCall& call) {
        // The clock is read once, so all ticks of one reply describe the same moment even when the
        // list of codes is long.
        const qint64 now = clock.nowMs();
        QJsonArray ticks;
        // Empty parts are skipped and codes that are not found are left out without an error, so
        // "00700_XHKG,,nosuch" yields at most one tick. A code sent twice yields two ticks.
        for (const QString& code : RestParams::text(call, QStringLiteral("contractNo")).split(u',', Qt::SkipEmptyParts))
          if (const UniverseRecord* s = SecurityMaster::instance().byInnerCode(code.trimmed()))
            ticks.append(MarketFigures::tick(*s, now));
        // The count is that of the ticks made, not of the codes asked for, so a client can tell
        // from it that some were not found.
        return quoteReply(QJsonObject{{"count", ticks.size()}, {"data", ticks}});
      });
  serveReply(core, QStringLiteral("apix/v1/hqdata/GetCurrentKline"),
             {"businType", "contractNo", "klineType", "limit", "isDelay"}, [&clock, &history](const RestCall& call) {
               const UniverseRecord* s = securityByCode(call);
               if (!s) return unknownSecurity();
               // A missing klineType becomes 0, which is not one of the listed periods, so it goes
               // to the type check below instead of picking a default period.
               const int type = int(RestParams::integer(call, QStringLiteral("klineType")).value_or(0));
               if (!MarketFigures::isKlineType(type)) return RestParams::failure(QStringLiteral("K线类型错误"));
               // The clamp works on the 64-bit value before it is narrowed to int, so a huge limit
               // becomes 20000 instead of wrapping round; a negative or missing one becomes 0. The
               // candle history then turns this figure into the number of candles really made.
               const int limit = history.answerFor(int(std::clamp<qint64>(
                   RestParams::integer(call, QStringLiteral("limit")).value_or(0), 0, MarketFigures::kMaxKlines)));
               return RestCore::ok(MarketFigures::kLines(*s, type, limit, clock.nowMs()));
             });
  serveReply(core, QStringLiteral("apix/v1/hqdata/GetCurrentFenShi"), {"businType", "contractNo", "isDelay"},
             [&clock](const RestCall& call) {
               const UniverseRecord* s = securityByCode(call);
               return s ? RestCore::ok(MarketFigures::minutes(*s, clock.nowMs())) : unknownSecurity();
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"), {"type", "id"},
             [](const RestCall& call) {
               const UniverseRecord* s = securityById(call);
               // The text depends on the market type alone, so two securities of the same type get
               // the same sessions.
               return s ? RestCore::ok(MarketCalendar::sessionText(s->type)) : unknownSecurity();
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryMarkets"), {},
             [](const RestCall&) { return RestCore::ok(MarketDemoData::markets()); });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryCommodityByName"), {"name", "type", "trs"},
             [](const RestCall& call) {
               // Only the name takes part in the search; the type and trs parameters are accepted
               // but not read here.
               return RestCore::ok(MarketDemoData::search(RestParams::text(call, QStringLiteral("name"))));
             });
}

void installWatchlist(RestCore& core, const BrokerClock& clock) {
  // Each of the four handlers below holds a share of this one store, so it lives as long as any of
  // them and an addition shows up in the next query. It is made anew at each installation, so
  // brokers do not share watchlists.
  auto watchlist = std::make_shared<MarketWatchlist>();
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), {},
             [watchlist, &clock](const RestCall& call) {
               const qint64 now = clock.nowMs();
               QJsonArray entries;
               // The list is a copy, so the store is not locked while the entries are built. An id
               // that is not found in the universe is left out of the reply but stays in the
               // user's list.
               for (qint64 id : watchlist->list(call.uid))
                 if (const UniverseRecord* s = SecurityMaster::instance().byId(id))
                   entries.append(MarketDemoData::watchlistEntry(*s, now));
               // The group object is sent even when there are no entries, so an empty watchlist is
               // one group with an empty list, not an empty array.
               return RestCore::ok(QJsonArray{QJsonObject{{"type", 3}, {"list", entries}}});
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity"), {"types", "id"},
             [watchlist](const RestCall& call) {
               const UniverseRecord* s = securityById(call);
               return s ? RestCore::ok(watchlist->contains(call.uid, s->id)) : unknownSecurity();
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity"), {"types", "id"},
             [watchlist](const RestCall& call) {
               const UniverseRecord* s = securityById(call);
               if (!s) return unknownSecurity();
               // Adding a security that is already listed changes nothing and still answers with
               // success.
               watchlist->add(call.uid, s->id);
               return RestCore::ok();
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity"), {"types", "id"},
             [watchlist](const RestCall& call) {
               const UniverseRecord* s = securityById(call);
               if (!s) return unknownSecurity();
               // Removing a security that is not listed also succeeds; only an unknown id is
               // refused.
               watchlist->remove(call.uid, s->id);
               return RestCore::ok();
             });
}

void installMarket(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const BrokerClock& clock = BrokerClock::of(broker);
  installQuotes(core, clock, CandleHistory::of(broker));
  installWatchlist(core, clock);
}

}  // namespace

QD_BROKER_MODULE(market, installMarket)
