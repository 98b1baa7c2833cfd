#include "integration/fault_run/fault_run_checks.h"

#include <QStringList>

#include <algorithm>

namespace FaultRunChecks {
namespace {

using Request = FaultRunRecord::Request;

QString nameOf(const Request& r) {
  return r.kind == Request::Kind::Order
             ? QStringLiteral("order of %1 (episode %2)").arg(r.quantity).arg(r.episode)
             : QStringLiteral("cancel of order %1 (episode %2)").arg(r.orderNo).arg(r.episode);
}

std::string joined(const QStringList& problems) { return problems.join(u'\n').toStdString(); }

}  // namespace

QList<FaultRunRecord::Notice> answersTo(const FaultRunRecord& record, const AnswerTexts& texts, qsizetype i) {
  const int end = i + 1 < record.requests.size() ? record.requests[i + 1].firstNotice : int(record.notices.size());
  QList<FaultRunRecord::Notice> out;
  for (int n = record.requests[i].firstNotice; n < end; ++n)
    if (!texts.notAnswers.contains(record.notices[n].text)) out << record.notices[n];
  return out;
}

std::string answeredOnce(const FaultRunRecord& record, const AnswerTexts& texts, qint64 timeoutMs, qint64 nowMs) {
  QStringList problems;
  for (qsizetype i = 0; i < record.requests.size(); ++i) {
    const Request& r = record.requests[i];
    const QList<FaultRunRecord::Notice> answers = answersTo(record, texts, i);
    if (answers.isEmpty()) {
      if (nowMs - r.sentAtMs > timeoutMs)
        problems << nameOf(r) + QStringLiteral(": no answer %1 ms after it was sent").arg(nowMs - r.sentAtMs);
      continue;
    }
    if (answers.size() > 1) {
      QStringList shown;
      for (const auto& a : answers) shown << a.text;
      problems << nameOf(r) + QStringLiteral(": answered %1 times: ").arg(answers.size()) + shown.join(u'|');
    }
    if (answers.first().atMs - r.sentAtMs > timeoutMs)
      problems << nameOf(r) + QStringLiteral(": answered %1 ms after it was sent (\"%2\")")
                                  .arg(answers.first().atMs - r.sentAtMs)
                                  .arg(answers.first().text);
  }
  return joined(problems);
}

std::string reachedOnce(const FaultRunRecord& record, const AnswerTexts& texts, const QHash<qint64, int>& received) {
  QStringList problems;
  for (qsizetype i = 0; i < record.requests.size(); ++i) {
    const Request& r = record.requests[i];
    if (r.kind != Request::Kind::Order) continue;
    const int times = received.value(r.quantity);
    if (times > 1) problems << nameOf(r) + QStringLiteral(": reached the broker %1 times").arg(times);
    const QList<FaultRunRecord::Notice> answers = answersTo(record, texts, i);
    const bool notSent = !answers.isEmpty() && answers.first().text == texts.notSent;
    if (notSent && times > 0)
      problems << nameOf(r) + QStringLiteral(": reached the broker after \"%1\"").arg(texts.notSent);
  }
  return joined(problems);
}

std::string cancelledOnce(const FaultRunRecord& record, const QHash<qint64, int>& received) {
  QHash<qint64, int> sent;
  for (const Request& r : record.requests)
    if (r.kind == Request::Kind::Cancel) ++sent[r.orderNo];
  QStringList problems;
  for (auto it = received.constBegin(); it != received.constEnd(); ++it)
    if (it.value() > sent.value(it.key()))
      problems << QStringLiteral("order %1: %2 cancels reached the broker, %3 sent")
                      .arg(it.key())
                      .arg(it.value())
                      .arg(sent.value(it.key()));
  return joined(problems);
}

std::string listedAsBroker(const QSet<qint64>& listed, const QSet<qint64>& brokers) {
  if (listed == brokers) return {};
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
