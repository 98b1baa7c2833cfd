#pragma once

#include "utils/common/delivery_context.h"

#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Work too long for one frame of the GUI thread (decoding and filing the
// stock universe): `produce` runs on a worker thread, and its finished result
// is moved to `deliver` on the application's event loop. Nothing is shared
// on the way: `produce` works only on what it captured by value, and its
// captures die on the worker. The delivery follows delivery_context.h (dropped
// once `context` is gone). The application waits for running jobs before it
// ends; their deliveries are then dropped.
namespace BackgroundJob {

// The worker side: runs `job` on one of the workers.
void post(std::function<void()> job);
// Queues `step` on the application's event loop (nothing once it has ended).
void toEventLoop(std::function<void()> step);
// Waits until every posted job has run; false when the time ran out.
bool waitForPending(int timeoutMs);

template <class Produce, class Deliver>
void run(QObject* context, Produce produce, Deliver deliver) {
  using Result = std::invoke_result_t<Produce&>;
  post([owner = DeliveryContext(context), produce = std::move(produce), deliver = std::move(deliver)]() mutable {
    auto result = std::make_shared<Result>(produce());
    toEventLoop([owner, result, deliver = std::move(deliver)]() mutable {
      if (owner.alive()) deliver(std::move(*result));
    });
  });
}

}  // namespace BackgroundJob
