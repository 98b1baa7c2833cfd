#pragma once

#include <QString>

// The exchange dialog's choices and fields; empty at every opening.
struct ExchangeState {
  QString amountText;  // as shown, with separators
  QString remarkText;
  QString outCurrency;    // "HKD", "CNH", "USD" or empty
  QString availableText;  // the source unit's available principal as shown
  QString inCurrency;
  int outIndex = -1;  // 0 HKD, 1 CNH, 2 USD, -1 none
  int inIndex = -1;
};
