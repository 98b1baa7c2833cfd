#pragma once

// Moving around the main window as its pages announce it, served before the
// call returns: for tests of the pages that follow it.

#include "support/event_loop_wait.h"
#include "utils/eventbus/main_navigation.h"

#include <memory>

class QKeyEvent;

inline void servePageChange(int page, bool sameTab = false) {
  MainNavigation::announcePageChange(page, sameTab);
  drainEvents();
}

inline void serveStockChoice(std::shared_ptr<const StockInfo> stock, StockChoice choice = {}) {
  MainNavigation::chooseStock(std::move(stock), choice);
  drainEvents();
}

inline void serveKey(const QKeyEvent& key) {
  MainNavigation::announceKey(key);
  drainEvents();
}
