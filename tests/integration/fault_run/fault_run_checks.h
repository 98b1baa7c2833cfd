#pragma once

#include "integration/fault_run/fault_run_record.h"

#include <QHash>
#include <QSet>

#include <string>

// The rules the fault run checks after every episode, each over the run's
// record and what the broker and the window hold; each answers what broke
// them, "" when they hold.
namespace FaultRunChecks {

// The texts the window shows for an order: accepted, never sent, of
// unknown outcome, a reply it could not read; anything else toasted in
// answer to an order is the broker's refusal.
struct AnswerTexts {
  QString accepted;
  QString notSent;
  QString unknown;
  QString unreadable;
  QSet<QString> notAnswers;  // shown on their own (an empty list, say)
  // Shown on their own too, after an unknown outcome: an acceptance of an
  // order, or of a cancel, that came after its request was given up.
  QString lateOrderAccepted;
  QString lateCancelAccepted;
  // A cancel's unknown outcome, in its own words (the window's summary of a
  // cancel run quotes it).
  QString cancelUnknown;
};

// The notices answering request `i` of the record: from its own first up to
// the next request's, the notices that are not answers left out.
QList<FaultRunRecord::Notice> answersTo(const FaultRunRecord& record, const AnswerTexts& texts, qsizetype i);

// Every request, the window's and the bursts', was answered once, within
// `timeoutMs` of its sending (an order accepted, refused, never sent or of
// unknown outcome; a cancel run summed up), and none waits unanswered past
// it at `nowMs`.
std::string answeredOnce(const FaultRunRecord& record, const AnswerTexts& texts, qint64 timeoutMs, qint64 nowMs);

// No order reached the broker twice, and none whose answer said it was not
// sent reached it at all.
std::string reachedOnce(const FaultRunRecord& record, const AnswerTexts& texts);

// Nothing reached the broker after the customer was told its outcome is
// unknown or that it was not sent: no order, and no cancel but one sent
// again since.
std::string notReachedAfterGivenUp(const FaultRunRecord& record, const AnswerTexts& texts);

// Every late acceptance shown is of a request answered with an open outcome
// that the broker had received by then (an order: booked): it is never said
// of a request the broker did not take, nor before the outcome was open.
std::string lateAcceptancesOwned(const FaultRunRecord& record, const AnswerTexts& texts,
                                 const QHash<qint64, qint64>& booked);

// Every request of the window whose acceptance was on its way when the
// client gave it up was answered as of unknown outcome and then shown as
// accepted late, in its kind's words: an acceptance that came is never
// only logged.
std::string lateAcceptancesShown(const FaultRunRecord& record, const AnswerTexts& texts);

// Every answer is its own request's, and says what the broker did: an
// order accepted was booked at the broker (a reply naming its order names
// one of its quantity), an order or cancel refused reached the broker and
// was refused there, with the reason it was told to give for that request;
// a failure of the client's own was said only of a request the broker
// never received; no answer carries a reason meant for another request. `booked`: the
// run's orders at the broker, their quantity by order number.
std::string answersOwnRequest(const FaultRunRecord& record, const AnswerTexts& texts,
                              const QHash<qint64, qint64>& booked);

// No cancel run reached the broker more often than the customer sent one
// for its order. `received` counts the cancels by order number.
std::string cancelledOnce(const FaultRunRecord& record, const QHash<qint64, int>& received);

// The run's orders open at the broker are the ones the orders list shows
// open (order numbers).
std::string listedAsBroker(const QSet<qint64>& listed, const QSet<qint64>& brokers);

}  // namespace FaultRunChecks
