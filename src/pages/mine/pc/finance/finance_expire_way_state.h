#pragma once

// The way the user picked in the expiry choice: -1 while none was picked.
struct FinanceExpireWayState {
  int partIndex = -1;
};
