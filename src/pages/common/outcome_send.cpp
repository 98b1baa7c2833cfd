/*
 * Wraps a form's request with the handling of its unanswered and refused paths. Sending first
 * consults the session's book: a place still awaiting its read leads to a question, otherwise the
 * request goes at once. The callbacks hold their own copies of the context, place and idle
 * function, so they can outlive this object.
 */
#include "pages/common/outcome_send.h"

#include "pages/common/outcome_book.h"
#include "pages/common/resend_question.h"
#include "router/qd_logic.h"
#include "services/bean/common/base_response.h"
#include "utils/seams/toast.h"

OutcomeSend::OutcomeSend(QObject* context, RecordPlace place, std::function<void()> idle)
    : context_(context), place_(place), idle_(std::move(idle)) {}

bool OutcomeSend::live(const QPointer<QObject>& context) {
  if (!context) return false;
  const auto* logic = qobject_cast<const QDLogic*>(context.data());
  // A context that is not a QDLogic, such as a dialog, counts as live for as long as it exists.
  return !logic || !logic->isClosed();
}

void OutcomeSend::send(Send send) const {
  Unanswered unknown = [context = context_, place = place_, idle = idle_] {
    if (!live(context)) return;
    if (idle) idle();
    if (OutcomeBook* book = OutcomeBook::ofSession(true)) return book->unknown(place);
    // No session to keep it in: told once, its list read once.
    Seams::toast().toast(UnknownOutcome::text(place));
    UnknownOutcome::reread(place);
  };
  const OutcomeBook* book = OutcomeBook::ofSession();
  // Looking the book up without making one suffices here: no book means that no place awaits a
  // read.
  if (!book || !book->awaitsRead(place_)) return send(std::move(unknown));
  ResendQuestion::ask([context = context_, idle = idle_, send = std::move(send), unknown](bool yes) {
    if (!live(context)) return;
    if (yes) return send(unknown);
    // Declining never reaches the request's own paths, so the busy state has to end here.
    if (idle) idle();
  });
}

std::function<void(const BaseResponse& failure)> OutcomeSend::refused() const {
  return [context = context_, idle = idle_](const BaseResponse& failure) {
    if (!live(context)) return;
    if (idle) idle();
    Seams::toast().toast(failure.msg);
  };
}
