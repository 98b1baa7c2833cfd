#pragma once

// What the mine page frame keeps: the selected tab of its lower storey
// (0 capital flow, 1 financing records, 2 bank cards).
struct MineState {
  enum Tab { kCapitalFlow = 0, kFinanceRecord = 1, kBankCard = 2 };
  static constexpr int kTabCount = 3;

  int listSelectedType = kCapitalFlow;
};
