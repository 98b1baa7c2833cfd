/*
 * Supplies fixed demo contracts and orders as JSON. contractRecord() turns a row of the seed
 * tables into a full record, taking names and prices from the security master, and withExercises()
 * then adds exercise records to chosen ids. contracts() picks the table by otype, or builds a
 * single ended contract instead. Records are built anew on each call, so a caller may change its
 * copy freely, and the lookups by id search freshly built lists.
 */
#include "api_trade/option_demo_data.h"

#include "universe/security_master.h"

#include <QString>

#include <cmath>

namespace {

// The underlying of every demo contract, enquiry and option order.
const UniverseRecord& underlying() { return *SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG")); }

// Price and sum are taken as finished texts, not worked out from the principal, so they must be
// kept in step by hand.
QJsonObject exercise(qint64 id, const char* principal, const char* price, const char* sum) {
  return QJsonObject{{"id", id},
                     {"exerciseStyle", "限价"},
                     {"exerciseDate", "2026-12-10"},
                     {"nominalPrincipal", principal},
                     {"exercisePrice", price},
                     {"exerciseClearSum", sum},
                     {"HKDsellRate", "1.0000"},
                     {"remark", ""}};
}

// The inner code must exist in the security master, as the result is dereferenced at once. This
// holds for every code in the seed tables.
const UniverseRecord& stock(const char* innerCode) {
  return *SecurityMaster::instance().byInnerCode(QString::fromLatin1(innerCode));
}

// The status texts of the contract statuses.
QString contractStatusName(qint64 status) {
  // Statuses without a text here give an empty string.
  switch (status) {
    case 1: return QStringLiteral("待审核-新增");
    case 2: return QStringLiteral("生效中");
    case 5: return QStringLiteral("已终止");
    case 6: return QStringLiteral("待上传");
    case 7: return QStringLiteral("待审核-行权");
    default: return QString();
  }
}

// One contract as the contract queries answer it: the notional in whole
// units, prices of the underlying in its own currency, the exercise price
// at the structure's strike of the initial price.
struct ContractSeed {
  // Also forms the contract number, and withExercises() picks its records by it, so an id changed
  // in a table must be changed there too.
  qint64 id;
  const char* innerCode;
  const char* structure;
  double strike;  // share of the initial price
  const char* principal;
  const char* canNominal;  // "" when nothing may be exercised
  qint64 status;
  qint64 canExercise;
  const char* ykmoney;
  bool priced;    // carries `price` and `openPrice`
  bool reviewed;  // carries `checkOptionexerciseList`
};

QJsonObject contractRecord(const ContractSeed& s, qint64 otype) {
  const UniverseRecord& u = stock(s.innerCode);
  // Type 3 switches the contract's currencies to CNY but the account currency to CNH; other types
  // use HKD for both.
  const bool mainland = u.type == 3;
  const QString cny = mainland ? QStringLiteral("CNY") : QStringLiteral("HKD");
  // The initial price a little under today's close, on the price's own tick.
  const double open = std::round(u.closePrice * 0.96 * 100) / 100;
  // With a close of 400.00 the initial price is 384.00, and a strike of 0.8 makes canNominalPrice
  // "307.20". Fees, rates and most dates are the same for all records, but canNominalDate follows
  // canExercise and file1 is empty in status 6. Receipts show a fixed "20%" as their structure,
  // which is why their rows leave it blank.
  QJsonObject c{{"id", s.id},
                {"marketId", u.type},
                {"marketType", u.type},
                {"contractNo", QStringLiteral("OC%1").arg(s.id)},
                {"buySelldirection", "买入"},
                {"mType", 1},
                {"principal", s.principal},
                {"principalCny", cny},
                {"canNominalPrincipal", s.canNominal},
                {"canNominalPrice", QString::number(open * s.strike, 'f', 2)},
                {"isCanNominal", s.canExercise},
                {"optionFeeCurrency", cny},
                {"settlePriceCurrency", cny},
                {"feeRate", "6.50%"},
                {"innerCode", u.innerCode},
                {"commodity", u.name},
                {"code", u.code},
                {"dueDate", "2027-03-15"},
                {"canNominalDate", s.canExercise ? "2026-12-01" : "2027-01-15"},
                {"structStr", otype == 0 ? s.structure : "20%"},
                {"cny", cny},
                {"timeLimit", "3M"},
                {"tradeDate", "2026-09-15"},
                {"optionFee", "65000.00"},
                {"optionRate", "6.50%"},
                {"stopType", 0},
                {"stopTypeStr", ""},
                {"stopDate", ""},
                {"settleMoney", "0"},
                {"file1", s.status == 6 ? "" : "contract-signed.pdf"},
                {"file2", ""},
                {"status", s.status},
                {"statusStr", contractStatusName(s.status)},
                {"ykmoney", s.ykmoney},
                {"lastPrice", ""},
                {"optionexerciseList", QJsonArray()},
                {"accountCurrency", mainland ? "CNH" : "HKD"},
                {"proftRate", otype == 0 ? "" : "8.00%"},
                {"optionStyleStr", "美式"},
                {"otype", otype}};
  // Without prices the two keys are absent rather than empty, as for 9105, so readers must allow
  // for a missing key. canNominalPrice is still filled in.
  if (s.priced) {
    c.insert("openPrice", open);
    c.insert("price", u.lastPrice);
  }
  // A placeholder with id 0 stands for no exercise under review; without `reviewed`, as for 9104
  // and 9203, the key is missing altogether.
  if (s.reviewed) c.insert("checkOptionexerciseList", QJsonObject{{"id", 0}});
  return c;
}

// Options: two on one underlying, both range structures, open to exercise;
// one of another structure not yet exercisable; one waiting for its signed
// agreement (nothing exercisable, no review record); one under review after
// opening (no prices yet); one whose exercise is under review.
const ContractSeed kOptions[] = {
    {9101, "00700_XHKG", "8080", 0.8, "1250000", "1250000", 2, 1, "35600.00", true, true},
    {9102, "00700_XHKG", "9090", 0.9, "2000000", "500000", 2, 1, "-1234.5", true, true},
    {9103, "600519_XSHG", "100%", 1.0, "3000000", "3000000", 2, 0, "12800.00", true, true},
    {9104, "00005_XHKG", "95%", 0.95, "1000000", "", 6, 0, "0", true, false},
    {9105, "00388_XHKG", "103%", 1.03, "1500000", "1500000", 1, 0, "0", false, true},
    {9106, "00005_XHKG", "8080", 0.8, "800000", "300000", 7, 0, "4210.80", true, true},
};
// Receipts: one of each status the list filters by.
const ContractSeed kReceipts[] = {
    {9201, "00700_XHKG", "", 1.0, "500000", "500000", 2, 0, "2380.00", true, true},
    {9202, "600519_XSHG", "", 1.0, "1000000", "1000000", 1, 0, "0", true, true},
    {9203, "00005_XHKG", "", 1.0, "300000", "", 6, 0, "0", true, false},
    {9204, "00388_XHKG", "", 1.0, "800000", "800000", 7, 0, "-560.20", true, true},
};

// Works on its own copy and returns other ids unchanged. The amounts fit the seed rows: 9102 has
// 2,000,000 with 1,500,000 exercised, which leaves the 500,000 in its canNominal.
QJsonObject withExercises(QJsonObject c) {
  if (c["id"].toInteger() == 9102) {
    c.insert("optionexerciseList", QJsonArray{exercise(5101, "1500000", "372.00", "18750.00")});
  } else if (c["id"].toInteger() == 9106) {
    c.insert("optionexerciseList", QJsonArray{exercise(5102, "500000", "41.20", "3120.00")});
    // 9106 has exercised 500,000 of 800,000, and the review covers the remaining 300,000. Its
    // price and sum are blank, and the limit style set by exercise() is replaced by the market
    // one.
    QJsonObject review = exercise(5103, "300000", "", "");
    review.insert("exerciseStyle", "市价");
    // insert() overwrites the id 0 placeholder from contractRecord().
    c.insert("checkOptionexerciseList", review);
  }
  return c;
}

// Built as an ordinary record in status 5 with nothing left to exercise; the inserts then replace
// the stop, settlement and last-price fields that contractRecord() left at their blank values.
QJsonObject demoEndedContract(qint64 id, qint64 otype) {
  const ContractSeed seed{id, "00700_XHKG", "100%", 1.0, "1000000", "", 5, 0, "8400.00", true, true};
  QJsonObject c = contractRecord(seed, otype);
  c.insert("stopDate", "2026-11-30");
  c.insert("stopType", 1);
  c.insert("stopTypeStr", "到期终止");
  c.insert("settleMoney", "8400.00");
  c.insert("lastPrice", "368.40");
  c.insert("optionexerciseList", QJsonArray{exercise(5150, "1000000", "368.40", "8400.00")});
  return c;
}

// orderType is wrapped in a QString for the comparison, because comparing the char pointers would
// test addresses, not text.
QJsonObject orderRecord(qint64 id, const char* orderType, const char* status, const char* statusStr) {
  return QJsonObject{{"id", id},
                     {"orderNo", QStringLiteral("UO%1").arg(id)},
                     {"commodity", underlying().name},
                     {"code", underlying().code},
                     {"innerCode", underlying().innerCode},
                     {"orderType", orderType},
                     {"orderTypeStr", QString(orderType) == "1" ? "建仓" : "行权"},
                     {"priceType", "1"},
                     {"orderPrice", "365.00"},
                     {"principal", "1000000"},
                     {"orderTime", "09:45-15:55"},
                     {"frozenFee", "5000.0"},
                     {"cny", "HKD"},
                     {"status", status},
                     {"statusStr", statusStr},
                     {"createTime", "2026-12-14 09:41:00"}};
}

}  // namespace

namespace OptionDemoData {

// Ended contracts take the base plus 50, so 9150 for options and 9250 for receipts, clear of the
// ids in the tables. An otype other than 0 selects the receipts.
QJsonArray contracts(qint64 otype, bool ended) {
  const qint64 base = otype == 0 ? 9100 : 9200;
  if (ended) return QJsonArray{demoEndedContract(base + 50, otype)};
  QJsonArray out;
  if (otype == 0) {
    for (const ContractSeed& s : kOptions) out.append(withExercises(contractRecord(s, 0)));
  } else {
    for (const ContractSeed& s : kReceipts) out.append(withExercises(contractRecord(s, 1)));
  }
  return out;
}

QString contractStatusText(qint64 status) { return contractStatusName(status); }

// Goes through live and ended options, then live and ended receipts. Ids differ across the four
// lists, so the order does not affect the result. They are compared as decimal text, so "09101"
// finds nothing, and an unknown id gives JSON null.
QJsonValue contract(const QString& id) {
  for (qint64 otype : {0, 1}) {
    for (bool ended : {false, true}) {
      for (const QJsonValue& c : contracts(otype, ended)) {
        if (QString::number(c[QStringLiteral("id")].toInteger()) == id) return c;
      }
    }
  }
  return QJsonValue::Null;
}

// One order of each type: 4001 opens a position and is waiting, 4002 is an exercise already dealt.
QJsonArray orders() { return QJsonArray{orderRecord(4001, "1", "1", "待成交"), orderRecord(4002, "2", "3", "已成交")}; }

// Matches the id as text and gives JSON null when there is none, as contract() does.
QJsonValue order(const QString& id) {
  for (const QJsonValue& o : orders()) {
    if (QString::number(o[QStringLiteral("id")].toInteger()) == id) return o;
  }
  return QJsonValue::Null;
}

}  // namespace OptionDemoData
