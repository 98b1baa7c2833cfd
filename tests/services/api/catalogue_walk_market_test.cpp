/*
 * Runs the market data and watchlist calls through the shared CatalogueWalk test, one case per
 * table row. Each row's lambda or function starts the call with callbacks that report into the
 * probe, and the row states which kind of failure signal to expect: an error callback, none, or an
 * empty optional. Securities are mostly named by inner code; where a call wants an id, it is
 * looked up in SecurityMaster when the test runs. The universe call is the special case, as it
 * changes the documents folder and the shipped text before it starts.
 */
#include "catalogue_walk_helpers.h"

#include "services/api/market_api.h"
#include "universe/security_master.h"
#include "utils/common/file_util.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using namespace CatalogueCalls;

// A watchlist request for a universe security.
ReqOptional watchlistRequest(const char* innerCode) {
  // Only the id is set; types, which the watchlist rows also list, keeps its default.
  ReqOptional r;
  // The lookup result is dereferenced at once, so innerCode must be one the security master knows.
  // The number is turned into text because the request holds its id as a string.
  r.id = QString::number(SecurityMaster::instance().byInnerCode(innerCode)->id);
  return r;
}

// Smallest useful server answer: one market with one stock and the other lists present but empty.
// It must stay above kMarketRows, which copies it while the table is being built.
const QJsonArray kSmallUniverse{
    QJsonObject{{"id", 1},
                {"name", "港股"},
                {"marketCode", "HK"},
                {"stockList", QJsonArray{QJsonObject{{"id", 7}, {"name", "n"}, {"code", "c"}}}},
                {"hotPlateList", QJsonArray{}},
                {"stockIndexList", QJsonArray{}},
                {"plateList", QJsonArray{}}}};

// Each universe call starts with no cache file and a shipped universe, so
// that it delivers once from the shipped text before the server answers.
void universeCall(QObject* ctx, P& p) {
  // Static, so the folders outlive this function. A local QTemporaryDir would delete them on
  // return, while the call may still be waiting for its answer.
  static QTemporaryDir root;
  static int run = 0;
  // The counter rises before use, so the first call gets folder 1 and the next gets folder 2, and
  // no run can find a cache left by an earlier one.
  const QString folder = root.filePath(QString::number(++run));
  QDir().mkpath(folder);
  // Folder and shipped text must both be in place before getStockIndex starts. Both settings
  // remain in force after this function returns.
  FileUtil::setDocumentsFolder(folder);
  MarketApi::setShippedUniverseSource(
      [] { return std::optional<QString>(QStringLiteral(R"({"msg":"","code":"0","data":[]})")); });
  // onOk reports every delivery, so the shipped text and the server's answer make two successes,
  // in line with the 2 at the end of this row.
  MarketApi::getStockIndex(ctx, onOk<RespStockIndex>(p));
}

// clang-format off
const CatalogueRow kMarketRows[] = {
    {"MarketApi.queryMarketSub", "POST", "FinanceAppAPI/user/queryUserSub", {}, false, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) { MarketApi::queryMarketSub(ctx, onOk<RespSubStockMarket>(p), onError(p)); }},
    {"MarketApi.getStockMainIndex", "POST", "apix/v1/hqdata/GetMainIndexMsg", {"isDelay", "marketType"}, false,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { MarketApi::getStockMainIndex(ctx, onOk<RespStockMarketIndex>(p)); }},
    {"MarketApi.getStockTick", "POST", "apix/v1/hqdata/GetTick", {"businType", "contractNo", "tickType", "isDelay"},
     false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Two contracts share one string, and a comma follows each code, the last included.
       MarketApi::getStockTick(ctx, "00700_XHKG,00005_XHKG,", 5, onOk<RespStockTick>(p), onError(p));
     }},
    {"MarketApi.getOptionalStockList", "POST", "FinanceAppAPI/trade/queryUserOptionalCommodity", {}, false,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { MarketApi::getOptionalStockList(ctx, onOk<RespOptionalList>(p)); }},
    {"MarketApi.queryMarkets", "POST", "FinanceAppAPI/trade/queryMarkets", {}, false, OnFailure::Nothing,
     kBrokerData, [](QObject* ctx, P& p) { MarketApi::queryMarkets(ctx, onOk<RespStockMarket>(p)); }},
    {"MarketApi.getStockIndex", "POST", "FinanceAppAPI/stock/index", {}, false, OnFailure::Nothing, kSmallUniverse,
     universeCall, {}, 2},
    {"MarketApi.getKLineData", "POST", "apix/v1/hqdata/GetCurrentKline",
     {"businType", "contractNo", "klineType", "limit", "isDelay"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The values follow the row's keys: businType 2, the contract, klineType 24, limit 500. The
       // fifth key, isDelay, is not given here.
       MarketApi::getKLineData(ctx, ReqStockKLine{2, "600000_XSHG", 24, 500}, onOk<RespStockKLine>(p), onError(p));
     }},
    {"MarketApi.getMinuteData", "POST", "apix/v1/hqdata/GetCurrentFenShi", {"businType", "contractNo", "isDelay"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       MarketApi::getMinuteData(ctx, ReqStockMinute{2, "600000_XSHG"}, onOk<RespStockMinute>(p), onError(p));
     }},
    {"MarketApi.getTradeTime", "POST", "FinanceAppAPI/trade/queryCommodityOpenTime", {"type", "id"}, false,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { MarketApi::getTradeTime(ctx, ReqTradeTime{3, QString::number(SecurityMaster::instance().byInnerCode("600000_XSHG")->id)}, onOk<BaseResponse>(p)); }},
    {"MarketApi.isStockOptional", "POST", "FinanceAppAPI/trade/queryHaveAddOptionalCommodity", {"types", "id"},
     false, OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) {
       // Asks about the same security that the next row adds.
       MarketApi::isStockOptional(ctx, ReqIsOptional{watchlistRequest("00005_XHKG")}, onOk<BaseResponse>(p));
     }},
    {"MarketApi.addStockOptional", "POST", "FinanceAppAPI/trade/addOptionalCommodity", {"types", "id"}, true,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) {
       MarketApi::addStockOptional(ctx, ReqAddOptional{watchlistRequest("00005_XHKG")}, onOk<BaseResponse>(p));
     }},
    {"MarketApi.deleteStockOptional", "POST", "FinanceAppAPI/trade/deleteOptionalCommodity", {"types", "id"}, true,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) {
       // Removes a different security from the one added above, so this row does not undo that
       // one.
       MarketApi::deleteStockOptional(ctx, ReqDeleteOptional{watchlistRequest("00700_XHKG")}, onOk<BaseResponse>(p));
     }},
    {"MarketApi.stockSearch2", "POST", "FinanceAppAPI/trade/queryCommodityByName", {"name", "type", "trs"}, false,
     OnFailure::EmptyOptional, kBrokerData,
     [](QObject* ctx, P& p) {
       // The callback takes an optional, so a single function reports both outcomes and there is
       // no separate error callback.
       MarketApi::stockSearch2(ctx, "银行", [&p](std::optional<RespStockSearch> hits) {
         if (hits) {
           p.success();
         } else {
           // Sets the flag that goes with OnFailure::EmptyOptional in this row; success() must not
           // be called on this path.
           p.emptyOptional = true;
         }
       });
     }},
};
// clang-format on

}  // namespace

// Stands outside the unnamed namespace, whose names remain visible for the rest of the file, so
// kMarketRows can still be used.
INSTANTIATE_TEST_SUITE_P(Market, CatalogueWalk, ::testing::ValuesIn(kMarketRows), rowName);
