#pragma once

// Moving around the main window (its pages, the chosen stock, the keys)
// without naming the events. The pages and their tests include this small
// header instead of the event types, so a change to the navigation events
// recompiles the one source that defines them, not every page.
//
//   pageSub_ = MainNavigation::onPageChange(this, bound([this](int page, bool sameTab) { ... }));
//   MainNavigation::chooseStock(stock, {.isIndex = true});
//   MainNavigation::jumpToPage(MainState::kStock);

#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>

class QKeyEvent;
class QObject;
class StockInfo;

// How the stock page takes a chosen stock, by name:
//   MainNavigation::chooseStock(stock, {.onlyIfNone = false, .isIndex = true})
struct StockChoice {
  bool onlyIfNone = false;  // only when no stock is chosen yet
  bool isIndex = false;     // the stock is a market index
};

namespace MainNavigation {

// The main window shows `page` (MainState::Page); `sameTab` when the tab in
// front was tapped again.
EventSubscription onPageChange(QObject* owner, std::function<void(int page, bool sameTab)> handler);
void announcePageChange(int page, bool sameTab = false);

// Asks the main window to show `page`.
EventSubscription onJumpToPage(QObject* owner, std::function<void(int page)> handler);
void jumpToPage(int page);

// A key of the main window, for the page that acts on it.
EventSubscription onKey(QObject* owner, std::function<void(const QKeyEvent& key)> handler);
// Announces a copy of `key`: delivery comes after the original is gone.
void announceKey(const QKeyEvent& key);

// The stock page is to show `stock`.
EventSubscription onChooseStock(
    QObject* owner, std::function<void(const std::shared_ptr<const StockInfo>& stock, StockChoice choice)> handler);
void chooseStock(std::shared_ptr<const StockInfo> stock, StockChoice choice = {});

}  // namespace MainNavigation
