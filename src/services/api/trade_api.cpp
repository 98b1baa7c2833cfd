/*
 * Maps trading and option calls onto HTTP requests: a method picks a path, an overlay flag and a
 * body, then an ApiForms handler that decides how the reply reaches the caller. The replyRecord
 * handlers deliver a typed record and the envelope handlers a bare status. The IfOk forms take no
 * error callback, and envelopeOrUnanswered adds a third outcome for requests that must not be
 * repeated. Bodies come from a request's toJson or from a map the caller filled, which is sent as
 * it stands. No state is kept between calls, and the two uploads go to HttpManager directly
 * instead of through post.
 */
#include "services/api/trade_api.h"

#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

// The push value sits between the two callbacks in the argument list. A value of 5 gives a body
// with "ispush" 5 and "todayyk" 1.
void TradeApi::getTradePositionList(QObject* context, Ok<RespStockPositionList> success, qint64 pushValue, Error error,
                                    bool loading) {
  // "todayyk" 1 asks for today's figures whatever the push value.
  const OrderedJsonMap params{{"ispush", pushValue}, {"todayyk", 1}};
  post(context, "FinanceAppAPI/stock/queryStockHolding", loading, params,
       ApiForms::replyRecord<RespStockPositionList>(std::move(success), std::move(error)));
}

// A caller that clears a busy state inside the callback would leave it set after a failure,
// because no other signal comes from here.
void TradeApi::getUnitAsset(QObject* context, Ok<RespUnitAsset> callback, bool loading) {
  post(context, "FinanceAppAPI/cash/queryUnitAssetsList", loading, {},
       ApiForms::replyRecordIfOk<RespUnitAsset>(std::move(callback)));
}

// Posts without the overlay, so a lookup made while the user is filling in an order does not cover
// the screen.
void TradeApi::getMinChange(QObject* context, const ReqMinChange& request, Ok<RespMinChange> success, Error error) {
  post(context, "FinanceAppAPI/trade/queryMinChange", kNoOverlay, request.toJson(),
       ApiForms::replyRecord<RespMinChange>(std::move(success), std::move(error)));
}

// Same path and body as getMinChange, but both outcomes end in one callback. This suits a caller
// that must carry on either way: it tests the optional before reading it, as a failure leaves it
// empty.
void TradeApi::getMinChange2(QObject* context, const ReqMinChange& request,
                             std::function<void(std::optional<RespMinChange>)> done) {
  post(context, "FinanceAppAPI/trade/queryMinChange", kNoOverlay, request.toJson(),
       ApiForms::replyRecordOrNothing<RespMinChange>(std::move(done)));
}

// The overlay flag comes from the caller, so the same query can serve a visible load or a quiet
// refresh.
void TradeApi::getTradeOrderList(QObject* context, const ReqStockOrderList& request, Ok<RespStockOrderList> success,
                                 Error error, bool loading) {
  post(context, "FinanceAppAPI/stock/queryStockOrder", loading, request.toJson(),
       ApiForms::replyRecord<RespStockOrderList>(std::move(success), std::move(error)));
}

// The deal list is read with replyRecordFromText, unlike the order list above, which uses
// replyRecord. The handler belongs with the record type, so keep the pair together when copying
// this method.
void TradeApi::getOrderDealList(QObject* context, const ReqStockOrderDealList& request,
                                Ok<RespStockOrderDealList> success, Error error, bool loading) {
  post(context, "FinanceAppAPI/stock/queryStockDeal", loading, request.toJson(),
       ApiForms::replyRecordFromText<RespStockOrderDealList>(std::move(success), std::move(error)));
}

// Reads its reply the same way as getOrderDealList, but has its own request and record types and a
// path under trade instead of stock.
void TradeApi::getHzOrderDealList(QObject* context, const ReqStockOrderHzList& request,
                                  Ok<RespStockOrderDealHZList> success, Error error, bool loading) {
  post(context, "FinanceAppAPI/trade/getTradeTotal", loading, request.toJson(),
       ApiForms::replyRecordFromText<RespStockOrderDealHZList>(std::move(success), std::move(error)));
}

// Takes no filter: the body is empty and the record holds whatever the server returns.
void TradeApi::getTradePoolList(QObject* context, Ok<RespTradePoolList> success, Error error) {
  post(context, "FinanceAppAPI/trade/queryRqList", kOverlay, {},
       ApiForms::replyRecord<RespTradePoolList>(std::move(success), std::move(error)));
}

void TradeApi::getAlgorithmList(QObject* context, const OrderedJsonMap& params, Ok<TradeAlgorithmList> success,
                                Error error) {
  post(context, "FinanceAppAPI/algo/algoQuery", kOverlay, params,
       ApiForms::replyRecord<TradeAlgorithmList>(std::move(success), std::move(error)));
}

// Success delivers the envelope alone, so the new state of the order has to be read with another
// query.
void TradeApi::tradeAlgoStopOperate(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                    Error error) {
  post(context, "FinanceAppAPI/algo/algoStop", kOverlay, params,
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Placing an order twice would be costly, so the handler separates a refusal from a request whose
// fate is unknown. In the unknown case, check the order list before sending again.
void TradeApi::algoOrderTrade(QObject* context, const ReqAlgoOrder& request, Ok<BaseResponse> success, Error error,
                              Unanswered unanswered) {
  post(context, "FinanceAppAPI/algo/algoTrade", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

// Runs quietly and reports no failure, so a caller needs values to work with until the callback
// comes.
void TradeApi::queryAlgoTimeConfigure(QObject* context, Ok<RespAlgoTimeConfigure> callback) {
  post(context, "FinanceAppAPI/user/queryAlgorithmConfig", kNoOverlay, {},
       ApiForms::replyRecordIfOk<RespAlgoTimeConfigure>(std::move(callback)));
}

// Shows no overlay, so a control that triggers it has to guard itself against repeated clicks.
void TradeApi::algoSwitch(QObject* context, const ReqAlgoSwitch& request, Ok<BaseResponse> success, Error error) {
  post(context, "FinanceAppAPI/user/openAlgorithmState", kNoOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

// The body must already hold "otype", because nothing is added here: 0 asks for options, 1 for
// receipts.
void TradeApi::getOptionPositionList(QObject* context, const OrderedJsonMap& params,
                                     Ok<RespOptionsPositionList> success, Error error) {
  post(context, "FinanceAppAPI/trade/getUsersOption", kOverlay, params,
       ApiForms::replyRecord<RespOptionsPositionList>(std::move(success), std::move(error)));
}

// Differs from getOptionPositionList only in its path; the record type is the same, so one view
// can show either list.
void TradeApi::getOptionTerminateList(QObject* context, const OrderedJsonMap& params,
                                      Ok<RespOptionsPositionList> success, Error error) {
  post(context, "FinanceAppAPI/trade/getEndUsersOption", kOverlay, params,
       ApiForms::replyRecord<RespOptionsPositionList>(std::move(success), std::move(error)));
}

// Uses dataRecordIfOk, where the other single-callback reads use replyRecordIfOk: the record is
// built from the reply's data, not from the whole reply.
void TradeApi::getOptionsDetail(QObject* context, const OrderedJsonMap& params, Ok<OptionsPositionInfo> callback) {
  post(context, "FinanceAppAPI/trade/getUsersOptionInfo", kOverlay, params,
       ApiForms::dataRecordIfOk<OptionsPositionInfo>(std::move(callback)));
}

void TradeApi::searchInquiryList(QObject* context, const ReqSearchInquiryList& request, Ok<RespInquiryList> success,
                                 Error error, bool withLoading) {
  post(context, "FinanceAppAPI/option/optionQueryQueryPrice", withLoading, request.toJson(),
       ApiForms::replyRecord<RespInquiryList>(std::move(success), std::move(error)));
}

// Returns the same record type as searchInquiryList, so expanded rows can be handled by the code
// that reads the list.
void TradeApi::inquiryListExpandItem(QObject* context, const OrderedJsonMap& params, Ok<RespInquiryList> success,
                                     Error error) {
  post(context, "FinanceAppAPI/option/optionQueryQueryPriceItem", kOverlay, params,
       ApiForms::replyRecord<RespInquiryList>(std::move(success), std::move(error)));
}

// Passes on the Unanswered callback, which has no default in the declaration, so a caller has to
// decide how to treat an inquiry that may have gone through.
void TradeApi::submitInquiry(QObject* context, const ReqSubmitInquiry& request, Ok<BaseResponse> success, Error error,
                             Unanswered unanswered) {
  post(context, "FinanceAppAPI/option/optionQueryPrice", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

// Success means the envelope was accepted; no rows come back, so the inquiry list must be fetched
// to show them.
void TradeApi::uploadExcel(QObject* context, const QString& filePath, const QString& fileName, Ok<BaseResponse> success,
                           Error error) {
  // This path keeps its leading slash; the client joins it without doubling.
  HttpManager::getInstance()->uploadImage(context, QStringLiteral("/FinanceAppAPI/option/queryPiceImport"), filePath,
                                          fileName, ApiForms::envelope(std::move(success), std::move(error)));
}

// Both the filter map and the overlay choice are the caller's, and an empty map is sent as an
// empty body.
void TradeApi::getUnderlyingOrderList(QObject* context, const OrderedJsonMap& params,
                                      Ok<RespUnderlyingOrderList> success, Error error, bool loading) {
  post(context, "FinanceAppAPI/option/optionQueryOrder", loading, params,
       ApiForms::replyRecord<RespUnderlyingOrderList>(std::move(success), std::move(error)));
}

// Without an error callback, a detail view must be able to stay empty when the request fails.
void TradeApi::getUnderlyingOrderDetail(QObject* context, const OrderedJsonMap& params,
                                        Ok<RespUnderlyingOrderDetail> callback) {
  post(context, "FinanceAppAPI/option/optionQueryOrderInfo", kOverlay, params,
       ApiForms::replyRecordIfOk<RespUnderlyingOrderDetail>(std::move(callback)));
}

// Has the same three outcomes as submitInquiry, since repeating the request could create a second
// order.
void TradeApi::buildUnderlyingOrder(QObject* context, const ReqBuildUnderlyingOrder& request, Ok<BaseResponse> success,
                                    Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/option/optionCreateOrder", kOverlay, request.toJson(),
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

// The only call with an Unanswered callback that posts without the overlay, so a caller that wants
// to block input meanwhile must do it itself.
void TradeApi::changeUnderlyingOrder(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                     Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/option/optionUpdateOrder", kNoOverlay, params,
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

// Takes no Unanswered callback, unlike building or changing an order: the caller supplies just
// success and error.
void TradeApi::optionRevokeOrder(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                 Error error) {
  post(context, "FinanceAppAPI/option/optionRevokeOrder", kOverlay, params,
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Delivers the server's answer as a RespOptionFile and stops there. Recording the file through
// submitOptionFile is a separate request that the caller has to make.
void TradeApi::uploadOptionFile(QObject* context, const QString& filePath, const QString& fileName,
                                Ok<RespOptionFile> success, Error error) {
  HttpManager::getInstance()->uploadImage(context, QStringLiteral("FinanceAppAPI/upload/uploadFile"), filePath,
                                          fileName,
                                          ApiForms::replyRecord<RespOptionFile>(std::move(success), std::move(error)));
}

// Sends JSON only; the file itself travels through uploadOptionFile. A failure does not run the
// callback, so a form should not wait on it to become usable again.
void TradeApi::submitOptionFile(QObject* context, const ReqUploadOptionFile& request, Ok<BaseResponse> callback) {
  post(context, "FinanceAppAPI/option/addOptionFile", kOverlay, request.toJson(),
       ApiForms::envelopeIfOk(std::move(callback)));
}
