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

// Connects the financing paths to FinanceBook for the customer in call.uid. A handler that is
// given a contract id settles whose it is: another customer's gets the ownership reply, an unknown
// one the text for a contract that does not exist. The book then makes the change, and
// financeOutcome turns its result into the reply, where an empty optional means success. Requests
// to stop or to change the ratio carry no id; the book picks the contract.
HttpResponse financeOutcome(const std::optional<QString>& refusal) {
  return refusal ? RestParams::failure(*refusal) : RestCore::ok();
}

HttpResponse unknownContract() { return RestParams::failure(FinanceBook::unknownContractText()); }

// The ownership reply when contract `id` is another customer's.
std::optional<HttpResponse> foreignContract(LocalBroker& broker, const RestCall& call, std::optional<qint64> id) {
  // The result is empty when the id is missing, held by nobody or the caller's own, so an empty
  // result does not prove that the contract exists.
  const std::optional<qint64> owner = id ? FinanceBook::of(broker).contractOwner(*id) : std::nullopt;
  if (!owner || *owner == call.uid) return std::nullopt;
  return RestCore::of(broker).refuseForeign(call, QStringLiteral("合约"), *owner);
}

// Meant for when the contract is already known not to be the caller's: for the caller's own id it
// would answer that the contract does not exist.
HttpResponse notOwnContract(LocalBroker& broker, const RestCall& call, std::optional<qint64> id) {
  return foreignContract(broker, call, id).value_or(unknownContract());
}

// Nothing when `id` is the caller's contract; else the refusal to answer.
std::optional<HttpResponse> contractRefusal(LocalBroker& broker, const RestCall& call, std::optional<qint64> id) {
  if (id && FinanceBook::of(broker).contract(call.uid, *id)) return std::nullopt;
  return notOwnContract(broker, call, id);
}

// The figures of a termination for the caller.
QJsonObject financeStopFigures(LocalBroker& broker, qint64 uid, bool withPenalty) {
  // A user the account book does not know gets the figures with an empty name.
  const BrokerUser* user = AccountBook::of(broker).user(uid);
  return FinanceDemoData::stopBook(user ? user->realName : QString(),
                                   FinanceBook::stopDate(BrokerClock::of(broker).nowMs()), withPenalty);
}

void installFinance(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  // The handlers copy this pointer and run later, so the broker must outlive them.
  LocalBroker* b = &broker;
  const QString base = QStringLiteral("FinanceAppAPI/userApplyRecord/");
  serve(core, base + "recordPullList", {}, [](const RestCall&) { return QJsonValue(FinanceDemoData::configure()); });
  // A list: an id of none of the caller's contracts lists nothing, one of
  // another customer's gets the ownership reply.
  serveReply(core, base + "queryRecord", {}, [b](const RestCall& call) {
    // The book lists nothing for another customer's id, just as for an unknown one, so ownership
    // has to be tested first.
    if (auto foreign = foreignContract(*b, call, RestParams::integer(call, "id"))) return *foreign;
    // The id goes on as raw JSON because the book tells a missing one, which lists everything,
    // from a malformed one, which lists nothing.
    return RestCore::ok(FinanceBook::of(*b).records(call.uid, RestParams::json(call, "id")));
  });
  serveReply(core, base + "saveRecord", {"businessType", "leverRate", "effectMonth", "accountNo"},
             [b](const RestCall& call) {
               if (RestParams::text(call, "businessType") != QStringLiteral("3"))
                 return RestParams::failure(QStringLiteral("业务类型不正确"));
               AccountBook& accounts = AccountBook::of(*b);
               const BrokerUser* user = accounts.user(call.uid);
               // An account held by another customer is caught here, since apply would only answer
               // that the account is incorrect. One that nobody holds passes this test and is
               // refused there.
               const std::optional<qint64> owner = accounts.ownerOfTradeAccount(RestParams::text(call, "accountNo"));
               if (owner && *owner != call.uid)
                 return RestCore::of(*b).refuseForeign(call, QStringLiteral("交易账户"), *owner);
               return financeOutcome(FinanceBook::of(*b).apply(
                   call.uid, user ? user->tradeAccountNo : QString(), RestParams::text(call, "accountNo"),
                   RestParams::text(call, "leverRate"), RestParams::text(call, "effectMonth")));
             });
  serveReply(core, base + "levelRecordNotRemind", {"id"}, [b](const RestCall& call) {
    if (auto refused = contractRefusal(*b, call, RestParams::integer(call, "id"))) return *refused;
    // The switch belongs to the user, not to the contract; the id only has to name one of the
    // caller's.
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
    // withPenalty is captured by value because the loop variable is gone by the time a request
    // arrives.
    serveReply(core, base + path, {"applyId"}, [b, withPenalty](const RestCall& call) {
      if (auto refused = contractRefusal(*b, call, RestParams::integer(call, "applyId"))) return *refused;
      return RestCore::ok(financeStopFigures(*b, call.uid, withPenalty));
    });
  }
  serveReply(core, base + "queryLastTradeDate", {"id"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "id");
    // A missing id and a contract outside the caller's list both end without a date, and
    // notOwnContract then picks the reply.
    const std::optional<QString> date =
        id ? FinanceBook::of(*b).lastTradeDate(call.uid, *id, BrokerClock::of(*b).nowMs()) : std::nullopt;
    return date ? RestCore::ok(*date) : notOwnContract(*b, call, id);
  });
  serveReply(core, base + "confirmSignLevelRecord", {"applyId", "defaultDraw"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "applyId");
    // Answered before the id is dereferenced below, which needs a value.
    if (!id) return unknownContract();
    // confirmStop searches the caller's list alone and would call another customer's contract
    // unknown, so the ownership reply has to come first.
    if (auto foreign = foreignContract(*b, call, id)) return *foreign;
    return financeOutcome(FinanceBook::of(*b).confirmStop(call.uid, *id, RestParams::json(call, "defaultDraw")));
  });
  serveReply(core, base + "changeContractRate", {"rate"}, [b](const RestCall& call) {
    // The ratio is expected as its text, such as "1:3", not as the ID that saveRecord takes.
    return financeOutcome(FinanceBook::of(*b).changeRate(call.uid, RestParams::text(call, "rate")));
  });
  serve(core, base + "changeContractMoney", {}, [](const RestCall&) { return QJsonValue(); });
  serveReply(core, base + "renewalLevelRecord", {"id", "types"}, [b](const RestCall& call) {
    const std::optional<qint64> id = RestParams::integer(call, "id");
    if (!id) return unknownContract();
    if (auto foreign = foreignContract(*b, call, id)) return *foreign;
    // Raw JSON lets the book accept both 1 and "1"; it refuses values other than 1 and 2 itself.
    return financeOutcome(FinanceBook::of(*b).renew(call.uid, *id, RestParams::json(call, "types")));
  });
}

}  // namespace

QD_BROKER_MODULE(api_finance, installFinance)
