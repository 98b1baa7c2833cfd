#pragma once

#include "widgets/controls/empty_state.h"

// "暂无自选记录" under the themed empty-watchlist picture, centred; shown by
// the watchlist page and the side lists when they have no entries.
class OptionalEmptyState final : public EmptyState {
 public:
  explicit OptionalEmptyState(QWidget* parent = nullptr);
};
