#pragma once

// Where the user stands with the securities account.
enum StockLogin : int {
  kNoStockAccount = 0,    // none enabled
  kStockNotLoggedIn = 1,  // enabled, not logged in
  kStockLoggedIn = 2,
};
