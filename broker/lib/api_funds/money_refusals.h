#pragma once

#include "api_funds/money_book.h"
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

// `text` as an amount greater than 0 with at most two decimals.
inline std::optional<qint64> positiveCents(const QString& text) {
  const std::optional<qint64> cents = MoneyBook::centsOf(text);
  if (!cents || *cents <= 0) return std::nullopt;
  return cents;
}

}  // namespace MoneyRefusals
