/*
 * Drives the bank card, deposit, withdrawal, wallet and financing calls through the shared
 * CatalogueWalk test, one case per table row. A row pairs a call's name, HTTP method, path and
 * request keys with a reply and a lambda that makes the call. The lambda passes callbacks from
 * onOk and onError, which report into the probe, so the row states the expected outcome and the
 * probe records the real one. Rows marked OnFailure::ErrorCallback pass onError; the one marked
 * Nothing passes no error callback. A constant copied into a row, such as kSaved, must be defined
 * above its table, because a file's globals are initialised top to bottom.
 */
#include "catalogue_walk_helpers.h"

#include "services/api/bank_card_api.h"
#include "services/api/finance_api.h"
#include "services/api/golden_with_drop_api.h"
#include "services/api/wallet_api.h"

namespace {

using namespace CatalogueCalls;

// The walk's card changes use a code the broker never sent, so its own
// route refuses them; these rows answer through canned replies instead
// (the e-mail flow has its own test).
const QJsonValue kSaved = QJsonObject{{"id", 3}};

// Leaves id unset, although the bankCard row lists id among its keys: the request describes a new
// card, and kSaved answers with an id of 3.
ReqBankCard personalCard() {
  ReqBankCard r;
  r.cardNo = QStringLiteral("6222000011112222");
  r.bankCode = QStringLiteral("SLYH");
  r.branchName = QStringLiteral("示例支行");
  r.country = QStringLiteral("1");
  r.province = QStringLiteral("110000");
  r.city = QStringLiteral("110100");
  r.code = QStringLiteral("000000");
  return r;
}

// Like personalCard, this sets no id while its row still lists the key. Account number and path
// code are text, so their leading zeros survive; as a number, 012 would come out as 12.
ReqOrganBankCard organCard() {
  ReqOrganBankCard r;
  r.bankUser = QStringLiteral("演示机构");
  r.bankAccount = QStringLiteral("012345678901");
  r.bankName = QStringLiteral("示例银行");
  r.swiftCode = QStringLiteral("DEMOHKHH");
  r.pathCode = QStringLiteral("012");
  r.bankAddress = QStringLiteral("香港中环");
  r.code = QStringLiteral("000000");
  return r;
}

// Fills only userid. The getTransferList row still lists all six keys, the same six as
// transferSubmit, because both calls take a ReqAccountTransfer; the other five keep the defaults
// of that type.
ReqAccountTransfer accountList() {
  ReqAccountTransfer r;
  r.userid = QStringLiteral("42");
  return r;
}

// The counterpart of accountList: it sets the five fields that one leaves alone and leaves userid
// at its default.
ReqAccountTransfer transfer() {
  ReqAccountTransfer r;
  r.sourceid = QStringLiteral("5001");
  r.targetid = QStringLiteral("5002");
  // The amount is a floating-point number here, not text as in the exchange and deposit rows.
  // 1000.5 has an exact binary form, so no rounding creeps in when it is written out.
  r.money = 1000.5;
  // A null string stands for an empty remark. The key mark stays in the row's list all the same.
  r.mark = QString();
  r.currency = QStringLiteral("HKD");
  return r;
}

// Shared date window for the flow queries, 30 days counting both ends: 16 in November and 14 in
// December. The type is optional, and its presence changes the keys a row must list: flowRange(3)
// goes with startDate, endDate and type, while flowRange() goes with the two dates alone.
ReqFundsFlow flowRange(std::optional<qint64> type = std::nullopt) {
  return ReqFundsFlow{"2026-11-15", "2026-12-14", type};
}

// clang-format off
const CatalogueRow kFundsRows[] = {
    {"BankCardApi.getBankCardList", "POST", "FinanceAppAPI/user/queryUsersBank", {"type"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { BankCardApi::getBankCardList(ctx, ReqBankList{"1"}, onOk<QJsonValue>(p), onError(p)); }},
    {"BankCardApi.getCountryCity", "POST", "Customer/user/queryAreaList", {"id"}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) {
       // onOk needs its type spelled out, as it appears only in the returned lambda's parameter
       // and cannot be deduced from p. It has to fit what the API delivers, here a list of cities
       // and not the raw JSON that the card list call hands over.
       BankCardApi::getCountryCity(ctx, ReqCountryCity{"1"}, onOk<QList<CityModel>>(p), onError(p));
     }},
    {"BankCardApi.bankCard", "POST", "FinanceAppAPI/user/saveUserBank",
     {"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"}, true, OnFailure::ErrorCallback,
     kSaved, [](QObject* ctx, P& p) { BankCardApi::bankCard(ctx, personalCard(), onOk<QJsonValue>(p), onError(p)); }},
    {"BankCardApi.organBankCard", "POST", "FinanceAppAPI/user/saveOrganBank",
     {"id", "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode", "bankAddress", "code"}, true,
     OnFailure::ErrorCallback, kSaved,
     [](QObject* ctx, P& p) { BankCardApi::organBankCard(ctx, organCard(), onOk<QJsonValue>(p), onError(p)); }},
    {"BankCardApi.deleteBankCard", "POST", "FinanceAppAPI/user/unbundUserBank", {"id", "code"}, true,
     OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       // The canned reply is JSON null, so success here means that a response without any data
       // still reaches the success callback. The id travels as text, like the code.
       BankCardApi::deleteBankCard(ctx, ReqDeleteBankCard{"1", "000000"}, onOk<BaseResponse>(p), onError(p));
     }},
    {"BankCardApi.sendEmailCode", "POST", "FinanceAppAPI/util/sendEmailOrMsg", {"email", "type"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The braces fill the request by position, in the order of the row's keys: email first,
       // then type.
       BankCardApi::sendEmailCode(ctx, ReqSendVefCode{"demo@seldra.local", "2"}, onOk<BaseResponse>(p), onError(p));
     }},
    {"GoldenWithDropApi.getChargeChannelList", "POST", "FinanceAppAPI/charge/queryChargeChannel", {}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // No request argument exists for this call, so the row's key list is empty and the lambda
       // passes nothing but the context and the two callbacks.
       GoldenWithDropApi::getChargeChannelList(ctx, onOk<RespChargeChannelList>(p), onError(p));
     }},
    {"GoldenWithDropApi.getUSDTRate", "POST", "FinanceAppAPI/charge/queryUsdRate", {}, false, OnFailure::Nothing,
     kBrokerData, [](QObject* ctx, P& p) { GoldenWithDropApi::getUSDTRate(ctx, onOk<BaseResponse>(p)); }},
    {"GoldenWithDropApi.onlineGolden", "POST", "FinanceAppAPI/charge/submitOrder",
     {"protoval", "source", "money", "ordertype"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Position decides which value lands in which field: protoval, source, money, ordertype.
       // The money is text and only the order type is a number, so keep the order when editing.
       GoldenWithDropApi::onlineGolden(ctx, {"TRC20", "app", "1000", 1}, onOk<BaseResponse>(p), onError(p));
     }},
    // The broker takes only ids of pictures the user uploaded: a canned reply.
    {"GoldenWithDropApi.getStartGolden", "POST", "FinanceAppAPI/charge/xianxia",
     {"bankid", "cyn", "money", "files", "targetCurrency"}, true, OnFailure::ErrorCallback, QJsonValue::Null,
     [](QObject* ctx, P& p) {
       // Two picture ids travel in one comma-joined string, not as a list. The values follow the
       // row's keys, so bankid is 1, cyn is 2 and the amount is the text 1234.5. The closing {}
       // gives the last parameter its default-constructed value.
       GoldenWithDropApi::getStartGolden(ctx, {1, 2, "1234.5", "obj-1,obj-2", "HKD"}, onOk<BaseResponse>(p),
                                         onError(p), {});
     }},
    {"GoldenWithDropApi.getGoldenBankInfo", "POST", "FinanceAppAPI/config/queryBankConfig", {}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { GoldenWithDropApi::getGoldenBankInfo(ctx, onOk<BaseResponse>(p), onError(p)); }},
    {"GoldenWithDropApi.getUploadPicture", "POST", "FinanceAppAPI/upload/uploadFile", {}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // uploadFile writes these bytes to a temporary file and returns its path. Its QFile is
       // closed when the helper returns, so the content is on disk before the API gets the path.
       // The 8 is the exact byte count: the escapes \x89, \r, \n, \x1A and \n are one byte each,
       // plus three letters.
       GoldenWithDropApi::getUploadPicture(ctx, uploadFile(QStringLiteral("receipt.png"), QByteArray("\x89PNG\r\n\x1A\n", 8)),
                                           onOk<RespUploadPicture>(p), onError(p));
     }},
    {"GoldenWithDropApi.queryCanCashMoney", "POST", "FinanceAppAPI/charge/queryWithdrawalInterest", {"currency"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The outer braces build a key-value map and the inner ones a single entry, so the key is
       // spelled out here and must match the row's list. Calls that take a request struct rely on
       // position instead.
       GoldenWithDropApi::queryCanCashMoney(ctx, {{"currency", "HKD"}}, onOk<FxCashModel>(p), onError(p));
     }},
    {"GoldenWithDropApi.cash", "POST", "FinanceAppAPI/charge/withdrawal", {"money", "accountNo", "bankId", "currency"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Amount and bank id are numbers while the account number is text, in the order money,
       // accountNo, bankId, currency.
       GoldenWithDropApi::cash(ctx, {8000, "80001234", 1, "HKD"}, onOk<BaseResponse>(p), onError(p), {});
     }},
    {"GoldenWithDropApi.exchangeCurrency", "POST", "FinanceAppAPI/charge/exchangeCurrency",
     {"currency", "tcurrency", "amount", "remark"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Source currency comes before target currency: currency is HKD and tcurrency is USD, so
       // swapping them would ask for the opposite exchange and still compile. The empty remark
       // keeps its place because the fields are filled by position.
       GoldenWithDropApi::exchangeCurrency(ctx, {"HKD", "USD", "1000.5", ""}, onOk<BaseResponse>(p), onError(p), {});
     }},
    {"GoldenWithDropApi.getTransferList", "POST", "FinanceAppAPI/organ/queryOrganList",
     {"userid", "sourceid", "targetid", "money", "mark", "currency"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Goes through onOk<QJsonValue>, so the list arrives as raw JSON and no model class takes
       // part in this row.
       GoldenWithDropApi::getTransferList(ctx, accountList(), onOk<QJsonValue>(p), onError(p));
     }},
    {"GoldenWithDropApi.transferSubmit", "POST", "FinanceAppAPI/organ/innerTransefer",
     {"userid", "sourceid", "targetid", "money", "mark", "currency"}, true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { GoldenWithDropApi::transferSubmit(ctx, transfer(), onOk<QJsonValue>(p), onError(p), {}); }},
    {"WalletApi.getStatementList", "POST", "FinanceAppAPI/trade/querysettlement", {"startDate", "endDate"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // A shorter window than flowRange gives, 14 days from the first of the month, written out
       // because both ends differ in purpose from the flow queries and only the end date is the
       // same.
       WalletApi::getStatementList(ctx, {"2026-12-01", "2026-12-14"}, onOk<RespStatement>(p), onError(p));
     }},
    {"WalletApi.sendBill", "POST", "FinanceAppAPI/trade/sendBill", {"date"}, true, OnFailure::ErrorCallback,
     kBrokerData,
     [](QObject* ctx, P& p) { WalletApi::sendBill(ctx, {"2026-12-11"}, onOk<BaseResponse>(p), onError(p)); }},
    {"WalletApi.getRechargeFlowList", "POST", "FinanceAppAPI/charge/queryUserCashFlow", {"startDate", "endDate", "type"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The one flow query that passes a type, which is why its row alone lists three keys.
       WalletApi::getRechargeFlowList(ctx, flowRange(3), onOk<RespFundTransferDetails>(p), onError(p));
     }},
    {"WalletApi.getTransferFlowList", "POST", "FinanceAppAPI/charge/queryUserTransfer", {"startDate", "endDate"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Without an argument the type stays std::nullopt, and the row lists only the two dates.
       WalletApi::getTransferFlowList(ctx, flowRange(), onOk<RespFundTransferDetails>(p), onError(p));
     }},
    {"WalletApi.getDividendFlowList", "POST", "FinanceAppAPI/charge/queryCashFlowEquity", {"dateStart", "dateEnd"},
     true, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Same 30 days as flowRange, but the keys are dateStart and dateEnd instead of startDate
       // and endDate. If the shared window moves, these literals have to be changed by hand.
       WalletApi::getDividendFlowList(ctx, {"2026-11-15", "2026-12-14"}, onOk<RespFundTransferDetails>(p),
                                      onError(p));
     }},
    {"WalletApi.getPnlFlowList", "POST", "FinanceAppAPI/trade/queryTradeYk", {"startDate", "endDate"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Shares its request and its response type with the other flow queries, so what sets this
       // row apart is the path.
       WalletApi::getPnlFlowList(ctx, flowRange(), onOk<RespFundTransferDetails>(p), onError(p));
     }},
    {"WalletApi.getFeeFlowList", "POST", "FinanceAppAPI/trade/queryTradeSxf", {"startDate", "endDate"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       WalletApi::getFeeFlowList(ctx, flowRange(), onOk<RespFundTransferDetails>(p), onError(p));
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Funds, CatalogueWalk, ::testing::ValuesIn(kFundsRows), rowName);

// The numeric-looking values are text on purpose of the form: leverRate is "2", not 2. Keys stand
// in the same order as in the commitFinanceApply row. The lambda reads this map only when its test
// runs and needs no capture, since the map is a global.
const OrderedJsonMap kApply{{"businessType", "3"}, {"leverRate", "2"}, {"effectMonth", "3"}, {"accountNo", "80001234"}};

// clang-format off
const CatalogueRow kFinanceRows[] = {
    {"FinanceApi.getLFinanceConfigure", "POST", "FinanceAppAPI/userApplyRecord/recordPullList", {}, false,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::getLFinanceConfigure(ctx, onOk<FinanceConfigureModel>(p), onError(p)); }},
    {"FinanceApi.getLFinanceList", "POST", "FinanceAppAPI/userApplyRecord/queryRecord", {}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The argument order differs from the neighbouring calls: a flag sits between the success
       // and the error callback. The empty braces are the request parameters, matching the row's
       // empty key list.
       FinanceApi::getLFinanceList(ctx, {}, onOk<QList<FinanceRecordModel>>(p), true, onError(p));
     }},
    {"FinanceApi.commitFinanceApply", "POST", "FinanceAppAPI/userApplyRecord/saveRecord",
     {"businessType", "leverRate", "effectMonth", "accountNo"}, false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::commitFinanceApply(ctx, kApply, onOk<BaseResponse>(p), onError(p), {}); }},
    {"FinanceApi.financeNoRemind", "POST", "FinanceAppAPI/userApplyRecord/levelRecordNotRemind", {"id"}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::financeNoRemind(ctx, {{"id", 7000}}, onOk<BaseResponse>(p), onError(p)); }},
    {"FinanceApi.financeStopDialog", "POST", "FinanceAppAPI/userApplyRecord/queryStopLevelDetail", {}, false,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::financeStopDialog(ctx, onOk<FinanceStopBookModel>(p), onError(p)); }},
    {"FinanceApi.submitStopFinanceContact", "POST", "FinanceAppAPI/userApplyRecord/stopLevelRecord", {}, false,
     OnFailure::ErrorCallback, QJsonValue(),
     [](QObject* ctx, P& p) { FinanceApi::submitStopFinanceContact(ctx, onOk<QJsonValue>(p), onError(p), {}); }},
    {"FinanceApi.getFinanceStopAgreement", "POST", "FinanceAppAPI/userApplyRecord/queryHisSignRecord", {"applyId"},
     false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // The record number goes under applyId here, while financeNoRemind, getLastTradeDay and
       // changeRenewWay send the same 7000 under id.
       FinanceApi::getFinanceStopAgreement(ctx, {{"applyId", 7000}}, onOk<FinanceStopBookModel>(p), onError(p));
     }},
    {"FinanceApi.financeAgreementContent", "POST", "FinanceAppAPI/userApplyRecord/signLevelRecordDetail", {"applyId"},
     false, OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) {
       // Delivers the same FinanceStopBookModel as the two stop calls above, though it asks a
       // different path.
       FinanceApi::financeAgreementContent(ctx, {{"applyId", 7000}}, onOk<FinanceStopBookModel>(p), onError(p));
     }},
    {"FinanceApi.getLastTradeDay", "POST", "FinanceAppAPI/userApplyRecord/queryLastTradeDate", {"id"}, false,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::getLastTradeDay(ctx, {{"id", 7000}}, onOk<QJsonValue>(p), onError(p)); }},
    {"FinanceApi.confirmFinanceSign", "POST", "FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
     {"applyId", "defaultDraw"}, false, OnFailure::ErrorCallback, QJsonValue(),
     [](QObject* ctx, P& p) {
       // The reply is a null QJsonValue. onOk ignores the value it receives and only reports that
       // the callback ran, so null still counts as success.
       FinanceApi::confirmFinanceSign(ctx, {{"applyId", 7000}, {"defaultDraw", 1}}, onOk<QJsonValue>(p), onError(p), {});
     }},
    {"FinanceApi.submitFinanceWayAndProportion", "POST", "FinanceAppAPI/userApplyRecord/changeContractRate", {"rate"},
     false, OnFailure::ErrorCallback, QJsonValue(),
     [](QObject* ctx, P& p) {
       // The proportion is text with a colon, 1:3, so it cannot be sent as a number.
       FinanceApi::submitFinanceWayAndProportion(ctx, {{"rate", "1:3"}}, onOk<QJsonValue>(p), onError(p), {});
     }},
    {"FinanceApi.submitFinanceAmount", "POST", "FinanceAppAPI/userApplyRecord/changeContractMoney", {}, true,
     OnFailure::ErrorCallback, kBrokerData,
     [](QObject* ctx, P& p) { FinanceApi::submitFinanceAmount(ctx, onOk<QJsonValue>(p), onError(p)); }},
    {"FinanceApi.changeRenewWay", "POST", "FinanceAppAPI/userApplyRecord/renewalLevelRecord", {"id", "types"}, true,
     OnFailure::ErrorCallback, QJsonValue(),
     [](QObject* ctx, P& p) {
       // Both values are numbers, and the key is the plural types. There is no closing {}
       // argument, unlike the signing and proportion calls above.
       FinanceApi::changeRenewWay(ctx, {{"id", 7000}, {"types", 1}}, onOk<QJsonValue>(p), onError(p));
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Finance, CatalogueWalk, ::testing::ValuesIn(kFinanceRows), rowName);

}  // namespace
