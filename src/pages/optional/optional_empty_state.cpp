/*
 * Hands the watchlist's message and picture name to the general empty state.
 */
#include "pages/optional/optional_empty_state.h"

OptionalEmptyState::OptionalEmptyState(QWidget* parent)
    : EmptyState(QStringLiteral("暂无自选记录"), QStringLiteral("defaultpage_optional"), parent) {
  setObjectName(QStringLiteral("watchlistEmptyState"));
}
