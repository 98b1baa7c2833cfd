// Funds paths of the REST service: bank cards with their e-mail code, area
// lists, deposits, withdrawals, exchange and transfers (statements and
// capital flows are in wallet_routes.cpp). Each answers for the user the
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

HttpResponse wrongCode() { return RestCore::envelope(QStringLiteral("900102"), QStringLiteral("验证码错误")); }
HttpResponse noSuchCard() { return RestCore::envelope(QStringLiteral("900103"), QStringLiteral("银行卡不存在")); }
HttpResponse notYours(const QString& what) {
  return RestCore::envelope(QStringLiteral("900104"), what + QStringLiteral("不属于当前用户"));
}

// A card as the card list gives it back, from a personal or corporate save.
QJsonObject cardOf(const RestCall& call, bool organ) {
  QJsonObject card;
  const QString id = RestParams::text(call, "id");
  if (!id.isEmpty()) card.insert(QStringLiteral("id"), id.toLongLong());
  if (organ) {
    card.insert(QStringLiteral("cardNo"), RestParams::text(call, "bankAccount"));
    card.insert(QStringLiteral("cardNoEdit"), RestParams::text(call, "bankAccount"));
    card.insert(QStringLiteral("bankAccount"), RestParams::text(call, "bankUser"));
    for (const char* key : {"bankName", "swiftCode", "pathCode", "bankAddress"})
      card.insert(QLatin1String(key), RestParams::text(call, key));
  } else {
    card.insert(QStringLiteral("cardNo"), RestParams::text(call, "cardNo"));
    card.insert(QStringLiteral("cardNoEdit"), RestParams::text(call, "cardNo"));
    for (const char* key : {"bankCode", "branchName", "country", "province", "city"})
      card.insert(QLatin1String(key), RestParams::text(call, key));
  }
  return card;
}

RestCoreHandler saveCard(LocalBroker& broker, QStringList keys, bool organ) {
  return [&broker, keys, organ](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, keys)) return *missing;
    FundsState& state = FundsState::of(broker);
    if (!state.takeEmailCode(call.uid, RestParams::text(call, "code"))) return wrongCode();
    if (!state.saveCard(call.uid, cardOf(call, organ))) return noSuchCard();
    return RestCore::ok();
  };
}

void installBankCards(LocalBroker& broker, RestCore& core) {
  serve(core, QStringLiteral("FinanceAppAPI/user/queryUsersBank"), {"type"},
        [&broker](const RestCall& call) { return QJsonValue(FundsState::of(broker).cards(call.uid)); });
  serve(core, QStringLiteral("Customer/user/queryAreaList"), {"id"},
        [](const RestCall& call) { return QJsonValue(FundsDemoData::areas(RestParams::text(call, "id"))); });
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/saveUserBank"),
              saveCard(broker, {"id", "cardNo", "bankCode", "branchName", "country", "province", "city", "code"},
                       false));
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/saveOrganBank"),
              saveCard(broker,
                       {"id", "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode", "bankAddress", "code"},
                       true));
  core.handle("POST", QStringLiteral("FinanceAppAPI/user/unbundUserBank"), [&broker](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"id", "code"})) return *missing;
    FundsState& state = FundsState::of(broker);
    if (!state.takeEmailCode(call.uid, RestParams::text(call, "code"))) return wrongCode();
    if (!state.removeCard(call.uid, RestParams::text(call, "id").toLongLong())) return noSuchCard();
    return RestCore::ok();
  });
  core.handle("POST", QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), [&broker](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"email", "type"})) return *missing;
    FundsState::of(broker).sendEmailCode(call.uid, RestParams::text(call, "email"));
    return RestCore::ok();
  });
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
  installBankCards(broker, core);
  installMoney(broker, core);
}

}  // namespace

QD_BROKER_MODULE(api_funds, installFunds)
