/*
 * Computes default order windows, counts the trading seconds inside a window and checks the size
 * of the sub-orders an algorithmic order is split into. Window texts enter through parse and leave
 * through dateString, so both sides share one format. Time comparisons rest on getTimeSeconds, and
 * differenceTime turns its sign into a yes or no. The size check combines the seconds of the
 * window with the interval and limit that subOrderRule picks.
 */
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"

#include "utils/seams/clock.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTime>

namespace {

const QString kWindowFormat = QStringLiteral("yyyy-MM-dd HH:mm");

QDateTime algoNow() { return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()); }

QDateTime todayAt(const QDateTime& now, int hour, int minute) { return QDateTime(now.date(), QTime(hour, minute)); }

QDateTime dropSeconds(const QDateTime& time) {
  const QTime t = time.time();
  return QDateTime(time.date(), QTime(t.hour(), t.minute()));
}

// A configuration text as a decimal integer, or nothing.
std::optional<qint64> configInteger(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  // At most 18 digits are accepted, so the conversion below cannot overflow 64 bits; the anchors
  // refuse surrounding blanks and a trailing line break.
  static const QRegularExpression integer(QStringLiteral("\\A[+-]?\\d{1,18}\\z"));
  if (!integer.match(*text).hasMatch()) return std::nullopt;
  return text->toLongLong();
}

}  // namespace

QString AlgoManager::dateString(const QDateTime& time) { return time.toString(kWindowFormat); }

QDateTime AlgoManager::parse(const QString& text) {
  QDateTime time = QDateTime::fromString(text.trimmed(), kWindowFormat);
  // A text not in the window format gets a second chance as an ISO date-time; if that fails too,
  // the invalid result goes to the caller, who has to test it.
  if (!time.isValid()) time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
  return time;
}

QString AlgoManager::formatTime(const QString& text) {
  const QDateTime time = parse(text);
  return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

qint64 AlgoManager::getTimeSeconds(const QDateTime& a, const QDateTime& b) {
  return (a.toMSecsSinceEpoch() - b.toMSecsSinceEpoch()) / 1000;
}

// Because the seconds are truncated toward zero, an a that is 0.5 s before b gives 0 and still
// counts as not before it.
bool AlgoManager::differenceTime(const QDateTime& a, const QDateTime& b) { return getTimeSeconds(a, b) >= 0; }

QStringList AlgoManager::onInitTimeArea(qint64 marketType) {
  const QDateTime now = algoNow();
  const bool aShares = marketType == kAShares || marketType == 0;
  const QDateTime open = aShares ? todayAt(now, 9, 30) : todayAt(now, 9, 0);
  const QDateTime close = aShares ? todayAt(now, 14, 55) : todayAt(now, 15, 55);
  // This default holds within trading hours: at 10:00:40 the seconds are dropped and the start
  // becomes 10:03. The branches below replace it before the open (A shares: 09:31), after the
  // close (the close itself) and in the A-share lunch break (13:01).
  QDateTime start = dropSeconds(now).addSecs(3 * 60);
  if (now <= open) {
    start = open.addSecs(60);
  } else if (now > close) {
    start = close;
  } else if (aShares && now > todayAt(now, 11, 30) && now <= todayAt(now, 13, 0)) {
    start = todayAt(now, 13, 1);
  }
  return {dateString(start), dateString(close)};
}

QStringList AlgoManager::getQueryTimeArea(qint64 marketType) {
  const QDateTime now = algoNow();
  const QDateTime start = dropSeconds(now).addSecs(15 * 60);
  const QDateTime end = marketType == kAShares ? todayAt(now, 14, 55) : todayAt(now, 15, 55);
  QStringList area{dateString(start), dateString(end)};
  // A start at or past the end collapses the window to the end: for A shares at 14:45 the start
  // would be 15:00, so both texts become 14:55.
  if (differenceTime(start, end)) area = QStringList{dateString(end), dateString(end)};
  qInfo().noquote() << QStringLiteral("最后的时间范围: ") + QStringLiteral("[%1]").arg(area.join(QStringLiteral(", ")));
  return area;
}

// Sorts the window by where its start lies: before 11:30, in the break, or from 13:00 on. A start
// at exactly 11:30 belongs to the break, one at exactly 13:00 to the afternoon. For example, 11:00
// to 13:30 counts 1800 s before lunch and 1800 s after it, 3600 in all, while 12:00 to 13:10
// counts only the 600 s from 13:00.
qint64 AlgoManager::continuousSeconds(const QDateTime& end, const QDateTime& start, bool diagnose) {
  const QDateTime s = dropSeconds(start);
  const QDateTime e = dropSeconds(end);
  const QDateTime lunch = QDateTime(s.date(), QTime(11, 30));
  const QDateTime afternoon = QDateTime(s.date(), QTime(13, 0));
  auto note = [diagnose](const QString& kind, qint64 seconds) {
    if (diagnose) qInfo().noquote() << kind << seconds;
  };
  qint64 seconds = 0;
  if (!differenceTime(s, lunch)) {
    if (!differenceTime(e, lunch)) {
      seconds = getTimeSeconds(e, s);
      note(QStringLiteral("第1种:"), seconds);
    } else if (!differenceTime(e, afternoon)) {
      seconds = getTimeSeconds(lunch, s);
      note(QStringLiteral("第2种:"), seconds);
    } else {
      seconds = getTimeSeconds(lunch, s) + getTimeSeconds(e, afternoon);
      note(QStringLiteral("第3种:"), seconds);
    }
  } else if (!differenceTime(s, afternoon)) {
    if (differenceTime(e, afternoon)) {
      seconds = getTimeSeconds(e, afternoon);
      note(QStringLiteral("第5种:"), seconds);
    } else if (differenceTime(e, lunch) && diagnose) {
      qInfo().noquote() << QStringLiteral("第4种提示报错");
    }
  } else {
    seconds = getTimeSeconds(e, s);
    note(QStringLiteral("第6种:"), seconds);
  }
  return seconds;
}

bool AlgoManager::canContinueOrder(const QDateTime& end, const QDateTime& start) {
  return continuousSeconds(end, start) != 0;
}

AlgoManager::SubOrderRule AlgoManager::subOrderRule(const std::optional<AlgoTimeInfo>& config, qint64 algoType) {
  SubOrderRule rule;
  std::optional<QString> interval;
  std::optional<QString> limit;
  const AlgoTimeInfo given = config.value_or(AlgoTimeInfo{});
  if (algoType == kTwap) {
    interval = given.twaptime;
    limit = given.twapNumLimit;
  } else if (algoType == kVwap) {
    interval = given.vwaptime;
    limit = given.vwapNumLimit;
  } else if (algoType == kTrigger) {
    // With an interval of 1, and the 1 second that getTWapSubOrdersNum sets for this type, the
    // size per sub-order comes out as the whole quantity. The interval text stays unset, so the
    // configuration cannot change it.
    rule = SubOrderRule{1, 300000};
    limit = given.triggerNumLimit;
  } else {
    return rule;
  }
  // The interval is later used as a divisor, so only a positive one is taken; the limit may be any
  // integer.
  if (const std::optional<qint64> c = configInteger(interval); c && *c > 0) rule.interval = *c;
  if (const std::optional<qint64> l = configInteger(limit)) rule.limit = *l;
  return rule;
}

bool AlgoManager::getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& config, const QString& endText,
                                      const QString& startText, qint64 marketType, qint64 quantity, qint64 algoType) {
  const SubOrderRule rule = subOrderRule(config, algoType);
  const QDateTime end = parse(endText);
  const QDateTime start = parse(startText);
  qint64 seconds = 0;
  if (end.isValid() && start.isValid())
    seconds = marketType == kAShares ? continuousSeconds(end, start, true) : getTimeSeconds(end, start);
  if (algoType == kTrigger) seconds = 1;
  if (seconds <= 0) return true;
  // The inner division is the number of sub-orders: 360000 shares over 3600 s at an interval of 20
  // make 180 sub-orders of 2000 shares. A size equal to the limit still passes.
  const double perOrder = double(quantity) / (double(seconds) / double(rule.interval));
  if (marketType == kAShares)
    qInfo().noquote() << QStringLiteral("每隔20秒下") + QString::number(perOrder) + QStringLiteral("股");
  return !(perOrder > double(rule.limit));
}
