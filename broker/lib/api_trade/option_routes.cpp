// OTC option paths of the REST service: contracts, enquiries, option orders
// and contract files (their upload is in api_funds/upload_routes.cpp).

#include "api_trade/option_demo_data.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"


namespace {

using RestParams::serve;

qint64 otypeOf(const RestCall& call) { return RestParams::text(call, "otype").toLongLong(); }

void installOptions(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/trade/getUsersOption"), {"codeOrName", "contractno", "status", "otype"},
        [](const RestCall& call) { return QJsonValue(OptionDemoData::contracts(otypeOf(call), false)); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/getEndUsersOption"),
        {"status", "startDate", "endDate", "name", "codeOrName", "otype"},
        [](const RestCall& call) { return QJsonValue(OptionDemoData::contracts(otypeOf(call), true)); });
  core.handle("POST", QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo"), [](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"id"})) return *missing;
    const QJsonValue found = OptionDemoData::contract(RestParams::text(call, "id"));
    if (found.isNull()) return RestCore::envelope(QStringLiteral("900101"), QStringLiteral("合约不存在"));
    return RestCore::ok(found);
  });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"),
        {"startTime", "endTime", "status", "id", "codeOrName"},
        [](const RestCall&) { return QJsonValue(OptionDemoData::inquiries()); });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem"), {"uids"},
        [](const RestCall& call) { return QJsonValue(OptionDemoData::inquiryQuotes(RestParams::text(call, "uids"))); });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionQueryPrice"),
        {"commodityId", "principal", "structs", "timeLimit", "optionStyle", "optionCate", "exerciseDate", "remark"},
        [](const RestCall&) { return QJsonValue(); });
  RestParams::serveUpload(core, QStringLiteral("FinanceAppAPI/option/queryPiceImport"), [](const RestCall& call) {
    return RestCore::ok(QJsonObject{{"fileName", call.checks.file()->fileName.value_or(QString())}, {"rows", 3}});
  });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionQueryOrder"),
        {"orderNo", "codeOrName", "startTime", "endTime", "status", "orderType", "pageNum", "pageSize", "otype"},
        [](const RestCall&) { return QJsonValue(OptionDemoData::orders()); });
  core.handle("POST", QStringLiteral("FinanceAppAPI/option/optionQueryOrderInfo"), [](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"id"})) return *missing;
    const QJsonValue found = OptionDemoData::order(RestParams::text(call, "id"));
    if (found.isNull()) return RestCore::envelope(QStringLiteral("900101"), QStringLiteral("订单不存在"));
    return RestCore::ok(found);
  });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionCreateOrder"),
        {"principal", "orderTime", "orderType", "priceType", "frozenFee", "inquiryItemUid", "commodityId", "id",
         "ykMoney", "orderPrice", "optionRate", "principalEn", "cny"},
        [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionUpdateOrder"),
        {"id", "principal", "priceType", "orderPrice", "orderTime"}, [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/option/optionRevokeOrder"), {"id"},
        [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/option/addOptionFile"), {"file", "id"},
        [](const RestCall&) { return QJsonValue(); });
}

}  // namespace

QD_BROKER_MODULE(api_options, installOptions)
