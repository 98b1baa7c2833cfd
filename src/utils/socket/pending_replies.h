#pragma once

#include "utils/seams/clock_timer.h"
#include "utils/socket/msg_id_source.h"
#include "utils/socket/trade_reply.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

// Orders and cancels awaiting their reply, oldest first. A reply goes to the
// entry with its msgId, else to the oldest; each entry fails after a time
// limit (and `givenUp` runs: the connection goes with it), and all fail
// together when the connection goes. A reply naming a request of this
// connection already answered or given up (a late or a repeated reply) never
// reaches another request: it tells nothing of the requests still waiting.
// Handlers run from the event loop (a queued call on their context),
// never inside the socket's read loop, and not at all once their context is
// gone.
class PendingReplies {
 public:
  static constexpr qint64 kDefaultTimeoutMs = 15000;
  // The finished requests whose msgIds are kept, the latest ones.
  static constexpr int kRememberedFinished = 256;

  // Where a reply went.
  enum class Delivery {
    Delivered,
    Repeated,   // a second reply to a request answered already: dropped
    Unmatched,  // no request waits for it (one given up, or none at all)
  };

  // Timers belong to `timerContext`; `givenUp` runs after an entry failed at
  // its time-out.
  explicit PendingReplies(QObject* timerContext, qint64 timeoutMs = kDefaultTimeoutMs,
                          std::function<void()> givenUp = {});
  ~PendingReplies();
  PendingReplies(const PendingReplies&) = delete;
  PendingReplies& operator=(const PendingReplies&) = delete;

  // A msgId from `ids` that no pending entry carries.
  qint64 drawUniqueId(const MsgIdSource& ids) const;
  void add(qint64 msgId, QObject* context, TradeReplyHandler handler);
  // Hands `frame` to the matching (or oldest) entry, unless the reply names a
  // finished request or none waits.
  Delivery deliver(std::optional<qint64> msgId, const QByteArray& frame);
  // Fails every entry; the connection went, and its finished requests with it.
  void failAll(TradeReply::Failure reason);
  int size() const { return int(entries_.size()); }

  // Runs `handler` with `reply` from the event loop, unless `context` (when
  // given) is gone by then.
  static void post(QObject* context, TradeReplyHandler handler, TradeReply reply);

 private:
  struct Entry {
    qint64 msgId;
    bool hasContext;
    QPointer<QObject> context;
    TradeReplyHandler handler;
    QPointer<ClockTimer> timer;
    quint64 serial;
  };

  struct Finished {
    qint64 msgId;
    bool givenUp;
  };

  void expire(quint64 serial);
  const Finished* finished(qint64 msgId) const;
  void rememberFinished(qint64 msgId, bool givenUp);
  static void finish(Entry& entry, TradeReply reply);

  QObject* timerContext_;
  qint64 timeoutMs_;
  std::function<void()> givenUp_;
  quint64 nextSerial_ = 0;
  std::deque<Entry> entries_;
  std::deque<Finished> finished_;  // oldest first
};
