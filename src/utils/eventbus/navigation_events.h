#pragma once

// Moving around the main window: keys, page changes and the chosen stock.

#include "utils/eventbus/bus_event.h"
#include "utils/eventbus/main_navigation.h"  // StockChoice

#include <QKeyEvent>

#include <memory>

class StockInfo;

// A key event of the main window. The event is copied, since delivery comes
// after the original is gone.
struct EventKeyBoard : BusEvent {
  explicit EventKeyBoard(const QKeyEvent& keyEvent)
      : event(std::shared_ptr<const QKeyEvent>(static_cast<QKeyEvent*>(keyEvent.clone()))) {}
  std::shared_ptr<const QKeyEvent> event;
};

struct EventJumpPageView : BusEvent {
  explicit EventJumpPageView(int page = 0) : page(page) {}
  int page;
};

// `page` is the index of a main-window page (MainState::Page).
struct EventPageViewChange : BusEvent {
  explicit EventPageViewChange(int page = 0, bool sameTab = false) : page(page), sameTab(sameTab) {}
  int page;
  bool sameTab;
};

struct EventChooseStock : BusEvent {
  explicit EventChooseStock(std::shared_ptr<const StockInfo> stock = {}, StockChoice choice = {})
      : stock(std::move(stock)), onlyIfNone(choice.onlyIfNone), isIndex(choice.isIndex) {}
  std::shared_ptr<const StockInfo> stock;
  bool onlyIfNone;
  bool isIndex;
};
