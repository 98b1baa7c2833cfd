#pragma once

// What the sockets push, announced as they announce it and served before the
// call returns: for tests of the pages that follow quotes and refreshes.

#include "services/bean/socket/ys_hq_info.h"
#include "support/event_loop_wait.h"
#include "utils/eventbus/socket_pushes.h"

#include <memory>

inline void pushQuote(std::shared_ptr<const YsHqInfo> quote) {
  SocketPushes::announceQuote(std::move(quote));
  drainEvents();
}

inline void pushQuote(const YsHqInfo& quote) { pushQuote(std::make_shared<const YsHqInfo>(quote)); }

inline void pushRefresh(SocketPushes::Push push) {
  SocketPushes::announce(push);
  drainEvents();
}
