// The currency exchange: an application to convert an amount of one unit's
// available principal into another currency, withheld until the review.

#include "api_funds/money_book.h"
#include "api_funds/money_refusals.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

namespace {

// Registers the one exchange path, whose handler checks the customer, the two currencies and the
// amount in turn and then hands the application to MoneyBook; a failed check returns its refusal
// before the application is handed over.
void installExchange(LocalBroker& broker) {
  RestParams::serveReply(
      RestCore::of(broker), QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"),
      {"currency", "tcurrency", "amount", "remark"}, [&broker](const RestCall& call) {
        using MoneyRefusals::refuse;
        MoneyBook& book = MoneyBook::of(broker);
        if (auto refused = MoneyRefusals::frozen(book, call)) return *refused;
        const QString from = RestParams::text(call, "currency");
        const QString to = RestParams::text(call, "tcurrency");
        if (!MoneyBook::isCurrency(from) || !MoneyBook::isCurrency(to)) return refuse(QStringLiteral("不支持的币种"));
        if (from == to) return refuse(QStringLiteral("换出币种与换入币种不能相同"));
        const std::optional<qint64> cents = MoneyRefusals::positiveCents(RestParams::text(call, "amount"));
        if (!cents) return refuse(QStringLiteral("换汇金额须为大于0且最多两位小数的数字"));
        // Compared in cents against the source currency alone, which is why the currency is
        // checked earlier. The whole balance may go: with 50000 cents available, 50000 passes and
        // 50001 is refused.
        if (*cents > book.availableCents(call.uid, from))
          return refuse(QStringLiteral("换汇金额超过%1可用本金").arg(from));
        book.accept(call.uid, 28, QStringLiteral("换汇"), from, *cents, to, RestParams::text(call, "remark"));
        return RestCore::ok();
      });
}

}  // namespace

QD_BROKER_MODULE(api_exchange, installExchange)
