// Transfers between the accounts of the customer's institution: the account
// list and the transfer, taken off the source's transferable amount and
// withheld from the customer's unit until the review.

#include "api_funds/money_book.h"
#include "api_funds/money_refusals.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

const QStringList kTransferKeys{"userid", "sourceid", "targetid", "money", "mark", "currency"};

// Every check comes before the first change, so a refused transfer leaves balances and the capital
// flow as they were.
HttpResponse transferReply(LocalBroker& broker, const RestCall& call) {
  using MoneyRefusals::refuse;
  MoneyBook& book = MoneyBook::of(broker);
  if (auto refused = MoneyRefusals::frozen(book, call)) return *refused;
  // The transfer names no user: the token's user transfers.
  if (!RestParams::json(call, "userid").isNull()) return refuse(QStringLiteral("userid须为空"));
  const QString sourceId = RestParams::text(call, "sourceid");
  const QString targetId = RestParams::text(call, "targetid");
  // May be null here; the loop below returns for any id that is not the customer's, so `source` is
  // set once it has passed.
  MoneyBook::InstitutionAccount* source = book.institutionAccount(call.uid, sourceId);
  for (const QString& id : {sourceId, targetId}) {
    if (book.institutionAccount(call.uid, id)) continue;
    if (const std::optional<qint64> owner = book.institutionOwner(call.uid, id))
      return RestCore::of(broker).refuseForeign(call, QStringLiteral("机构账户"), *owner);
    return refuse(QStringLiteral("该账户不属于您的机构"));
  }
  // The lookup trims ids, so this comparison must too; otherwise "5001" and "5001 " would pass as
  // two accounts.
  if (sourceId.trimmed() == targetId.trimmed()) return refuse(QStringLiteral("转入转出账号不能相同"));
  const QString currency = RestParams::text(call, "currency");
  if (!MoneyBook::isCurrency(currency)) return refuse(QStringLiteral("不支持的币种"));
  const std::optional<qint64> cents = MoneyRefusals::positiveCents(RestParams::text(call, "money"));
  if (!cents) return refuse(QStringLiteral("转账金额须为大于0且最多两位小数的数字"));
  // A reference into the stored account, so the subtraction lasts. The currency was checked first
  // because operator[] would add a zero entry for an unknown code.
  qint64& transferable = source->transferableCents[currency];
  // The full amount may go. With 5,000,000 cents transferable, "100.50" becomes 10050 and leaves
  // 4,989,950.
  if (*cents > transferable) return refuse(QStringLiteral("转账金额超过可转出金额"));
  transferable -= *cents;
  // The empty target currency makes the row repeat the source currency.
  book.accept(call.uid, 27, QStringLiteral("机构内转"), currency, *cents, {}, RestParams::text(call, "mark"));
  return RestCore::ok();
}

void installTransfer(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  // This path requires "userid", unlike the transfer, which refuses one. Another user's id gets
  // the ownership reply, and a missing one is refused rather than taken from the token.
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/organ/queryOrganList"), kTransferKeys,
                         [&broker](const RestCall& call) {
                           // The list names the user: only the token's own.
                           const std::optional<qint64> named = RestParams::integer(call, "userid");
                           if (named && *named != call.uid)
                             return RestCore::of(broker).refuseForeign(call, QStringLiteral("账户"), *named);
                           if (!named) return MoneyRefusals::refuse(QStringLiteral("只能查询本人机构的账户"));
                           QJsonArray accounts;
                           // Asking for the list builds the accounts on first use, and later calls
                           // show the amounts left after transfers.
                           for (const MoneyBook::InstitutionAccount& a : MoneyBook::of(broker).institution(call.uid))
                             accounts.append(MoneyBook::accountJson(a));
                           return RestCore::ok(accounts);
                         });
  // Both handlers hold the broker by reference, so it must outlive the routes registered here.
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/organ/innerTransefer"), kTransferKeys,
                         [&broker](const RestCall& call) { return transferReply(broker, call); });
}

}  // namespace

QD_BROKER_MODULE(api_transfer, installTransfer)
