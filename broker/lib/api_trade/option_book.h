#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class LocalBroker;
struct UniverseRecord;

// One quote the broker answered for an enquiry: a structure and a period
// with its fee rate ("" when the desk declines that pair, which cannot be
// ordered).
struct OptionQuoteItem {
  qint64 uids = 0;
  QString structs;
  QString timeLimit;
  QString optionRate;  // e.g. "4.50%"
  qint64 isOrder = 0;
  qint64 orderState = 2;  // 1 ordered, 2 not
};

// One request for quote of a customer. Status 1 awaits the quote, 2 quoted,
// 3 ordered, 4 expired.
struct OptionInquiry {
  qint64 id = 0;
  qint64 uids = 0;
  qint64 stockId = 0;
  QString principal;  // in units of 10,000
  QStringList structs;
  QStringList periods;
  QString exerciseDate;  // "T+5" or "T+1"
  QString remark;
  QDateTime created;
  QDateTime replied;     // invalid while not quoted
  qint64 quoteAtMs = 0;  // when the desk answers
  qint64 status = 1;
  QList<OptionQuoteItem> items;
};

// An open order made from a quote item.
struct OptionOpenOrder {
  qint64 id = 0;
  qint64 itemUids = 0;
  qint64 stockId = 0;
  QString principal;  // whole currency units
  QString orderTime;
  QString priceType;
  QString orderPrice;
  QString frozenFee;
  QString optionRate;
  QString cny;
  QDateTime created;
};

struct OptionCustomer {
  bool seeded = false;
  qint64 nextId = 3101;
  QList<OptionInquiry> inquiries;
  QList<OptionOpenOrder> orders;
  // The live option (otype 0) and receipt (otype 1) contracts, as the
  // contract queries answer them.
  QList<QJsonObject> contracts;
};

// The option desk of the local broker: every customer's enquiries, the
// quotes it answers a short while after each enquiry (on the broker clock),
// and the open orders made from them. Seeded per customer on first use with
// enquiries of today, quoted and waiting, in HKD and CNY.
class OptionBook {
 public:
  static constexpr qint64 kQuoteDelayMs = 3000;
  static constexpr qint64 kMaxImportBytes = 10 * 1024 * 1024;

  static OptionBook& of(LocalBroker& broker);
  void attach(LocalBroker* broker) { broker_ = broker; }

  OptionCustomer& customer(qint64 uid);

  // A new enquiry waiting for its quote; the caller has checked the request.
  OptionInquiry& submit(qint64 uid, const UniverseRecord& stock, const QString& principal, const QStringList& structs,
                        const QStringList& periods, const QString& exerciseDate, const QString& remark);
  // Quotes every enquiry whose time has come.
  void settle(qint64 uid);

  OptionInquiry* inquiryByUids(qint64 uid, qint64 uids);
  // The customer's live contracts of `otype` passing the filters: `status`
  // "" for all, `text` in the underlying's code or name, `contractNo` in the
  // contract number (both without regard to case, "" for all).
  QJsonArray contracts(qint64 uid, qint64 otype, const QString& status, const QString& text, const QString& contractNo);
  QJsonObject* contract(qint64 uid, qint64 id);
  // The enquiry holding the quote item `itemUids`, and the item.
  std::optional<std::pair<OptionInquiry*, OptionQuoteItem*>> item(qint64 uid, qint64 itemUids);

  // The wire records.
  static QJsonObject inquiryJson(const OptionInquiry& inquiry);
  static QJsonObject itemJson(const OptionInquiry& inquiry, const OptionQuoteItem& item);
  static QString statusText(qint64 status);

  // Every import accepted: the file name and its size.
  struct Import {
    qint64 uid = 0;
    QString fileName;
    qint64 size = 0;
  };
  QList<Import> imports;

 private:
  qint64 nowMs() const;
  void seed(qint64 uid);
  void quote(OptionInquiry& inquiry);

  LocalBroker* broker_ = nullptr;
  QHash<qint64, OptionCustomer> customers_;
};
