#pragma once

#include "pages/common/unknown_outcome.h"
#include "utils/socket/reconnect_backoff.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>

class ClockTimer;

// What the signed-in session keeps of the requests answered as of unknown
// outcome (OutcomeSend), by the place whose list tells what the broker did,
// until that list has read once after the answer:
//   - the notice "提交结果未知，请查看…" stays on screen, held (IToast::hold),
//     so that no later toast (a refresh's failure, say) takes its place; once
//     the list has read, the record or its absence shows there, and the
//     notice goes after an ordinary toast's time. A customer who never opens
//     a list that was not built yet keeps the notice until the list's first
//     read (when it is shown) or the session's end.
//   - the list is read again, quietly, at once and then, while reads fail,
//     through the sockets' back-off (1 s doubling to 30 s) on the clock seam,
//     so that once the path is back the record shows without a click. The
//     capital flow switches to the place's record type for it. A list not
//     built yet reads on its first showing instead. Attempts stop once a read
//     succeeds, and go with the list's controller (their timer is its child)
//     and with the session.
//   - a form that sends to the place again asks first (OutcomeSend).
// Only a read sent after the answer counts: one on its way before may tell
// of a broker that had not taken the request yet.
//
// The book is a child of the main window's controller, so that the session's
// end (which replaces the main route) takes it with everything it holds.
class OutcomeBook final : public QObject {
 public:
  ~OutcomeBook() override;

  // The signed-in session's book, made now when `make`; none without a main
  // window (or while its controller closes).
  static OutcomeBook* ofSession(bool make = false);

  // A request to `place` was answered as of unknown outcome: the notice
  // held, the place awaiting its read, a read at once.
  void unknown(RecordPlace place);
  bool awaitsRead(RecordPlace place) const;

  // Taken when a list sends a read (OutcomeRead): reads sent after an
  // unknown answer carry a later mark.
  quint64 mark() const { return marks_; }
  // A read of `place` sent at `mark` succeeded: the place no longer awaits.
  void read(RecordPlace place, quint64 mark);
  // A read of `place` failed: the next one waits for the back-off, on a timer
  // belonging to `list`.
  void readFailed(RecordPlace place, QObject* list);

 private:
  struct Awaiting {
    quint64 mark = 0;  // of the unknown answer
    int notice = 0;    // the held notice
    ReconnectBackoff backoff;
    QPointer<ClockTimer> retry;
  };

  explicit OutcomeBook(QObject* parent) : QObject(parent) {}
  void attempt(RecordPlace place);

  std::map<RecordPlace, Awaiting> awaiting_;
  quint64 marks_ = 0;
};

// One read of a list that tells outcomes, taken when the read is sent and
// reported when it is answered, so that the session's book learns of every
// read of the list, the customer's own included.
//
//   const OutcomeRead read(RecordPlace::kFinancing);
//   FinanceApi::getLFinanceList(this, {}, bound([this, read](...) { ...; read.succeeded(); }), ...,
//                               bound([this, read](...) { ...; read.failed(this); }));
class OutcomeRead {
 public:
  // Nothing to report without a place (a record type no request names).
  explicit OutcomeRead(std::optional<RecordPlace> place);

  void succeeded() const;
  void failed(QObject* list) const;

 private:
  QPointer<OutcomeBook> book_;
  std::optional<RecordPlace> place_;
  quint64 mark_ = 0;
};
