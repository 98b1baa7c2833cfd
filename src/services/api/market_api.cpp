#include "services/api/market_api.h"

#include "services/api/common_api.h"
#include "services/bean/market/req_stock_market_index.h"
#include "services/bean/market/req_stock_search.h"
#include "services/bean/market/req_stock_tick.h"
#include "utils/common/file_util.h"
#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>

namespace {

const QString kQueryUserSub = QStringLiteral("FinanceAppAPI/user/queryUserSub");
const QString kMainIndex = QStringLiteral("apix/v1/hqdata/GetMainIndexMsg");
const QString kTick = QStringLiteral("apix/v1/hqdata/GetTick");
const QString kOptionalList = QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity");
const QString kMarkets = QStringLiteral("FinanceAppAPI/trade/queryMarkets");
const QString kUniverse = QStringLiteral("FinanceAppAPI/stock/index");
const QString kKLine = QStringLiteral("apix/v1/hqdata/GetCurrentKline");
const QString kMinute = QStringLiteral("apix/v1/hqdata/GetCurrentFenShi");
const QString kTradeTime = QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime");
const QString kIsOptional = QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity");
const QString kAddOptional = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");
const QString kDeleteOptional = QStringLiteral("FinanceAppAPI/trade/deleteOptionalCommodity");
const QString kSearch = QStringLiteral("FinanceAppAPI/trade/queryCommodityByName");

QMutex shippedMutex;
std::function<std::optional<QString>()> shippedSource;

std::optional<QString> shippedUniverse() {
  std::function<std::optional<QString>()> source;
  {
    QMutexLocker lock(&shippedMutex);
    source = shippedSource;
  }
  return source ? source() : FileUtil::loadAsset(QStringLiteral("assets/cache"));
}

HttpManager* http() { return HttpManager::getInstance(); }

// True when the caller's context is still there (a null context has no owner).
bool alive(const QPointer<QObject>& context, bool hadContext) { return !hadContext || !context.isNull(); }

// The envelope a failed step reports: the reply's, or "no record" for a
// successful reply that made none.
BaseResponse failureOf(const BaseResponse& envelope) {
  return CommonApi::isBusinessOK(envelope) ? BaseResponse::failure() : envelope;
}

// The server step of the universe. Runs with no owner so that the cache is
// replaced even when the caller has gone; only the deliveries check it.
void fetchUniverse(QPointer<QObject> context, bool hadContext, MarketApi::Handover<RespStockIndex> callback,
                   MarketApi::ErrorCallback onFailure) {
  http()->post(nullptr, kUniverse, false,
               [context, hadContext, callback = std::move(callback),
                onFailure = std::move(onFailure)](const QJsonValue& result) {
                 const BaseResponse envelope = BaseResponse::fromJson(result.toObject());
                 std::optional<RespStockIndex> reply;
                 if (CommonApi::isBusinessOK(envelope)) reply = RespStockIndex::fromJson(result.toObject());
                 if (!reply || !CommonApi::isBusinessOK(reply->code)) {
                   if (onFailure && alive(context, hadContext)) onFailure(failureOf(envelope));
                   return;
                 }
                 // The cache text takes longer to make than the universe: the
                 // file worker makes it from the reply's JSON, which nobody
                 // changes (the records here go to the caller).
                 FileUtil::writeProducedToFileAsync([result] {
                   const std::optional<RespStockIndex> copy = RespStockIndex::fromJson(result.toObject());
                   return copy ? respStockIndexToJson(*copy).toUtf8() : QByteArray();
                 });
                 if (callback && alive(context, hadContext)) callback(std::move(*reply));
               });
}

}  // namespace

void MarketApi::queryMarketSub(QObject* context, Callback<RespSubStockMarket> success, ErrorCallback error) {
  http()->post(context, kQueryUserSub, false, ApiForms::a<RespSubStockMarket>(std::move(success), std::move(error)));
}

void MarketApi::getStockMainIndex(QObject* context, Callback<RespStockMarketIndex> callback) {
  http()->post(context, kMainIndex, false, ReqStockMarketIndex{}.toJson(),
               ApiForms::g<RespStockMarketIndex>(std::move(callback)));
}

void MarketApi::getStockTick(QObject* context, const QString& codes, int businType, Callback<RespStockTick> success,
                             ErrorCallback error, bool withLoading) {
  ReqStockTick request;
  request.businType = businType;
  request.contractNo = codes;
  http()->post(context, kTick, withLoading, request.toJson(),
               ApiForms::a<RespStockTick>(std::move(success), std::move(error)));
}

void MarketApi::getOptionalStockList(QObject* context, Callback<RespOptionalList> callback) {
  http()->post(context, kOptionalList, false, ApiForms::g<RespOptionalList>(std::move(callback)));
}

void MarketApi::queryMarkets(QObject* context, Callback<RespStockMarket> callback, ErrorCallback onFailure) {
  http()->post(context, kMarkets, false,
               [callback = std::move(callback), onFailure = std::move(onFailure)](const QJsonValue& result) {
                 const BaseResponse envelope = BaseResponse::fromJson(result.toObject());
                 std::optional<RespStockMarket> reply;
                 if (CommonApi::isBusinessOK(envelope)) reply = RespStockMarket::fromJson(result.toObject());
                 if (!reply) {
                   if (onFailure) onFailure(failureOf(envelope));
                   return;
                 }
                 if (callback) callback(*reply);
               });
}

void MarketApi::getStockIndex(QObject* context, Handover<RespStockIndex> callback, ErrorCallback onFailure) {
  const QPointer<QObject> owner(context);
  const bool hadContext = context != nullptr;
  // The cache is read on the file worker; the answer comes back on the
  // application's loop, whatever happened to the caller meanwhile.
  FileUtil::getResultFromCacheAsync(
      QCoreApplication::instance(),
      [owner, hadContext, callback = std::move(callback),
       onFailure = std::move(onFailure)](std::optional<QString> cached) {
        std::optional<RespStockIndex> first;
        if (cached) first = respStockIndexFromJson(*cached);
        if (!first) {
          // An unreadable or undecodable cache counts as no cache.
          if (const auto shipped = shippedUniverse()) first = respStockIndexFromJson(*shipped);
        }
        if (first && callback && alive(owner, hadContext)) callback(std::move(*first));
        fetchUniverse(owner, hadContext, callback, onFailure);
      });
}

void MarketApi::setShippedUniverseSource(std::function<std::optional<QString>()> source) {
  QMutexLocker lock(&shippedMutex);
  shippedSource = std::move(source);
}

void MarketApi::getKLineData(QObject* context, const ReqStockKLine& request, Callback<RespStockKLine> success,
                             ErrorCallback error) {
  http()->post(context, kKLine, true, request.toJson(),
               ApiForms::a<RespStockKLine>(std::move(success), std::move(error)));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& request, Callback<RespStockMinute> success,
                              ErrorCallback error) {
  http()->post(context, kMinute, true, request.toJson(),
               ApiForms::a<RespStockMinute>(std::move(success), std::move(error)));
}

void MarketApi::getTradeTime(QObject* context, const ReqTradeTime& request, Callback<BaseResponse> callback) {
  http()->post(context, kTradeTime, false, request.toJson(), ApiForms::gEnvelope(std::move(callback)));
}

void MarketApi::isStockOptional(QObject* context, const ReqIsOptional& request, Callback<BaseResponse> callback) {
  http()->post(context, kIsOptional, false, request.toJson(), ApiForms::gEnvelope(std::move(callback)));
}

void MarketApi::addStockOptional(QObject* context, const ReqAddOptional& request, Callback<BaseResponse> callback) {
  http()->post(context, kAddOptional, true, request.toJson(), ApiForms::gEnvelope(std::move(callback)));
}

void MarketApi::deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    Callback<BaseResponse> callback) {
  http()->post(context, kDeleteOptional, true, request.toJson(), ApiForms::gEnvelope(std::move(callback)));
}

void MarketApi::stockSearch2(QObject* context, const QString& text,
                             std::function<void(std::optional<RespStockSearch>)> done) {
  ReqStockSearch request;
  request.name = text;
  http()->post(context, kSearch, false, request.toJson(), ApiForms::i<RespStockSearch>(std::move(done)));
}
