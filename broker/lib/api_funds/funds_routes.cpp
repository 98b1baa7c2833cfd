// Funds paths of the REST service: bank cards with their e-mail code, area
// lists, deposits, withdrawals, exchange, transfers, statements and capital
// flows.

#include "api_funds/funds_demo_data.h"
#include "api_funds/funds_state.h"
#include "api_trade/required_keys.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RequiredKeys::serve;

QString fundsParam(const RestCall& call, const char* key) {
  const OrderedJsonValue v = call.params.value(QLatin1String(key));
  if (v.isString()) return v.toString();
  if (v.isInteger()) return QString::number(v.toInteger());
  return {};
}

HttpResponse wrongCode() { return RestCore::envelope(QStringLiteral("900102"), QStringLiteral("验证码错误")); }

// A card as the card list gives it back, from a personal or corporate save.
QJsonObject cardOf(const RestCall& call, bool organ) {
  QJsonObject card;
  const QString id = fundsParam(call, "id");
  if (!id.isEmpty()) card.insert(QStringLiteral("id"), id.toLongLong());
  if (organ) {
    card.insert(QStringLiteral("cardNo"), fundsParam(call, "bankAccount"));
    card.insert(QStringLiteral("cardNoEdit"), fundsParam(call, "bankAccount"));
    card.insert(QStringLiteral("bankAccount"), fundsParam(call, "bankUser"));
    for (const char* key : {"bankName", "swiftCode", "pathCode", "bankAddress"})
      card.insert(QLatin1String(key), fundsParam(call, key));
  } else {
    card.insert(QStringLiteral("cardNo"), fundsParam(call, "cardNo"));
    card.insert(QStringLiteral("cardNoEdit"), fundsParam(call, "cardNo"));
    for (const char* key : {"bankCode", "branchName", "country", "province", "city"})
      card.insert(QLatin1String(key), fundsParam(call, key));
  }
  return card;
}

RestCoreHandler saveCard(LocalBroker& broker, QStringList keys, bool organ) {
  return [&broker, keys, organ](const RestCall& call) {
    if (auto missing = RequiredKeys::check(call, keys)) return *missing;
    FundsState& state = FundsState::of(broker);
    if (!state.takeEmailCode(fundsParam(call, "code"))) return wrongCode();
    if (!state.saveCard(cardOf(call, organ))) {
      return RestCore::envelope(QStringLiteral("900103"), QStringLiteral("银行卡不存在"));
    }
    return RestCore::ok();
  };
}

void installBankCards(LocalBroker& broker, RestCore& core) {
  serve(core, QStringLiteral("FinanceAppAPI/user/queryUsersBank"), {"type"},
        [&broker](const RestCall&) { return QJsonValue(FundsState::of(broker).cards()); });
  serve(core, QStringLiteral("Customer/user/queryAreaList"), {"id"},
        [](const RestCall& call) { return QJsonValue(FundsDemoData::areas(fundsParam(call, "id"))); });
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/saveUserBank"),
              saveCard(broker, {"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"},
                       false));
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/saveOrganBank"),
              saveCard(broker,
                       {"id", "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode", "bankAddress", "code"},
                       true));
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/unbundUserBank"), [&broker](const RestCall& call) {
    if (auto missing = RequiredKeys::check(call, {"id", "code"})) return *missing;
    FundsState& state = FundsState::of(broker);
    if (!state.takeEmailCode(fundsParam(call, "code"))) return wrongCode();
    if (!state.removeCard(fundsParam(call, "id").toLongLong())) {
      return RestCore::envelope(QStringLiteral("900103"), QStringLiteral("银行卡不存在"));
    }
    return RestCore::ok();
  });
  core.handle("POST", QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), [&broker](const RestCall& call) {
    if (auto missing = RequiredKeys::check(call, {"email", "type"})) return *missing;
    FundsState::of(broker).sendEmailCode(fundsParam(call, "email"));
    return RestCore::ok();
  });
}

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
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest"), {"currency"},
        [](const RestCall& call) { return QJsonValue(FundsDemoData::withdrawable(fundsParam(call, "currency"))); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/withdrawal"), {"money", "accountNo", "bankId", "currency"}, none);
  serve(core, QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"), {"currency", "tcurrency", "amount", "remark"},
        none);
  const QStringList transferKeys{"userid", "sourceid", "targetid", "money", "mark", "currency"};
  serve(core, QStringLiteral("FinanceAppAPI/organ/queryOrganList"), transferKeys,
        [](const RestCall&) { return QJsonValue(FundsDemoData::institutionAccounts()); });
  serve(core, QStringLiteral("FinanceAppAPI/organ/innerTransefer"), transferKeys, none);
}

void installWallet(RestCore& core) {
  const QStringList range{"startDate", "endDate"};
  serve(core, QStringLiteral("FinanceAppAPI/trade/querysettlement"), range,
        [](const RestCall&) { return QJsonValue(FundsDemoData::statements()); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/sendBill"), {"date"}, [](const RestCall&) { return QJsonValue(); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow"), range, [](const RestCall& call) {
    return QJsonValue(FundsDemoData::flows(QStringLiteral("cash"), fundsParam(call, "type").toLongLong()));
  });
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryUserTransfer"), range,
        [](const RestCall&) { return QJsonValue(FundsDemoData::flows(QStringLiteral("transfer"), 0)); });
  serve(core, QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity"), {"dateStart", "dateEnd"},
        [](const RestCall&) { return QJsonValue(FundsDemoData::flows(QStringLiteral("dividend"), 0)); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryTradeYk"), range,
        [](const RestCall&) { return QJsonValue(FundsDemoData::flows(QStringLiteral("pnl"), 0)); });
  serve(core, QStringLiteral("FinanceAppAPI/trade/queryTradeSxf"), range,
        [](const RestCall&) { return QJsonValue(FundsDemoData::flows(QStringLiteral("fee"), 0)); });
}

void installFunds(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  installBankCards(broker, core);
  installMoney(core);
  installWallet(core);
}

}  // namespace

QD_BROKER_MODULE(api_funds, installFunds)
