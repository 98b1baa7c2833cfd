#pragma once

#include "api_funds/funds_state.h"
#include "api_funds/money_book.h"
#include "local_broker.h"
#include "rest/rest_params.h"

#include <optional>

// The refusals the money paths share: each a non-success code and a
// readable "msg".
namespace MoneyRefusals {

inline HttpResponse refuse(const QString& msg) { return RestParams::failure(msg); }

// A frozen customer moves no money.
inline std::optional<HttpResponse> frozen(MoneyBook& book, const RestCall& call) {
  if (book.isFrozen(call.uid)) return refuse(QStringLiteral("账户已冻结，无法办理资金业务"));
  return std::nullopt;
}

// Money moves only to or from the customer's own card: another customer's
// card gets the ownership reply, an unknown one "银行卡不存在".
inline std::optional<HttpResponse> notOwnCard(LocalBroker& broker, const RestCall& call, std::optional<qint64> cardId) {
  FundsState& cards = FundsState::of(broker);
  if (cardId && cards.ownsCard(call.uid, *cardId)) return std::nullopt;
  if (const std::optional<qint64> owner = cardId ? cards.cardOwner(*cardId) : std::nullopt)
    return RestCore::of(broker).refuseForeign(call, QStringLiteral("银行卡"), *owner);
  return refuse(QStringLiteral("银行卡不存在"));
}

// `text` as an amount greater than 0 with at most two decimals.
inline std::optional<qint64> positiveCents(const QString& text) {
  const std::optional<qint64> cents = MoneyBook::centsOf(text);
  if (!cents || *cents <= 0) return std::nullopt;
  return cents;
}

}  // namespace MoneyRefusals
