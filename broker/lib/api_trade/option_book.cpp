/*
 * Keeps customers' option enquiries in memory, prices them by formula and renders them as JSON.
 * Lookups go through customer(), which seeds a customer on first use and then quotes the enquiries
 * that have come due, so no timer is needed. submit() appends an enquiry, settle() picks the due
 * ones and quote() turns their structures and periods into items. The references and pointers
 * handed out point into the stored containers, so use them before anything is added there.
 */
#include "api_trade/option_book.h"

#include "api_trade/option_demo_data.h"

#include "broker_clock.h"
#include "local_broker.h"
#include "universe/security_master.h"

#include <QtMath>

#include <limits>

OptionBook& OptionBook::of(LocalBroker& broker) {
  OptionBook& book = broker.component<OptionBook>();
  book.attach(&broker);
  return book;
}

// Falls back to the system clock until attach() has set a broker; of() does that before it returns
// the book.
qint64 OptionBook::nowMs() const {
  return broker_ ? BrokerClock::of(*broker_).nowMs() : QDateTime::currentMSecsSinceEpoch();
}

// The flag is set before seed() runs, so the customer is seeded once. seed() and settle() index
// customers_ by the same uid, whose entry exists by now, so `book` stays valid across both calls.
OptionCustomer& OptionBook::customer(qint64 uid) {
  OptionCustomer& book = customers_[uid];
  if (!book.seeded) {
    book.seeded = true;
    seed(uid);
  }
  settle(uid);
  return book;
}

namespace {

// The strike of a structure in percent: "8080" and "9090" name their own.
double strikeOf(const QString& structure) {
  // The range names must be caught first, or they would be read as a strike of 8080 percent. Other
  // texts lose their percent sign, so "103%" gives 103; text that is no number gives 0.
  if (structure == QLatin1String("8080")) return 80;
  if (structure == QLatin1String("9090")) return 90;
  QString number = structure;
  return number.remove(u'%').toDouble();
}

double monthsOf(const QString& period) {
  QString number = period;
  return number.remove(u'M').toDouble();
}

// The desk's fee rate in hundredths of a percent: longer periods and lower
// strikes cost more. Short periods of the range structures and of far
// strikes are declined (no rate).
std::optional<qint64> deskRate(const QString& structure, const QString& period) {
  const double strike = strikeOf(structure);
  const double months = monthsOf(period);
  const bool range = structure == QLatin1String("8080") || structure == QLatin1String("9090");
  // So "8080" over "0.5M" gets no rate, while "103%" over "0.5M" is priced.
  if (months < 1 && (range || strike >= 110)) return std::nullopt;
  // For "100%" over "1M" this is 300 + 150 = 450. For "8080" over "3M" it is 300 + 259.8 + 500 +
  // 120, rounded to 1180.
  return qRound64(300 + 150 * qSqrt(months) + (100 - strike) * 25 + (range ? 120 : 0));
}

// The remainder is padded to two digits, so 1180 reads "11.80%" and 405 reads "4.05%", not "4.5%".
QString rateText(qint64 hundredths) {
  return QStringLiteral("%1.%2%").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString currencyOfUnderlying(const UniverseRecord& stock) {
  return stock.type == 3 ? QStringLiteral("CNY") : QStringLiteral("HKD");
}

}  // namespace

void OptionBook::seed(qint64 uid) {
  // Live contracts of both kinds are copied into the customer's own list, so changes made through
  // contract() stay with that customer.
  for (qint64 otype : {0, 1})
    for (const QJsonValue& c : OptionDemoData::contracts(otype, false)) customers_[uid].contracts.append(c.toObject());
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs());
  const QDateTime morning(now.date(), QTime(9, 40));
  struct Seed {
    const char* innerCode;
    const char* principal;
    QStringList structs, periods;
    const char* exercise;
    const char* remark;
    qint64 status;
    qint64 ageDays;
  };
  const Seed seeds[] = {
      {"00700_XHKG", "100", {"100%", "95%"}, {"1M", "3M"}, "T+5", "季度对冲", 2, 0},
      {"600519_XSHG", "500", {"8080", "103%"}, {"0.5M", "6M"}, "T+1", "", 2, 0},
      {"00700_XHKG", "50000", {"90%"}, {"12M"}, "T+5", "大额名义本金", 2, 0},
      {"00388_XHKG", "200", {"100%"}, {"2M"}, "T+5", "", 1, 0},
      {"00005_XHKG", "300", {"105%"}, {"1M"}, "T+1", "", 4, 5},
  };
  for (const Seed& s : seeds) {
    const UniverseRecord* stock = SecurityMaster::instance().byInnerCode(QString::fromLatin1(s.innerCode));
    // A security the master does not know drops its enquiry and leaves the others.
    if (!stock) continue;
    OptionInquiry& inquiry = submit(uid, *stock, QString::fromLatin1(s.principal), s.structs, s.periods,
                                    QString::fromLatin1(s.exercise), QString::fromUtf8(s.remark));
    // Spreads the enquiries over the hour after 09:40: id 3101 gives 372120 % 3600 = 1320 seconds,
    // so 10:02, and id 3102 gives 10:04.
    inquiry.created = morning.addDays(-s.ageDays).addSecs(120 * inquiry.id % 3600);
    if (s.status == 1) {
      inquiry.quoteAtMs = std::numeric_limits<qint64>::max();  // the desk is still pricing it
    } else {
      // quote() sets the reply time to now and the status to 2, so both have to be overwritten
      // after it; this is how the last seed ends up expired.
      quote(inquiry);
      inquiry.replied = inquiry.created.addSecs(20 * 60);
      inquiry.status = s.status;
    }
  }
}

// Works on customers_ directly rather than through customer(), since seed() calls it while the
// customer is still being set up.
OptionInquiry& OptionBook::submit(qint64 uid, const UniverseRecord& stock, const QString& principal,
                                  const QStringList& structs, const QStringList& periods, const QString& exerciseDate,
                                  const QString& remark) {
  OptionCustomer& book = customers_[uid];
  OptionInquiry inquiry;
  // Ids count up per customer, and the tenfold uids leaves room for item numbers behind it:
  // enquiry 3101 has uids 31010.
  inquiry.id = book.nextId++;
  inquiry.uids = inquiry.id * 10;
  inquiry.stockId = stock.id;
  inquiry.principal = principal;
  inquiry.structs = structs;
  inquiry.periods = periods;
  inquiry.exerciseDate = exerciseDate;
  inquiry.remark = remark;
  inquiry.created = QDateTime::fromMSecsSinceEpoch(nowMs());
  inquiry.quoteAtMs = nowMs() + kQuoteDelayMs;
  book.inquiries.append(inquiry);
  // The reference is to the stored copy, so later changes such as those in seed() reach the book.
  // The next append may move it.
  return book.inquiries.last();
}

// Clearing first keeps a second quote from doubling the items.
void OptionBook::quote(OptionInquiry& inquiry) {
  inquiry.items.clear();
  qint64 n = 0;
  for (const QString& structure : inquiry.structs) {
    for (const QString& period : inquiry.periods) {
      OptionQuoteItem item;
      // Items are numbered from the enquiry's uids, structures outermost: with 31010, "100%" and
      // "95%" over "1M" and "3M" give 31011 for 100%/1M, 31012 for 100%/3M and 31013 for 95%/1M.
      item.uids = inquiry.uids + (++n);
      item.structs = structure;
      item.timeLimit = period;
      const std::optional<qint64> rate = deskRate(structure, period);
      // A declined pair still gets its item, with an empty rate and isOrder 0, so the answer
      // covers the whole request.
      item.optionRate = rate ? rateText(*rate) : QString();
      item.isOrder = rate ? 1 : 0;
      item.orderState = 2;
      inquiry.items.append(item);
    }
  }
  inquiry.status = 2;
  inquiry.replied = QDateTime::fromMSecsSinceEpoch(nowMs());
}

// Reads customers_ directly, because customer() calls this method and would recurse without end.
void OptionBook::settle(qint64 uid) {
  const qint64 now = nowMs();
  for (OptionInquiry& inquiry : customers_[uid].inquiries) {
    // The status test leaves quoted, ordered and expired enquiries alone. A quoteAtMs at the
    // largest qint64, as seed() sets it, keeps an enquiry waiting.
    if (inquiry.status == 1 && inquiry.quoteAtMs <= now) quote(inquiry);
  }
}

OptionInquiry* OptionBook::inquiryByUids(qint64 uid, qint64 uids) {
  for (OptionInquiry& inquiry : customer(uid).inquiries)
    if (inquiry.uids == uids) return &inquiry;
  return nullptr;
}

// An enquiry still awaiting its quote has no items, so nothing in it can be found here.
std::optional<std::pair<OptionInquiry*, OptionQuoteItem*>> OptionBook::item(qint64 uid, qint64 itemUids) {
  for (OptionInquiry& inquiry : customer(uid).inquiries)
    for (OptionQuoteItem& item : inquiry.items)
      if (item.uids == itemUids) return std::make_pair(&inquiry, &item);
  return std::nullopt;
}

QString OptionBook::statusText(qint64 status) {
  switch (status) {
    case 1: return QStringLiteral("待回复");
    case 2: return QStringLiteral("已回复");
    case 3: return QStringLiteral("已下单");
    case 4: return QStringLiteral("已过期");
  }
  return QString();
}

namespace {

QString inquiryTimeText(const QDateTime& t) {
  return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The keys an enquiry and its quote items share, in the record's order.
QJsonObject inquiryBase(const OptionInquiry& inquiry) {
  // If the master lacks the security, the record still goes out, with empty name and codes, market
  // type 0 and HKD.
  const UniverseRecord* stock = SecurityMaster::instance().byId(inquiry.stockId);
  const QString name = stock ? stock->name : QString();
  return QJsonObject{{"id", inquiry.id},
                     {"uids", inquiry.uids},
                     {"inquiryUid", inquiry.uids},
                     {"stockId", inquiry.stockId},
                     {"principal", inquiry.principal},
                     {"structs", inquiry.structs.join(u'/')},
                     {"isOrder", 0},
                     {"timeLimit", inquiry.periods.join(u'/')},
                     {"optionStyle", 2},
                     {"optionCate", 1},
                     {"remark", inquiry.remark},
                     {"exerciseDate", inquiry.exerciseDate},
                     {"createDate", inquiryTimeText(inquiry.created)},
                     {"status", inquiry.status},
                     {"stockName", name},
                     {"stockCode", stock ? stock->code : QString()},
                     {"innerCode", stock ? stock->innerCode : QString()},
                     {"marketType", stock ? stock->type : 0},
                     {"statusStr", OptionBook::statusText(inquiry.status)},
                     {"optionStyleStr", "欧式"},
                     {"optionCateStr", "看涨"},
                     {"targetName", name},
                     {"optionRate", ""},
                     {"userName", "演示客户"},
                     {"account", "80001234"},
                     {"cny", stock ? currencyOfUnderlying(*stock) : QStringLiteral("HKD")},
                     {"replyDate", inquiryTimeText(inquiry.replied)},
                     {"orderStateStr", ""},
                     {"orderState", 0}};
}

}  // namespace

QJsonObject OptionBook::inquiryJson(const OptionInquiry& inquiry) { return inquiryBase(inquiry); }

QJsonObject OptionBook::itemJson(const OptionInquiry& inquiry, const OptionQuoteItem& item) {
  // Starts from the enquiry's record and overwrites the keys in which an item differs: uids
  // becomes the item's own, while inquiryUid still leads back to the enquiry.
  QJsonObject json = inquiryBase(inquiry);
  json.insert(QStringLiteral("uids"), item.uids);
  json.insert(QStringLiteral("inquiryUid"), inquiry.uids);
  json.insert(QStringLiteral("structs"), item.structs);
  json.insert(QStringLiteral("timeLimit"), item.timeLimit);
  json.insert(QStringLiteral("isOrder"), item.isOrder);
  json.insert(QStringLiteral("optionRate"), item.optionRate);
  json.insert(QStringLiteral("orderState"), item.orderState);
  json.insert(QStringLiteral("orderStateStr"),
              item.orderState == 1 ? QStringLiteral("已下单") : QStringLiteral("未下单"));
  return json;
}

// All filters must pass. The status is compared as decimal text, so "2" matches the number 2. The
// results are copies, unlike the pointer contract() returns.
QJsonArray OptionBook::contracts(qint64 uid, qint64 otype, const QString& status, const QString& text,
                                 const QString& contractNo) {
  QJsonArray out;
  const QString wanted = text.trimmed();
  for (const QJsonObject& c : customer(uid).contracts) {
    if (c.value(QStringLiteral("otype")).toInteger() != otype) continue;
    if (!status.isEmpty() && QString::number(c.value(QStringLiteral("status")).toInteger()) != status) continue;
    // Needs no test for an empty filter, since every text contains the empty one.
    if (!c.value(QStringLiteral("contractNo")).toString().contains(contractNo.trimmed(), Qt::CaseInsensitive)) continue;
    if (!wanted.isEmpty() && !c.value(QStringLiteral("code")).toString().contains(wanted, Qt::CaseInsensitive) &&
        !c.value(QStringLiteral("commodity")).toString().contains(wanted, Qt::CaseInsensitive))
      continue;
    out.append(c);
  }
  return out;
}

// Points at the stored record, so the caller can change it in place; null when the id is unknown.
QJsonObject* OptionBook::contract(qint64 uid, qint64 id) {
  for (QJsonObject& c : customer(uid).contracts)
    if (c.value(QStringLiteral("id")).toInteger() == id) return &c;
  return nullptr;
}
