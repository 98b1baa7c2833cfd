// Withdrawals: the withdrawable amount with its penalty rate, and the
// withdrawal to one of the customer's cards, withheld until the review.

#include "api_account/account_book.h"
#include "api_funds/funds_state.h"
#include "api_funds/money_book.h"
#include "api_funds/money_refusals.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

// Turns cents into units: 12345 becomes 123.45. A negative balance shows as it is in "currentCash"
// but as 0 in "withDrawcash", so -500 gives -5 and 0. The contract id is passed on only when there
// is interest; otherwise the record id is 0.
QJsonObject withdrawableJson(qint64 currentCents, double interest, qint64 contractId) {
  const double current = double(currentCents) / 100;
  return QJsonObject{{"currentCash", current},
                     {"interest", interest},
                     {"withDrawcash", std::max(current, 0.0)},
                     {"remainderCash", 0.0},
                     {"levleRecordId", interest == 0 ? 0 : contractId}};
}

constexpr qint64 kPenaltyContract = 7046;

// {"currency"} for the customer's own units; {"userid": an institution
// account, "currency"} for what that account may transfer.
HttpResponse withdrawableReply(LocalBroker& broker, const RestCall& call) {
  MoneyBook& book = MoneyBook::of(broker);
  using MoneyRefusals::refuse;
  const QString currency = RestParams::text(call, "currency");
  if (!MoneyBook::isCurrency(currency)) return refuse(QStringLiteral("不支持的币种"));
  const QString account = RestParams::text(call, "userid");
  // The route insists on the currency alone, so "userid" may be left out. The customer's own id
  // means the same as none.
  if (account.isEmpty() || account == QString::number(call.uid)) {
    const MoneyBook::Withdrawable w = book.withdrawable(call.uid, currency);
    return RestCore::ok(withdrawableJson(w.currentCents, w.interest, kPenaltyContract));
  }
  // The lookup is tied to the calling customer. An account it does not find gets the ownership
  // reply if it has another owner, and a plain refusal otherwise.
  const MoneyBook::InstitutionAccount* source = book.institutionAccount(call.uid, account);
  if (!source) {
    if (const std::optional<qint64> owner = book.institutionOwner(call.uid, account))
      return RestCore::of(broker).refuseForeign(call, QStringLiteral("机构账户"), *owner);
    return refuse(QStringLiteral("该账户不属于您的机构"));
  }
  return RestCore::ok(withdrawableJson(source->transferableCents.value(currency), source->interest, kPenaltyContract));
}

void installCash(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest"), {"currency"},
                         [&broker](const RestCall& call) { return withdrawableReply(broker, call); });
  RestParams::serveReply(
      core, QStringLiteral("FinanceAppAPI/charge/withdrawal"), {"money", "accountNo", "bankId", "currency"},
      [&broker](const RestCall& call) {
        using MoneyRefusals::refuse;
        MoneyBook& book = MoneyBook::of(broker);
        if (auto refused = MoneyRefusals::frozen(book, call)) return *refused;
        AccountBook& accounts = AccountBook::of(broker);
        const BrokerUser* user = accounts.user(call.uid);
        const QString accountNo = RestParams::text(call, "accountNo");
        // The empty check matters: a customer without a trade account would otherwise match a
        // request whose accountNo is empty.
        if (!user || user->tradeAccountNo.isEmpty() || accountNo != user->tradeAccountNo) {
          if (const std::optional<qint64> owner = accounts.ownerOfTradeAccount(accountNo))
            return RestCore::of(broker).refuseForeign(call, QStringLiteral("资金账户"), *owner);
          return refuse(QStringLiteral("资金账户不属于当前用户"));
        }
        if (auto refused = MoneyRefusals::notOwnCard(broker, call, RestParams::integer(call, "bankId")))
          return *refused;
        const QString currency = RestParams::text(call, "currency");
        if (!MoneyBook::isCurrency(currency)) return refuse(QStringLiteral("不支持的币种"));
        // The amount is handled as whole cents from here on, so the comparison with the balance is
        // exact and free of rounding.
        const std::optional<qint64> cents = MoneyRefusals::positiveCents(RestParams::text(call, "money"));
        if (!cents) return refuse(QStringLiteral("提现金额须为大于0且最多两位小数的数字"));
        // The whole amount may be taken: with 10000 cents available, 100.00 passes and 100.01 is
        // refused. The penalty interest plays no part in this limit.
        if (*cents > book.withdrawable(call.uid, currency).currentCents)
          return refuse(QStringLiteral("提现金额超过可提现金额"));
        // Reached only once the frozen state, trade account, card, currency and amount have all
        // passed; a refused request therefore leaves no entry in the book.
        book.accept(call.uid, 4, QStringLiteral("提现"), currency, *cents);
        return RestCore::ok();
      });
}

}  // namespace

QD_BROKER_MODULE(api_cash, installCash)
