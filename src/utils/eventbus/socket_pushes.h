#pragma once

// Following and announcing what the trade and quote sockets push (quotes,
// the refresh pushes, the end of a session) without naming their events.
// Pages and tests include this small header instead of the event types, so a
// change to the socket events recompiles the one source that defines the
// mapping, not every page that shows a live price.
//
//   quoteSub_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& q) { handleMarket(q); }));
//   orderSub_ = SocketPushes::on(this, SocketPushes::Push::kOrderRefresh, bound([this] { reload(); }));

#include "utils/eventbus/event_subscription.h"

#include <functional>
#include <memory>

class QObject;
class YsHqInfo;

namespace SocketPushes {

// The pushes that carry nothing but their kind, one per event of the sockets.
enum class Push {
  kLoginOutRefresh,      // the session ended (signed out elsewhere, token expired)
  kAssetRefresh,         // the trade socket: the funds changed
  kOrderRefresh,         // an order changed
  kPositionRefresh,      // a position changed
  kPositionRefreshOver,  // the main window read the positions again
  kPositionRefreshRate,  // listened to, never fired by the client itself
  kRQChange,             // the securities-lending pool changed
  kMessageRefresh,       // a message arrived for the message centre
  kMarginRate,           // a security's margin rate changed
  kMQConnected,          // listened to, never fired by the client itself
  kConnectionChanged,    // a connection the session opened went down or came back
};

// `handler` runs for each pushed quote for as long as `owner` lives.
EventSubscription onQuote(QObject* owner, std::function<void(const YsHqInfo&)> handler);

// `handler` runs after each push of `push` for as long as `owner` lives.
EventSubscription on(QObject* owner, Push push, std::function<void()> handler);

// Tells every follower of quotes about `quote` (shared, never copied per follower).
void announceQuote(std::shared_ptr<const YsHqInfo> quote);

// Tells every follower of `push` that it happened.
void announce(Push push);

}  // namespace SocketPushes
