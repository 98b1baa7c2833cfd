// Financing paths of the REST service: application choices, contract
// records, the application, the expiry reminder, early termination, ratio
// and amount changes and renewal. Every change is checked against the
// caller's own contracts and changes the broker's book, so that the next
// records query reports it.

#include "api_account/account_book.h"
#include "api_funds/finance_book.h"
#include "api_funds/finance_demo_data.h"
#include "rest/rest_params.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"

namespace {

using RestParams::serve;
using RestParams::serveReply;

HttpResponse financeOutcome(const std::optional<QString>& refusal) {
  return refusal ? RestParams::failure(*refusal) : RestCore::ok();
}

HttpResponse unknownContract() { return RestParams::failure(FinanceBook::unknownContractText()); }

// The figures of a termination for the caller.
QJsonObject financeStopFigures(LocalBroker& broker, qint64 uid, bool withPenalty) {
  const BrokerUser* user = AccountBook::of(broker).user(uid);
  return FinanceDemoData::stopBook(user ? user->realName : QString(),
                                   FinanceBook::stopDate(BrokerClock::of(broker).nowMs()), withPenalty);
}

void installFinance(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  LocalBroker* b = &broker;
  const QString base = QStringLiteral("FinanceAppAPI/userApplyRecord/");
  serve(core, base + "recordPullList", {}, [](const RestCall&) { return QJsonValue(FinanceDemoData::configure()); });
  serve(core, base + "queryRecord", {}, [b](const RestCall& call) {
    return QJsonValue(FinanceBook::of(*b).records(call.uid, RestParams::json(call, "id")));
  });
  serveReply(core, base + "saveRecord", {"businessType", "leverRate", "effectMonth", "accountNo"},
             [b](const RestCall& call) {
               if (RestParams::text(call, "businessType") != QStringLiteral("3"))
                 return RestParams::failure(QStringLiteral("业务类型不正确"));
               const BrokerUser* user = AccountBook::of(*b).user(call.uid);
               return financeOutcome(FinanceBook::of(*b).apply(
                   call.uid, user ? user->tradeAccountNo : QString(), RestParams::text(call, "accountNo"),
                   RestParams::text(call, "leverRate"), RestParams::text(call, "effectMonth")));
             });
  serveReply(core, base + "levelRecordNotRemind", {"id"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "id");
    if (!id || !FinanceBook::of(*b).contract(call.uid, *id)) return unknownContract();
    if (BrokerUser* user = AccountBook::of(*b).user(call.uid)) user->financeRemindOff = true;
    return RestCore::ok();
  });
  serve(core, base + "queryStopLevelDetail", {},
        [b](const RestCall& call) { return QJsonValue(financeStopFigures(*b, call.uid, true)); });
  serveReply(core, base + "stopLevelRecord", {},
             [b](const RestCall& call) { return financeOutcome(FinanceBook::of(*b).applyStop(call.uid)); });
  // The letter of a stopped contract carries no penalty figure; the one
  // shown before signing does.
  for (const auto& [path, withPenalty] : {std::pair{"queryHisSignRecord", false}, {"signLevelRecordDetail", true}}) {
    serveReply(core, base + path, {"applyId"}, [b, withPenalty](const RestCall& call) {
      const std::optional<qint64> id = RestParams::integer(call, "applyId");
      if (!id || !FinanceBook::of(*b).contract(call.uid, *id)) return unknownContract();
      return RestCore::ok(financeStopFigures(*b, call.uid, withPenalty));
    });
  }
  serveReply(core, base + "queryLastTradeDate", {"id"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "id");
    const std::optional<QString> date =
        id ? FinanceBook::of(*b).lastTradeDate(call.uid, *id, BrokerClock::of(*b).nowMs()) : std::nullopt;
    return date ? RestCore::ok(*date) : unknownContract();
  });
  serveReply(core, base + "confirmSignLevelRecord", {"applyId", "defaultDraw"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "applyId");
    if (!id) return unknownContract();
    return financeOutcome(FinanceBook::of(*b).confirmStop(call.uid, *id, RestParams::json(call, "defaultDraw")));
  });
  serveReply(core, base + "changeContractRate", {"rate"}, [b](const RestCall& call) {
    return financeOutcome(FinanceBook::of(*b).changeRate(call.uid, RestParams::text(call, "rate")));
  });
  serve(core, base + "changeContractMoney", {}, [](const RestCall&) { return QJsonValue(); });
  serveReply(core, base + "renewalLevelRecord", {"id", "types"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "id");
    if (!id) return unknownContract();
    return financeOutcome(FinanceBook::of(*b).renew(call.uid, *id, RestParams::json(call, "types")));
  });
}

}  // namespace

QD_BROKER_MODULE(api_finance, installFinance)
