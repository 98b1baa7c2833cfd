// Funds paths of the REST service: deposits, withdrawals, exchange and
// transfers (bank cards are in bank_card_routes.cpp, statements and capital
// flows in wallet_routes.cpp). Each answers for the user the
// request's token belongs to, and refuses cards, accounts and units that are
// not that customer's.

#include "api_funds/funds_demo_data.h"
#include "api_funds/funds_state.h"
#include "api_trade/trade_book.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RestParams::serve;

HttpResponse noSuchCard() { return RestCore::envelope(QStringLiteral("900103"), QStringLiteral("银行卡不存在")); }
HttpResponse notYours(const QString& what) {
  return RestCore::envelope(QStringLiteral("900104"), what + QStringLiteral("不属于当前用户"));
}

void installMoney(LocalBroker& broker, RestCore& core) {
  TradeBook& book = TradeBook::of(broker);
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
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest"), {"currency"}, [&book](const RestCall& call) {
    const BookUnit* unit = book.unitFor(call.uid, RestParams::text(call, "currency"));
    return QJsonValue(FundsDemoData::withdrawable(unit ? unit->cash * 0.8 : 0));
  });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/charge/withdrawal"),
                         {"money", "accountNo", "bankId", "currency"}, [&broker, &book](const RestCall& call) {
                           if (RestParams::text(call, "accountNo") != book.customer(call.uid).accountNo)
                             return notYours(QStringLiteral("资金账户"));
                           if (!FundsState::of(broker).ownsCard(call.uid, RestParams::integer(call, "bankId").value_or(-1)))
                             return noSuchCard();
                           return RestCore::ok();
                         });
  serve(core, QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"), {"currency", "tcurrency", "amount", "remark"},
        none);
  const QStringList transferKeys{"userid", "sourceid", "targetid", "money", "mark", "currency"};
  serve(core, QStringLiteral("FinanceAppAPI/organ/queryOrganList"), transferKeys, [](const RestCall& call) {
    return QJsonValue(FundsDemoData::institutionAccounts(FundsState::institutionAccounts(call.uid)));
  });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/organ/innerTransefer"), transferKeys, [](const RestCall& call) {
    const QStringList own = FundsState::institutionAccounts(call.uid);
    if (!own.contains(RestParams::text(call, "sourceid")) || !own.contains(RestParams::text(call, "targetid")))
      return notYours(QStringLiteral("机构账户"));
    return RestCore::ok();
  });
}

void installFunds(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  installMoney(broker, core);
}

}  // namespace

QD_BROKER_MODULE(api_funds, installFunds)
