#pragma once

// What the trade and quote sockets and the session report: pushed quotes,
// the refresh pushes of the trade socket, the end of a session. Records of
// other areas travel as shared immutable objects, declared here by name only,
// so one fired event never copies them per listener.

#include "utils/eventbus/bus_event.h"

#include <memory>

class YsHqInfo;

// One pushed quote (last price not zero), shared by all listeners.
struct EventMarket : BusEvent {
  explicit EventMarket(std::shared_ptr<const YsHqInfo> info = {}) : info(std::move(info)) {}
  std::shared_ptr<const YsHqInfo> info;
};

QD_BUS_EVENT(EventLoginOutRefresh);
QD_BUS_EVENT(EventAssetRefresh);
QD_BUS_EVENT(EventOrderRefresh);
QD_BUS_EVENT(EventPositionRefresh);
QD_BUS_EVENT(EventRQChange);
QD_BUS_EVENT(EventMessageRefresh);
QD_BUS_EVENT(EventPositionRefreshOver);
// A security's margin rate changed (trade socket push); the order forms reload its rules.
QD_BUS_EVENT(EventMarginRate);
// Listened to, never fired by the client itself.
QD_BUS_EVENT(EventMQConnected);
QD_BUS_EVENT(EventPositionRefreshRate);
// A trade or quote connection the session opened went down or came back.
QD_BUS_EVENT(EventSocketConnectionChanged);
