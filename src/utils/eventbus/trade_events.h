#pragma once

// The trade page's lists, its order forms and the algorithmic orders.

#include "utils/eventbus/bus_event.h"

#include <QtGlobal>

struct EventTradePageViewChange : BusEvent {
  explicit EventTradePageViewChange(int page = 0, qint64 algorithmId = 0) : page(page), algorithmId(algorithmId) {}
  int page;            // index of a trade page
  qint64 algorithmId;  // 0: none
};

QD_BUS_EVENT(EventRefreshAlgorithmPage);

struct EventSkipToOrderPage : BusEvent {
  explicit EventSkipToOrderPage(qint64 algorithmId = 0) : algorithmId(algorithmId) {}
  qint64 algorithmId;
};

QD_BUS_EVENT(EventTradeTypeRefresh);
QD_BUS_EVENT(EventAlgorithmSwitch);
QD_BUS_EVENT(EventSuccessInquiryOption);
