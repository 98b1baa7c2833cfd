/*
 * Runs the stock, algorithmic and option trading calls through the shared CatalogueWalk test, one
 * case per table row. Small builders and constant maps above the table prepare the larger
 * requests, and the row's lambda passes them to TradeApi with callbacks that report into the
 * probe. Several ids refer to records in the broker's seeded data, so those rows and the seed have
 * to change together. Most rows expect the error callback on failure; the rows marked
 * OnFailure::Nothing pass none, and getMinChange2 reports failure through an empty optional.
 */
#include "catalogue_walk_helpers.h"

#include "services/api/trade_api.h"
#include "universe/security_master.h"

namespace {

using namespace CatalogueCalls;

// Sets two of the six keys listed by the getTradeOrderList row. Dates, code filter and algoId keep
// the defaults of the request type.
ReqStockOrderList openOrders() {
  ReqStockOrderList r;
  r.cancel = 1;
  r.type = 1;
  return r;
}

// An order without a trigger: trigger and triggerPrice appear in the row's keys but are left at
// their defaults here.
ReqAlgoOrder twapOrder() {
  ReqAlgoOrder r;
  r.algoType = 1;
  r.name = QStringLiteral("10700");
  // Start and end carry the full date as well as the time, on the same day, unlike the option
  // orders, whose orderTime is a bare span of hours.
  r.startTime = QStringLiteral("2026-12-14 09:35");
  r.endTime = QStringLiteral("2026-12-14 15:55");
  r.priceType = 1;
  // Price and quantity are text, while the type fields around them are numbers.
  r.price = QStringLiteral("368.4");
  r.num = QStringLiteral("1000");
  r.tradeType = 1;
  return r;
}

// The eight values are matched by position to the row's keys: commodityId, principal, structs,
// timeLimit, optionStyle, optionCate, exerciseDate, remark. So 100 is the principal, 100% the
// structs and 1M the time limit. Nearly all are text, which means a swapped pair would not stop
// the build.
ReqSubmitInquiry inquiry() {
  // Looked up when the test runs, not while the table is built, so the security master is not
  // needed during static initialisation. The result is dereferenced directly: the code has to
  // exist there.
  const QString underlying = QString::number(SecurityMaster::instance().byInnerCode("00700_XHKG")->id);
  return ReqSubmitInquiry{underlying, "100", "100%", "1M", "2", "1", "5", ""};
}

// Sets 11 of the 13 keys in the buildUnderlyingOrder row; id and ykMoney are left at their
// defaults. All values are text, amounts and the rate with its percent sign included.
ReqBuildUnderlyingOrder openingOrder() {
  ReqBuildUnderlyingOrder r;
  r.principal = QStringLiteral("1000000");
  r.orderTime = QStringLiteral("09:45-15:55");
  r.orderType = QStringLiteral("1");
  r.priceType = QStringLiteral("1");
  r.frozenFee = QStringLiteral("5000.0");
  // Ties the order to one quote, so changing the seeded enquiries can make this id point nowhere.
  r.inquiryItemUid = QStringLiteral("31011");  // the first quote of the seeded enquiries
  r.commodityId = QStringLiteral("10700");
  r.orderPrice = QStringLiteral("365");
  r.optionRate = QStringLiteral("5.8%");
  // Repeats the value of principal; keep the two equal when changing the amount.
  r.principalEn = QStringLiteral("1000000");
  r.cny = QStringLiteral("HKD");
  return r;
}

// Empty strings keep the two text filters in the request, so all four keys of the row are present
// even though only status and otype carry a value.
const OrderedJsonMap kOptionPositions{{"codeOrName", ""}, {"contractno", ""}, {"status", 1}, {"otype", 0}};
// Differs from the positions map by status 5 instead of 1, otype 1 instead of 0, and a date range
// of 31 days counting both ends.
const OrderedJsonMap kOptionHistory{{"status", 5}, {"startDate", "2026-11-14"}, {"endDate", "2026-12-14"},
                                    {"name", ""},  {"codeOrName", ""},          {"otype", 1}};
// Asks for the first page of 30. Status is an empty string here, whereas the two maps above send
// it as a number. Keys follow the order of the row's list.
const OrderedJsonMap kOptionOrders{{"orderNo", ""},
                                   {"codeOrName", ""},
                                   {"startTime", "2026-11-14"},
                                   {"endTime", "2026-12-14"},
                                   {"status", ""},
                                   {"orderType", ""},
                                   {"pageNum", 1},
                                   {"pageSize", 30},
                                   {"otype", 0}};
// 5040 and 5031: changeable open orders of the seeded option orders.
const OrderedJsonMap kOrderChange{
    {"id", 5040}, {"principal", "1000000"}, {"priceType", "1"}, {"orderPrice", "366"}, {"orderTime", "09:45-15:55"}};

// clang-format off
const CatalogueRow kTradeRows[] = {
    {"TradeApi.getTradePositionList", "POST", "FinanceAppAPI/stock/queryStockHolding", {"ispush", "todayyk"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The success callback comes before the plain arguments, and the error callback sits
       // between the 0 and the flag, so the order cannot be copied from the neighbouring calls.
       TradeApi::getTradePositionList(ctx, onOk<RespStockPositionList>(p), 0, onError(p), true);
     }},
    {"TradeApi.getUnitAsset", "POST", "FinanceAppAPI/cash/queryUnitAssetsList", {}, false, OnFailure::Nothing,
     kBrokerData, [](QObject* ctx, P& p) { TradeApi::getUnitAsset(ctx, onOk<RespUnitAsset>(p), false); }},
    {"TradeApi.getMinChange", "POST", "FinanceAppAPI/trade/queryMinChange", {"id"}, false, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::getMinChange(ctx, ReqMinChange{SecurityMaster::instance().byInnerCode("00700_XHKG")->id}, onOk<RespMinChange>(p), onError(p)); }},
    {"TradeApi.getMinChange2", "POST", "FinanceAppAPI/trade/queryMinChange", {"id"}, false, OnFailure::EmptyOptional,
     kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::getMinChange2(ctx, ReqMinChange{SecurityMaster::instance().byInnerCode("00700_XHKG")->id}, onDone<RespMinChange>(p)); }},
    {"TradeApi.getTradeOrderList", "POST", "FinanceAppAPI/stock/queryStockOrder",
     {"cancel", "type", "startDate", "endDate", "codeOrname", "algoId"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // openOrders() builds a fresh request for each run, so nothing carries over between tests.
       TradeApi::getTradeOrderList(ctx, openOrders(), onOk<RespStockOrderList>(p), onError(p), true);
     }},
    {"TradeApi.getOrderDealList", "POST", "FinanceAppAPI/stock/queryStockDeal", {"startDate", "endDate", "codeOrname"},
     false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The third value is an empty code filter; it still has to be written, because its key
       // codeOrname is in the row's list.
       TradeApi::getOrderDealList(ctx, {"2026-12-01", "2026-12-14", ""}, onOk<RespStockOrderDealList>(p), onError(p),
                                  false);
     }},
    {"TradeApi.getHzOrderDealList", "POST", "FinanceAppAPI/trade/getTradeTotal", {"startTime", "endTime", "codeOrname"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Same three positions as getOrderDealList, but the dates go out as startTime and endTime.
       // The filter is the text 007, the beginning of 00700; as a number it would shrink to 7.
       TradeApi::getHzOrderDealList(ctx, {"2026-12-01", "2026-12-14", "007"}, onOk<RespStockOrderDealHZList>(p),
                                    onError(p), true);
     }},
    {"TradeApi.getTradePoolList", "POST", "FinanceAppAPI/trade/queryRqList", {}, true, OnFailure::ErrorCallback,
     kBrokerData, [](QObject* ctx, P& p) { TradeApi::getTradePoolList(ctx, onOk<RespTradePoolList>(p), onError(p)); }},
    {"TradeApi.getAlgorithmList", "POST", "FinanceAppAPI/algo/algoQuery", {}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::getAlgorithmList(ctx, {}, onOk<TradeAlgorithmList>(p), onError(p)); }},
    {"TradeApi.tradeAlgoStopOperate", "POST", "FinanceAppAPI/algo/algoStop", {"stopType", "id"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Both entries happen to be 1, so the keys alone tell the stop type from the id of the
       // order to stop.
       TradeApi::tradeAlgoStopOperate(ctx, {{"stopType", 1}, {"id", 1}}, onOk<BaseResponse>(p), onError(p));
     }},
    // The broker checks the window on its own clock and the customer's switch: a canned reply.
    {"TradeApi.algoOrderTrade", "POST", "FinanceAppAPI/algo/algoTrade",
     {"algoType", "name", "startTime", "endTime", "priceType", "price", "num", "tradeType", "trigger", "triggerPrice"},
     true, OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) { TradeApi::algoOrderTrade(ctx, twapOrder(), onOk<BaseResponse>(p), onError(p)); }},
    {"TradeApi.queryAlgoTimeConfigure", "POST", "FinanceAppAPI/user/queryAlgorithmConfig", {}, false,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::queryAlgoTimeConfigure(ctx, onOk<RespAlgoTimeConfigure>(p)); }},
    {"TradeApi.algoSwitch", "POST", "FinanceAppAPI/user/openAlgorithmState", {"status"}, false,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::algoSwitch(ctx, ReqAlgoSwitch{1}, onOk<BaseResponse>(p), onError(p)); }},
    {"TradeApi.getOptionPositionList", "POST", "FinanceAppAPI/trade/getUsersOption",
     {"codeOrName", "contractno", "status", "otype"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The global map is used without a capture, which lets the lambda name only the context and
       // the probe.
       TradeApi::getOptionPositionList(ctx, kOptionPositions, onOk<RespOptionsPositionList>(p), onError(p));
     }},
    {"TradeApi.getOptionTerminateList", "POST", "FinanceAppAPI/trade/getEndUsersOption",
     {"status", "startDate", "endDate", "name", "codeOrName", "otype"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Delivers the same response type as the current positions, so ended contracts and open
       // ones go through one model.
       TradeApi::getOptionTerminateList(ctx, kOptionHistory, onOk<RespOptionsPositionList>(p), onError(p));
     }},
    {"TradeApi.getOptionsDetail", "POST", "FinanceAppAPI/trade/getUsersOptionInfo", {"id"}, true, OnFailure::Nothing,
     kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::getOptionsDetail(ctx, {{"id", "9101"}}, onOk<OptionsPositionInfo>(p)); }},
    {"TradeApi.searchInquiryList", "POST", "FinanceAppAPI/option/optionQueryQueryPrice",
     {"startTime", "endTime", "status", "id", "codeOrName"}, false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Starts from the defaults and narrows by id alone; the row lists all five keys, four of
       // which are never touched here.
       ReqSearchInquiryList r;
       r.id = 3001;
       TradeApi::searchInquiryList(ctx, r, onOk<RespInquiryList>(p), onError(p));
     }},
    {"TradeApi.inquiryListExpandItem", "POST", "FinanceAppAPI/option/optionQueryQueryPriceItem", {"uids"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The key is plural and its value is text, even for a single enquiry.
       TradeApi::inquiryListExpandItem(ctx, {{"uids", "30010"}}, onOk<RespInquiryList>(p), onError(p));
     }},
    {"TradeApi.submitInquiry", "POST", "FinanceAppAPI/option/optionQueryPrice",
     {"commodityId", "principal", "structs", "timeLimit", "optionStyle", "optionCate", "exerciseDate", "remark"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { TradeApi::submitInquiry(ctx, inquiry(), onOk<BaseResponse>(p), onError(p), {}); }},
    {"TradeApi.uploadExcel", "POST", "/FinanceAppAPI/option/queryPiceImport", {}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) {
       // The file on disk has a plain ASCII name, while the Chinese name is passed separately as
       // its own argument. The escape \x04 ends before the s because s is not a hex digit; a
       // letter from a to f there would be swallowed into the escape.
       TradeApi::uploadExcel(ctx, uploadFile(QStringLiteral("prices.xlsx"), QByteArrayLiteral("PK\x03\x04sheet")), QStringLiteral("询价导入.xlsx"),
                             onOk<BaseResponse>(p), onError(p));
     }},
    {"TradeApi.getUnderlyingOrderList", "POST", "FinanceAppAPI/option/optionQueryOrder",
     {"orderNo", "codeOrName", "startTime", "endTime", "status", "orderType", "pageNum", "pageSize", "otype"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Paging and filters come from kOptionOrders; the final true is a separate flag that is not
       // among the row's keys.
       TradeApi::getUnderlyingOrderList(ctx, kOptionOrders, onOk<RespUnderlyingOrderList>(p), onError(p), true);
     }},
    {"TradeApi.getUnderlyingOrderDetail", "POST", "FinanceAppAPI/option/optionQueryOrderInfo", {"id"}, true,
     OnFailure::Nothing, kBrokerData,
     [](QObject* ctx, P& p) {
       // Reads the same seeded order that changeUnderlyingOrder edits. Here failure has no
       // callback, which is why the row says OnFailure::Nothing.
       TradeApi::getUnderlyingOrderDetail(ctx, {{"id", 5040}}, onOk<RespUnderlyingOrderDetail>(p));
     }},
    {"TradeApi.buildUnderlyingOrder", "POST", "FinanceAppAPI/option/optionCreateOrder",
     {"principal", "orderTime", "orderType", "priceType", "frozenFee", "inquiryItemUid", "commodityId", "id", "ykMoney",
      "orderPrice", "optionRate", "principalEn", "cny"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The closing {} gives the last parameter its default value; the order itself comes whole
       // from openingOrder().
       TradeApi::buildUnderlyingOrder(ctx, openingOrder(), onOk<BaseResponse>(p), onError(p), {});
     }},
    {"TradeApi.changeUnderlyingOrder", "POST", "FinanceAppAPI/option/optionUpdateOrder",
     {"id", "principal", "priceType", "orderPrice", "orderTime"}, false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Sends the id along with the four changed fields, so the map alone decides which order is
       // edited: 5040.
       TradeApi::changeUnderlyingOrder(ctx, kOrderChange, onOk<BaseResponse>(p), onError(p), {});
     }},
    {"TradeApi.optionRevokeOrder", "POST", "FinanceAppAPI/option/optionRevokeOrder", {"id"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Uses 5031, not the 5040 of the change and detail rows, so revoking does not take away the
       // order those rows work on.
       TradeApi::optionRevokeOrder(ctx, {{"id", 5031}}, onOk<BaseResponse>(p), onError(p));
     }},
    {"TradeApi.uploadOptionFile", "POST", "FinanceAppAPI/upload/uploadFile", {}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) {
       // Same path as the receipt upload in the funds table, but with a display name as an extra
       // argument and RespOptionFile as the result. uploadFile returns only after the file is
       // closed, so the upload finds the content on disk.
       TradeApi::uploadOptionFile(ctx, uploadFile(QStringLiteral("agreement.pdf"), QByteArray("%PDF-1.4\n")), QStringLiteral("协议.pdf"),
                                  onOk<RespOptionFile>(p), onError(p));
     }},
    // The broker attaches only the user's own upload to a contract waiting for it: a canned reply.
    {"TradeApi.submitOptionFile", "POST", "FinanceAppAPI/option/addOptionFile", {"file", "id"}, true,
     OnFailure::Nothing, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       ReqUploadOptionFile r;
       // The file field is a list, filled here with one entry that pairs a display name with the
       // id of an uploaded object.
       r.file = {UploadOptionFile{"协议.pdf", "obj-1"}};
       // A number here, while getOptionsDetail sends the same contract id as text.
       r.id = 9101;
       // No error callback is passed, in line with OnFailure::Nothing, and the null reply carries
       // no data, so success rests on the callback being reached.
       TradeApi::submitOptionFile(ctx, r, onOk<BaseResponse>(p));
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Trade, CatalogueWalk, ::testing::ValuesIn(kTradeRows), rowName);

}  // namespace
