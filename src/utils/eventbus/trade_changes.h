#pragma once

// Following and announcing what happens on the trade page (its list tabs,
// its order forms, the algorithmic orders) without naming the events. The
// trade pages and their tests include this small header instead of the event
// types, so a change to the trade events recompiles the one source that
// defines the mapping, not every trade page.
//
//   pageSub_ = TradeChanges::onListPage(this, bound([this](int page, qint64 algorithmId) { ... }));
//   TradeChanges::announce(TradeChanges::Signal::kAlgorithmSwitch);

#include "utils/eventbus/event_subscription.h"

#include <QtGlobal>

#include <functional>

class QObject;

namespace TradeChanges {

// What carries nothing but its kind.
enum class Signal {
  kRefreshAlgorithmPage,  // an algorithmic order was accepted: the algorithmic order list reloads
  kTradeTypeRefresh,      // the order pane collapsed or came back
  kAlgorithmSwitch,       // algorithmic trading was switched on or off
  kSuccessInquiryOption,  // an option inquiry was sent: the inquiry list reloads
};

// The trade page's list tabs show `page` (again, when the tab in front was
// tapped), filtered to the open orders of algorithmic order `algorithmId`
// (0: none).
EventSubscription onListPage(QObject* owner, std::function<void(int page, qint64 algorithmId)> handler);
void announceListPage(int page, qint64 algorithmId = 0);

// The algorithmic order list asks for the open orders of `algorithmId`.
EventSubscription onSkipToOrderPage(QObject* owner, std::function<void(qint64 algorithmId)> handler);
void skipToOrderPage(qint64 algorithmId);

// `handler` runs after each `signal` for as long as `owner` lives.
EventSubscription on(QObject* owner, Signal signal, std::function<void()> handler);
void announce(Signal signal);

}  // namespace TradeChanges
