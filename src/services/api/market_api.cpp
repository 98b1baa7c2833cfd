#include "services/api/market_api.h"

#include "services/api/api_context.h"
#include "services/api/api_post.h"
#include "services/api/common_api.h"
#include "services/bean/market/req_stock_market_index.h"
#include "services/bean/market/req_stock_search.h"
#include "services/bean/market/req_stock_tick.h"
#include "utils/common/background_job.h"
#include "utils/common/file_util.h"
#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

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

std::optional<QByteArray> shippedUniverse() {
  std::function<std::optional<QString>()> source;
  {
    QMutexLocker lock(&shippedMutex);
    source = shippedSource;
  }
  if (!source) return FileUtil::loadAssetBytes(QStringLiteral("assets/cache"));
  const std::optional<QString> text = source();
  return text ? std::optional<QByteArray>(text->toUtf8()) : std::nullopt;
}

// A server reply read into records: the universe, or the envelope of a
// reply that makes none.
struct Decoded {
  BaseResponse envelope;
  std::optional<RespStockIndex> reply;
};

std::optional<RespStockIndex> universeOf(const QJsonValue& result) {
  std::optional<RespStockIndex> reply = RespStockIndex::fromJson(result.toObject());
  if (reply && !CommonApi::isBusinessOK(reply->code)) reply.reset();
  return reply;
}

Decoded decodeUniverse(const QJsonValue& result) {
  Decoded decoded;
  decoded.envelope = BaseResponse::fromJson(result.toObject());
  if (CommonApi::isBusinessOK(decoded.envelope)) decoded.reply = universeOf(result);
  return decoded;
}

// The envelope a failed step reports: the reply's, or "no record" for a
// successful reply that made none.
BaseResponse failureOf(const BaseResponse& envelope) {
  return CommonApi::isBusinessOK(envelope) ? BaseResponse::failure() : envelope;
}

// The server step of the universe. Runs with no owner so that the cache is
// replaced even when the caller has gone; only the deliveries check it.
void fetchUniverse(ApiContext context, MarketApi::Handover<RespStockIndex> callback,
                   MarketApi::ErrorCallback onFailure) {
  post(nullptr, kUniverse, kNoOverlay, {},
       [context, callback = std::move(callback), onFailure = std::move(onFailure)](const QJsonValue& result) {
         // The records are read on a worker from the reply's JSON,
         // which nobody changes; the finished records come back here.
         BackgroundJob::run(
             nullptr, [result] { return decodeUniverse(result); },
             [context, callback, onFailure, result](Decoded&& decoded) {
               if (!decoded.reply) {
                 if (onFailure && context.alive()) onFailure(failureOf(decoded.envelope));
                 return;
               }
               // The cache text takes longer to make than the
               // universe: the file worker makes it from the same JSON,
               // one record at a time (a second set of 31,000 records
               // would be tens of MB more at the start-up's peak).
               FileUtil::writeProducedToFileAsync([result] { return respStockIndexJsonToJsonUtf8(result.toObject()); });
               if (callback && context.alive()) callback(std::move(*decoded.reply));
             });
       });
}

}  // namespace

void MarketApi::queryMarketSub(QObject* context, Callback<RespSubStockMarket> success, ErrorCallback error) {
  post(context, kQueryUserSub, kNoOverlay, {},
       ApiForms::replyRecord<RespSubStockMarket>(std::move(success), std::move(error)));
}

void MarketApi::getStockMainIndex(QObject* context, Callback<RespStockMarketIndex> callback) {
  post(context, kMainIndex, kNoOverlay, ReqStockMarketIndex{}.toJson(),
       ApiForms::replyRecordIfOk<RespStockMarketIndex>(std::move(callback)));
}

void MarketApi::getStockTick(QObject* context, const QString& codes, int businType, Callback<RespStockTick> success,
                             ErrorCallback error, bool withLoading) {
  ReqStockTick request;
  request.businType = businType;
  request.contractNo = codes;
  post(context, kTick, withLoading, request.toJson(),
       ApiForms::replyRecord<RespStockTick>(std::move(success), std::move(error)));
}

void MarketApi::getOptionalStockList(QObject* context, Callback<RespOptionalList> callback) {
  post(context, kOptionalList, kNoOverlay, {}, ApiForms::replyRecordIfOk<RespOptionalList>(std::move(callback)));
}

void MarketApi::queryMarkets(QObject* context, Callback<RespStockMarket> callback, ErrorCallback onFailure) {
  post(context, kMarkets, kNoOverlay, {},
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
  const ApiContext owner(context);
  // The stored copy is read and decoded on a worker; the answer comes back on
  // the application's loop, whatever happened to the caller meanwhile.
  BackgroundJob::run(
      nullptr, [cachePath = FileUtil::cacheFilePath()] { return readStoredUniverse(cachePath); },
      [owner, callback = std::move(callback),
       onFailure = std::move(onFailure)](std::optional<RespStockIndex>&& stored) {
        if (stored && callback && owner.alive()) callback(std::move(*stored));
        fetchUniverse(owner, callback, onFailure);
      });
}

std::optional<RespStockIndex> MarketApi::readStoredUniverse(const QString& cachePath) {
  std::optional<RespStockIndex> stored;
  // Decoded from the file's UTF-8 bytes: a UTF-16 copy of the text would be
  // twice its megabytes, for nothing.
  if (const std::optional<QByteArray> cached = FileUtil::cacheBytes(cachePath))
    stored = respStockIndexFromJson(*cached);
  if (!stored) {
    // An unreadable or undecodable cache counts as no cache.
    if (const auto shipped = shippedUniverse()) stored = respStockIndexFromJson(*shipped);
  }
  return stored;
}

void MarketApi::setShippedUniverseSource(std::function<std::optional<QString>()> source) {
  QMutexLocker lock(&shippedMutex);
  shippedSource = std::move(source);
}

void MarketApi::getKLineData(QObject* context, const ReqStockKLine& request, Callback<RespStockKLine> success,
                             ErrorCallback error) {
  post(context, kKLine, kOverlay, request.toJson(),
       ApiForms::replyRecord<RespStockKLine>(std::move(success), std::move(error)));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& request, Callback<RespStockMinute> success,
                              ErrorCallback error) {
  post(context, kMinute, kOverlay, request.toJson(),
       ApiForms::replyRecord<RespStockMinute>(std::move(success), std::move(error)));
}

void MarketApi::getTradeTime(QObject* context, const ReqTradeTime& request, Callback<BaseResponse> callback) {
  post(context, kTradeTime, kNoOverlay, request.toJson(), ApiForms::envelopeIfOk(std::move(callback)));
}

void MarketApi::isStockOptional(QObject* context, const ReqIsOptional& request, Callback<BaseResponse> callback) {
  post(context, kIsOptional, kNoOverlay, request.toJson(), ApiForms::envelopeIfOk(std::move(callback)));
}

void MarketApi::addStockOptional(QObject* context, const ReqAddOptional& request, Callback<BaseResponse> callback) {
  post(context, kAddOptional, kOverlay, request.toJson(), ApiForms::envelopeIfOk(std::move(callback)));
}

void MarketApi::deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    Callback<BaseResponse> callback) {
  post(context, kDeleteOptional, kOverlay, request.toJson(), ApiForms::envelopeIfOk(std::move(callback)));
}

void MarketApi::stockSearch2(QObject* context, const QString& text,
                             std::function<void(std::optional<RespStockSearch>)> done) {
  ReqStockSearch request;
  request.name = text;
  post(context, kSearch, kNoOverlay, request.toJson(),
       ApiForms::replyRecordOrNothing<RespStockSearch>(std::move(done)));
}
