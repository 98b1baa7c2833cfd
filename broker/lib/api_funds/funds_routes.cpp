// Deposit paths of the REST service (withdrawals are in cash_routes.cpp,
// the exchange in exchange_routes.cpp, institution transfers in
// transfer_routes.cpp, bank cards in bank_card_routes.cpp, statements and
// capital flows in wallet_routes.cpp). Each answers for the user the
// request's token belongs to.

#include "api_funds/funds_demo_data.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RestParams::serve;

void installMoney(RestCore& core) {
  const auto none = [](const RestCall&) { return QJsonValue(); };
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryChargeChannel"), {},
        [](const RestCall&) { return QJsonValue(FundsDemoData::chargeChannels()); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryUsdRate"), {},
        [](const RestCall&) { return QJsonValue(QStringLiteral("7.80")); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/submitOrder"), {"protoval", "source", "money", "ordertype"},
        [](const RestCall&) { return QJsonValue(QStringLiteral("https://pay.invalid/order/1001")); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/xianxia"), {"bankid", "cyn", "money", "files", "targetCurrency"},
        none);
  serve(core, QStringLiteral("FinanceAppAPI/config/queryBankConfig"), {},
        [](const RestCall&) { return QJsonValue(FundsDemoData::receivingAccounts()); });
}

void installFunds(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  installMoney(core);
}

}  // namespace

QD_BROKER_MODULE(api_funds, installFunds)
