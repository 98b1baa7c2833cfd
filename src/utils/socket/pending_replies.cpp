/*
 * Matches trade replies to the requests waiting for them. An entry leaves by an answer, its timer
 * or a collective failure, and each path takes it out of `entries_` before `finish` stops the
 * timer and posts the handler. Answered and timed-out ids go to `finished_`, which `deliver` and
 * `drawUniqueId` consult.
 */
#include "utils/socket/pending_replies.h"

#include "utils/seams/clock.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <exception>

PendingReplies::PendingReplies(QObject* timerContext, qint64 timeoutMs, std::function<void()> givenUp)
    : timerContext_(timerContext), timeoutMs_(timeoutMs), givenUp_(std::move(givenUp)) {}

PendingReplies::~PendingReplies() {
  // The timer callbacks capture `this`, so none may outlive it. Handlers still waiting are dropped
  // without a call.
  for (Entry& entry : entries_) delete entry.timer.data();
}

qint64 PendingReplies::drawUniqueId(const MsgIdSource& ids) const {
  for (;;) {
    const qint64 id = ids();
    const bool taken = std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.msgId == id; });
    // A late reply to a finished request must not find a new one of its msgId.
    if (!taken && !finished(id)) return id;
  }
}

void PendingReplies::add(qint64 msgId, QObject* context, TradeReplyHandler handler) {
  const quint64 serial = nextSerial_++;
  // `hasContext` is kept apart because the QPointer turns null when its object dies: only both
  // together tell "gone" from "never given".
  Entry entry{msgId, context != nullptr, context, std::move(handler), nullptr, serial};
  // The callback looks its entry up by serial, which stays unique even if two entries carry the
  // same msgId.
  entry.timer = Seams::clock().singleShot(timerContext_, timeoutMs_, [this, serial] { expire(serial); });
  entries_.push_back(std::move(entry));
}

PendingReplies::Delivery PendingReplies::deliver(std::optional<qint64> msgId, const QByteArray& frame) {
  // Without an id, or with one neither pending nor remembered, the match stays on the oldest
  // entry.
  auto match = entries_.begin();
  if (msgId) {
    auto byId = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.msgId == *msgId; });
    if (byId != entries_.end())
      match = byId;
    else if (const Finished* done = finished(*msgId))
      return done->givenUp ? Delivery::Unmatched : Delivery::Repeated;
  }
  if (match == entries_.end()) return Delivery::Unmatched;
  Entry entry = std::move(*match);
  entries_.erase(match);
  rememberFinished(entry.msgId, false);
  finish(entry, TradeReply{TradeReply::Failure::None, frame});
  return Delivery::Delivered;
}

void PendingReplies::failAll(TradeReply::Failure reason) {
  // Ids remembered from the old connection must not swallow replies on the next one.
  finished_.clear();
  std::deque<Entry> failed;
  failed.swap(entries_);
  for (Entry& entry : failed) finish(entry, TradeReply{reason, {}});
}

const PendingReplies::Finished* PendingReplies::finished(qint64 msgId) const {
  auto it = std::find_if(finished_.begin(), finished_.end(), [msgId](const Finished& f) { return f.msgId == msgId; });
  return it == finished_.end() ? nullptr : &*it;
}

void PendingReplies::rememberFinished(qint64 msgId, bool givenUp) {
  finished_.push_back({msgId, givenUp});
  // The 257th id pushes out the oldest; a reply to that one would then go to the oldest waiting
  // entry.
  if (finished_.size() > size_t(kRememberedFinished)) finished_.pop_front();
}

void PendingReplies::expire(quint64 serial) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [serial](const Entry& e) { return e.serial == serial; });
  if (it == entries_.end()) return;
  Entry entry = std::move(*it);
  entries_.erase(it);
  rememberFinished(entry.msgId, true);
  finish(entry, TradeReply{TradeReply::Failure::TimedOut, {}});
  // Runs last, with the entry already out of the deque, so a callback that calls `failAll` cannot
  // fail it twice.
  if (givenUp_) givenUp_();
}

void PendingReplies::finish(Entry& entry, TradeReply reply) {
  // Possibly called from this very timer's callback: never delete it in place.
  if (entry.timer) {
    entry.timer->stop();
    entry.timer->deleteLater();
  }
  if (entry.hasContext && !entry.context) return;  // the sender is gone
  post(entry.context, std::move(entry.handler), std::move(reply));
}

void PendingReplies::post(QObject* context, TradeReplyHandler handler, TradeReply reply) {
  if (!handler) return;
  // Without a context the application object carries the call; with neither, the reply is dropped.
  QObject* target = context ? context : QCoreApplication::instance();
  if (!target) return;
  QMetaObject::invokeMethod(
      target,
      [handler = std::move(handler), reply = std::move(reply)] {
        // An exception must not travel into Qt's event loop, so it ends here as a warning.
        try {
          handler(reply);
        } catch (const std::exception& e) {
          qWarning() << "trade reply handler failed:" << e.what();
        } catch (...) {
          qWarning() << "trade reply handler failed";
        }
      },
      Qt::QueuedConnection);
}
