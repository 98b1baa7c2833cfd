/*
 * Judges the record of a fault run after the fact, looking for requests left unanswered, answered
 * twice, answered wrongly or sent twice. The checks return their problems as text, one to a line,
 * and an empty string when there are none. Orders are matched to the broker's side by quantity and
 * cancels by order number, so a run has to give its orders distinct quantities. The window's
 * notices are assigned to requests by position in answersTo; answeredRequests adds the burst's
 * direct answers, and most of the checks start from that list.
 */
#include "integration/fault_run/fault_run_checks.h"

#include <QStringList>

#include <algorithm>

namespace FaultRunChecks {
namespace {

using Request = FaultRunRecord::Request;

// An order is named by its quantity because that is the key it is looked up by at the broker.
QString nameOf(const Request& r) {
  return r.kind == Request::Kind::Order
             ? QStringLiteral("order of %1 (episode %2)").arg(r.quantity).arg(r.episode)
             : QStringLiteral("cancel of order %1 (episode %2)").arg(r.orderNo).arg(r.episode);
}

// No problems give an empty string, which is how a check reports success.
std::string joined(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

// A request's first answer, the window's or its handler's.
struct Answered {
  // Points into the record, which must outlive this and stay unchanged meanwhile.
  const Request* request = nullptr;
  QString text;
  qint64 atMs = 0;
  qint64 replyOrderId = 0;  // a burst's reply only
  // Taken from record.direct, so the text is the handler's own and replyOrderId is filled in.
  bool direct = false;
};

// Requests without an answer are left out, so checks built on this list say nothing of them;
// answeredOnce does. Of several answers the first counts.
QList<Answered> answeredRequests(const FaultRunRecord& record, const AnswerTexts& texts) {
  QList<Answered> out;
  for (qsizetype i = 0; i < record.requests.size(); ++i) {
    const QList<FaultRunRecord::Notice> answers = answersTo(record, texts, i);
    if (!answers.isEmpty()) out.append({&record.requests[i], answers.first().text, answers.first().atMs});
  }
  for (const FaultRunRecord::Direct& d : record.direct)
    if (d.answers > 0) out.append({&d.request, d.answer, d.answeredAtMs, d.replyOrderId, true});
  return out;
}

// The answer says `text`: a request's own answer, or its line in the
// window's summary of a cancel run (the security's name, then the answer).
bool says(const Answered& a, const QString& text) {
  // A direct answer or an order's has to match exactly. Containment is allowed for the window's
  // cancels alone, whose text has the security's name around the answer.
  return a.text == text || (!a.direct && a.request->kind == Request::Kind::Cancel && a.text.contains(text));
}

// Notices of a late acceptance come on top of a request's answer. Counted as answers, they would
// make a request left open look answered twice.
bool isAnswer(const QString& text, const AnswerTexts& texts) {
  return !texts.notAnswers.contains(text) && text != texts.lateOrderAccepted && text != texts.lateCancelAccepted;
}

// Received by the broker no later than `atMs`.
bool receivedBy(const QHash<qint64, QList<qint64>>& receivedAt, qint64 key, qint64 atMs) {
  // A key the broker did not receive gives an empty list and so false. A receipt in the same
  // millisecond counts as received.
  const QList<qint64> times = receivedAt.value(key);
  return std::any_of(times.cbegin(), times.cend(), [&](qint64 at) { return at <= atMs; });
}

// Refusal is what remains once the known texts are ruled out, so a new text of the client that is
// no refusal has to be added here. The unreadable text is left to checkOwnFailure.
bool isRefusal(const QString& text, const AnswerTexts& texts) {
  return text != texts.accepted && text != texts.notSent && text != texts.unknown && text != texts.cancelUnknown &&
         text != texts.unreadable;
}

// A failure the client tells of its own (a request it could not write) is a
// refusal too: said of one the broker received, it hides an open outcome.
void checkOwnFailure(const Request& r, const QString& text, const AnswerTexts& texts, bool received,
                     QStringList& problems) {
  if (text == texts.unreadable && received)
    problems << nameOf(r) +
                    QStringLiteral(": answered \"%1\", and it reached the broker: its outcome was open").arg(text);
}

// A reason the broker was told to give for another request, found in `text`.
QString othersReason(const FaultRunRecord& record, const Request& r, const QString& text) {
  // The request's own entry is skipped, by quantity for an order and by order number for a cancel;
  // the other kind's reasons are searched in full. Because the search is by containment, no reason
  // may be part of another, or a request's own reason would be taken for someone else's.
  for (auto it = record.orderRefusals.constBegin(); it != record.orderRefusals.constEnd(); ++it)
    if ((r.kind != Request::Kind::Order || it.key() != r.quantity) && text.contains(it.value())) return it.value();
  for (auto it = record.cancelRefusals.constBegin(); it != record.cancelRefusals.constEnd(); ++it)
    if ((r.kind != Request::Kind::Cancel || it.key() != r.orderNo) && text.contains(it.value())) return it.value();
  return {};
}

// `booked` maps the broker's order number to the quantity booked under it. An acceptance needs a
// booking, a refusal needs a receipt and no booking.
void checkOrderAnswer(const FaultRunRecord& record, const AnswerTexts& texts, const QHash<qint64, qint64>& booked,
                      const Answered& a, QStringList& problems) {
  const Request& r = *a.request;
  // Searches the hash's values, not its keys: the window's answer carries no order number, so the
  // quantity is what there is to go by.
  const bool isBooked = std::find(booked.cbegin(), booked.cend(), r.quantity) != booked.cend();
  if (a.text == texts.accepted) {
    if (!isBooked) problems << nameOf(r) + QStringLiteral(": accepted, and the broker booked no order of it");
    // An order number the broker did not book looks up as quantity 0, so a reply naming one is
    // reported as well.
    if (a.direct && booked.value(a.replyOrderId) != r.quantity)
      problems << nameOf(r) + QStringLiteral(": accepted by a reply naming order %1, of quantity %2")
                                  .arg(a.replyOrderId)
                                  .arg(booked.value(a.replyOrderId));
    return;
  }
  checkOwnFailure(r, a.text, texts, record.ordersReceivedAt.contains(r.quantity), problems);
  // Texts that leave the outcome open or say the order was not sent stop here; reachedOnce and
  // notReachedAfterGivenUp judge those.
  if (!isRefusal(a.text, texts)) return;
  if (!record.ordersReceivedAt.contains(r.quantity))
    problems << nameOf(r) + QStringLiteral(": refused (\"%1\"), and it never reached the broker").arg(a.text);
  if (isBooked) problems << nameOf(r) + QStringLiteral(": refused (\"%1\"), and the broker booked it").arg(a.text);
  // Compared where the broker was told to refuse this order; other refusals have no expected
  // wording.
  const auto reason = record.orderRefusals.constFind(r.quantity);
  if (reason != record.orderRefusals.cend() && a.text != *reason)
    problems << nameOf(r) +
                    QStringLiteral(": refused with \"%1\", the broker's reason was \"%2\"").arg(a.text, *reason);
}

void checkCancelAnswer(const FaultRunRecord& record, const AnswerTexts& texts, const Answered& a,
                       QStringList& problems) {
  // The window sums a cancel run up in texts of its own: only the reasons
  // it quotes tell whose answers they were.
  if (!a.direct) return;
  const Request& r = *a.request;
  if (a.text == texts.accepted && a.replyOrderId != r.orderNo)
    problems << nameOf(r) + QStringLiteral(": accepted by a reply naming order %1").arg(a.replyOrderId);
  checkOwnFailure(r, a.text, texts, record.cancelsReceivedAt.contains(r.orderNo), problems);
  // Unlike for an order, an acceptance goes on: it too needs a receipt, and it differs from the
  // reason if the broker was told to refuse this cancel.
  if (!isRefusal(a.text, texts) && a.text != texts.accepted) return;
  if (!record.cancelsReceivedAt.contains(r.orderNo))
    problems << nameOf(r) + QStringLiteral(": answered \"%1\", and it never reached the broker").arg(a.text);
  const auto reason = record.cancelRefusals.constFind(r.orderNo);
  if (reason != record.cancelRefusals.cend() && a.text != *reason)
    problems << nameOf(r) + QStringLiteral(": answered \"%1\", the broker's reason was \"%2\"").arg(a.text, *reason);
}

}  // namespace

// A request owns the notices from its firstNotice up to the next request's, and the last one owns
// the rest. With firstNotice 0 and 2 and five notices, the first request gets notices 0 and 1, the
// second 2 to 4. This needs the requests in the order they were sent, and an `i` within the list.
QList<FaultRunRecord::Notice> answersTo(const FaultRunRecord& record, const AnswerTexts& texts, qsizetype i) {
  const int end = i + 1 < record.requests.size() ? record.requests[i + 1].firstNotice : int(record.notices.size());
  QList<FaultRunRecord::Notice> out;
  for (int n = record.requests[i].firstNotice; n < end; ++n)
    if (isAnswer(record.notices[n].text, texts)) out << record.notices[n];
  return out;
}

// `nowMs` is when the check is made: a request still unanswered within the time-out is no problem
// yet. Both bounds are strict, so an answer after exactly timeoutMs passes.
std::string answeredOnce(const FaultRunRecord& record, const AnswerTexts& texts, qint64 timeoutMs, qint64 nowMs) {
  QStringList problems;
  const auto check = [&](const Request& r, qsizetype count, qint64 firstAtMs, const QStringList& shown) {
    // With a count of 0 the time passed in is a placeholder and must not be read, hence the early
    // return.
    if (count == 0) {
      if (nowMs - r.sentAtMs > timeoutMs)
        problems << nameOf(r) + QStringLiteral(": no answer %1 ms after it was sent").arg(nowMs - r.sentAtMs);
      return;
    }
    if (count > 1) problems << nameOf(r) + QStringLiteral(": answered %1 times: ").arg(count) + shown.join(u'|');
    if (firstAtMs - r.sentAtMs > timeoutMs)
      problems << nameOf(r) + QStringLiteral(": answered %1 ms after it was sent (\"%2\")")
                                  .arg(firstAtMs - r.sentAtMs)
                                  .arg(shown.value(0));
  };
  for (qsizetype i = 0; i < record.requests.size(); ++i) {
    const QList<FaultRunRecord::Notice> answers = answersTo(record, texts, i);
    QStringList shown;
    for (const auto& a : answers) shown << a.text;
    check(record.requests[i], answers.size(), answers.isEmpty() ? 0 : answers.first().atMs, shown);
  }
  // A direct request keeps one text however often it was answered, so a repeated answer is
  // reported by its count and that single text.
  for (const FaultRunRecord::Direct& d : record.direct) check(d.request, d.answers, d.answeredAtMs, {d.answer});
  return joined(problems);
}

// Looks at orders alone, since the same order may be cancelled more than once; cancelledOnce
// counts those.
std::string reachedOnce(const FaultRunRecord& record, const AnswerTexts& texts) {
  QStringList problems;
  QList<const Request*> orders;
  for (const Request& r : record.requests) orders << &r;
  for (const FaultRunRecord::Direct& d : record.direct) orders << &d.request;
  for (const Request* r : orders) {
    if (r->kind != Request::Kind::Order) continue;
    const qsizetype times = record.ordersReceivedAt.value(r->quantity).size();
    if (times > 1) problems << nameOf(*r) + QStringLiteral(": reached the broker %1 times").arg(times);
  }
  // The client's word that an order was not sent rules out a receipt at any time, before the
  // answer as well as after it.
  for (const Answered& a : answeredRequests(record, texts))
    if (a.request->kind == Request::Kind::Order && a.text == texts.notSent &&
        record.ordersReceivedAt.contains(a.request->quantity))
      problems << nameOf(*a.request) + QStringLiteral(": reached the broker after \"%1\"").arg(texts.notSent);
  return joined(problems);
}

// Once a request was given up or said to be unsent, it must not reach the broker later. A receipt
// up to the moment of the answer is fine here, as the outcome was then open.
std::string notReachedAfterGivenUp(const FaultRunRecord& record, const AnswerTexts& texts) {
  QStringList problems;
  // Gathered from the window and the bursts alike, because either may have sent the second cancel
  // of an order.
  QList<const Request*> cancels;
  for (const Request& r : record.requests)
    if (r.kind == Request::Kind::Cancel) cancels << &r;
  for (const FaultRunRecord::Direct& d : record.direct)
    if (d.request.kind == Request::Kind::Cancel) cancels << &d.request;
  for (const Answered& a : answeredRequests(record, texts)) {
    // The answer may be one line in the window's cancel summary, so it is matched through says.
    if (!says(a, texts.unknown) && !says(a, texts.cancelUnknown) && !says(a, texts.notSent)) continue;
    const Request& r = *a.request;
    const bool order = r.kind == Request::Kind::Order;
    for (qint64 at :
         (order ? record.ordersReceivedAt : record.cancelsReceivedAt).value(order ? r.quantity : r.orderNo)) {
      if (at <= a.atMs) continue;
      // A cancel of the same order sent again meanwhile may be the one that came.
      const bool sentAgain = !order && std::any_of(cancels.cbegin(), cancels.cend(), [&](const Request* c) {
        // Say a cancel is given up at 15000 ms and one of the same order reaches the broker at
        // 16200. Another cancel sent at 16000 explains it; one sent at 17000 does not, and the
        // arrival is reported.
        return c != &r && c->orderNo == r.orderNo && c->sentAtMs >= a.atMs && c->sentAtMs <= at;
      });
      if (!sentAgain)
        problems << nameOf(r) + QStringLiteral(": reached the broker %1 ms after \"%2\"").arg(at - a.atMs).arg(a.text);
    }
  }
  return joined(problems);
}

// A notice of late acceptance does not name its request, so notices are counted against the
// requests that could have caused them, orders and cancels apart.
std::string lateAcceptancesOwned(const FaultRunRecord& record, const AnswerTexts& texts,
                                 const QHash<qint64, qint64>& booked) {
  // When each request that may be accepted late was left open, by kind.
  QList<qint64> openOrders;
  // Cancels get the wider test: an answer other than accepted or not sent leaves one open,
  // provided the broker had received it by then. For an order the text must be the unknown one and
  // the broker must have booked it.
  QList<qint64> openCancels;
  for (const Answered& a : answeredRequests(record, texts)) {
    const Request& r = *a.request;
    if (r.kind == Request::Kind::Order) {
      const bool isBooked = std::find(booked.cbegin(), booked.cend(), r.quantity) != booked.cend();
      if (a.text == texts.unknown && isBooked && receivedBy(record.ordersReceivedAt, r.quantity, a.atMs))
        openOrders << a.atMs;
    } else if (a.text != texts.accepted && a.text != texts.notSent &&
               receivedBy(record.cancelsReceivedAt, r.orderNo, a.atMs)) {
      // The window sums a cancel run up in texts of its own.
      openCancels << a.atMs;
    }
  }
  QStringList problems;
  qsizetype lateOrders = 0;
  qsizetype lateCancels = 0;
  for (const FaultRunRecord::Notice& n : record.notices) {
    const bool order = n.text == texts.lateOrderAccepted;
    if (!order && n.text != texts.lateCancelAccepted) continue;
    const QList<qint64>& open = order ? openOrders : openCancels;
    const qsizetype shown = order ? ++lateOrders : ++lateCancels;
    // Requests left open after the notice cannot explain it. With requests left open at 15000 and
    // 40000 ms and notices at 20000 and 30000, the first notice is covered, while the second makes
    // 2 shown for 1 possible.
    const qsizetype possible = std::count_if(open.cbegin(), open.cend(), [&](qint64 at) { return at <= n.atMs; });
    if (shown > possible)
      problems << QStringLiteral("\"%1\" shown %2 times, for %3 requests left open that the broker took by then")
                      .arg(n.text)
                      .arg(shown)
                      .arg(possible);
  }
  return joined(problems);
}

// The counterpart of lateAcceptancesOwned: that one finds notices too many, this one a notice
// missing. It covers the window's requests, not the bursts'.
std::string lateAcceptancesShown(const FaultRunRecord& record, const AnswerTexts& texts) {
  QStringList problems;
  for (qsizetype i = 0; i < record.requests.size(); ++i) {
    const Request& r = record.requests[i];
    const QList<FaultRunRecord::Notice> answers = answersTo(record, texts, i);
    if (!r.acceptanceOnItsWay || answers.isEmpty()) continue;  // unanswered: answeredOnce tells
    const bool order = r.kind == Request::Kind::Order;
    const QString& said = answers.first().text;
    // An acceptance still on its way means the outcome was open, so an answer that says otherwise
    // is reported and the search for the late notice is skipped.
    if (!said.contains(order ? texts.unknown : texts.cancelUnknown)) {
      problems << nameOf(r) +
                      QStringLiteral(": its acceptance was on its way when it was given up, answered \"%1\"").arg(said);
      continue;
    }
    const QString& late = order ? texts.lateOrderAccepted : texts.lateCancelAccepted;
    // The same range as in answersTo, but read from the raw notices, since answersTo filters out
    // the very text looked for. The notice has to come before the next request's first one.
    const int end = i + 1 < record.requests.size() ? record.requests[i + 1].firstNotice : int(record.notices.size());
    bool shown = false;
    for (int n = r.firstNotice; n < end && !shown; ++n) shown = record.notices[n].text == late;
    if (!shown)
      problems << nameOf(r) +
                      QStringLiteral(": its acceptance was on its way when it was given up, and \"%1\" was not shown")
                          .arg(late);
  }
  return joined(problems);
}

std::string answersOwnRequest(const FaultRunRecord& record, const AnswerTexts& texts,
                              const QHash<qint64, qint64>& booked) {
  QStringList problems;
  for (const Answered& a : answeredRequests(record, texts)) {
    // Runs for the window's cancels too, where it is the whole check: checkCancelAnswer returns at
    // once for them.
    if (const QString other = othersReason(record, *a.request, a.text); !other.isEmpty())
      problems << nameOf(*a.request) + QStringLiteral(": answered with another request's reason \"%1\"").arg(other);
    if (a.request->kind == Request::Kind::Order)
      checkOrderAnswer(record, texts, booked, a, problems);
    else
      checkCancelAnswer(record, texts, a, problems);
  }
  return joined(problems);
}

// `received` counts the cancels that reached the broker by order number. Fewer than were sent is
// fine, as a fault may lose some; more means one was repeated.
std::string cancelledOnce(const FaultRunRecord& record, const QHash<qint64, int>& received) {
  QHash<qint64, int> sent;
  for (const Request& r : record.requests)
    if (r.kind == Request::Kind::Cancel) ++sent[r.orderNo];
  for (const FaultRunRecord::Direct& d : record.direct)
    if (d.request.kind == Request::Kind::Cancel) ++sent[d.request.orderNo];
  QStringList problems;
  // An order no cancel was sent for counts as 0 sent, so a single cancel arriving for it is
  // reported.
  for (auto it = received.constBegin(); it != received.constEnd(); ++it)
    if (it.value() > sent.value(it.key()))
      problems << QStringLiteral("order %1: %2 cancels reached the broker, %3 sent")
                      .arg(it.key())
                      .arg(it.value())
                      .arg(sent.value(it.key()));
  return joined(problems);
}

// The two sets must be equal: an order missing from the list is as wrong as one the broker no
// longer has open.
std::string listedAsBroker(const QSet<qint64>& listed, const QSet<qint64>& brokers) {
  if (listed == brokers) return {};
  // A QSet has no fixed order, so the numbers are sorted to make the two lists easy to compare.
  const auto sorted = [](const QSet<qint64>& set) {
    QList<qint64> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    QStringList out;
    for (qint64 n : list) out << QString::number(n);
    return out.join(u',');
  };
  return QStringLiteral("open orders listed %1, open at the broker %2")
      .arg(sorted(listed), sorted(brokers))
      .toStdString();
}

}  // namespace FaultRunChecks
