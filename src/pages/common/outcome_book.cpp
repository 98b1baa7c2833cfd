/*
 * Tracks places whose last request has an unknown outcome until a later read of their list
 * succeeds. An unknown answer opens an entry with a notice and a mark and starts a read; the list
 * reports back through OutcomeRead, which either closes the entry or schedules another attempt.
 */
#include "pages/common/outcome_book.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"

OutcomeBook::~OutcomeBook() {
  for (auto& [place, awaiting] : awaiting_) {
    ClockTimer::release(awaiting.retry);
    Seams::toast().release(awaiting.notice, IToast::Release::kNow);
  }
}

OutcomeBook* OutcomeBook::ofSession(bool make) {
  // The pointer clears itself when the main window's controller deletes the book, so it never
  // dangles between sessions.
  static QPointer<OutcomeBook> book;
  MainLogic* main = ControllerRegistry::find<MainLogic>();
  if (!main || main->isClosed()) return nullptr;
  // A book of an earlier main window (one closed, not yet deleted) is not this session's.
  if (book && book->parent() == main) return book;
  if (!make) return nullptr;
  book = new OutcomeBook(main);
  return book;
}

void OutcomeBook::unknown(RecordPlace place) {
  Awaiting& awaiting = awaiting_[place];
  ClockTimer::release(awaiting.retry);
  // A second unknown answer to the place tells anew.
  Seams::toast().release(awaiting.notice, IToast::Release::kNow);
  awaiting.notice = Seams::toast().hold(UnknownOutcome::text(place));
  // The mark must rise before the read starts, so that this read carries the new value. A read
  // sent at mark 3 cannot settle an answer marked 4; one sent at 4 can.
  awaiting.mark = ++marks_;
  // The answer counts as the first failure: the first read goes at once.
  awaiting.backoff.reset();
  awaiting.backoff.recordFailure();
  attempt(place);
}

bool OutcomeBook::awaitsRead(RecordPlace place) const { return awaiting_.count(place) > 0; }

void OutcomeBook::read(RecordPlace place, quint64 mark) {
  const auto it = awaiting_.find(place);
  if (it == awaiting_.end() || mark < it->second.mark) return;
  ClockTimer::release(it->second.retry);
  Seams::toast().release(it->second.notice, IToast::Release::kAfterShowing);
  awaiting_.erase(it);
}

void OutcomeBook::readFailed(RecordPlace place, QObject* list) {
  const auto it = awaiting_.find(place);
  // One attempt waits at a time.
  if (it == awaiting_.end() || it->second.retry) return;
  Awaiting& awaiting = it->second;
  awaiting.backoff.recordFailure();
  // The timer belongs to the list, which may outlive the book, hence the guarded pointer in the
  // callback.
  awaiting.retry =
      Seams::clock().singleShot(list, awaiting.backoff.nextDelayMs(), [self = QPointer<OutcomeBook>(this), place] {
        if (self) self->attempt(place);
      });
}

void OutcomeBook::attempt(RecordPlace place) {
  const auto it = awaiting_.find(place);
  if (it == awaiting_.end()) return;
  // The fired timer may still exist; left in place, it would make the next failure look as if an
  // attempt were already waiting.
  it->second.retry.clear();
  UnknownOutcome::reread(place);
}

// The mark is taken here, so construct this when the request is sent, not when its answer arrives.
// Without a place or a book, both reports do nothing.
OutcomeRead::OutcomeRead(std::optional<RecordPlace> place) : place_(place) {
  if (!place_) return;
  book_ = OutcomeBook::ofSession();
  if (book_) mark_ = book_->mark();
}

void OutcomeRead::succeeded() const {
  if (book_) book_->read(*place_, mark_);
}

void OutcomeRead::failed(QObject* list) const {
  if (book_) book_->readFailed(*place_, list);
}
