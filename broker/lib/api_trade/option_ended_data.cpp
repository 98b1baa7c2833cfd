/*
 * Turns a fixed table of seeds into the JSON of terminated option and receipt contracts.
 * terminatedRecord builds the whole record from one seed, and the list, the filtered search and
 * the lookup by id all go through it, so a contract reads the same whichever way it is asked for.
 * Nothing is kept between calls: dates are counted back from the `today` passed in, so a
 * contract's trade date moves on with the broker's day. The search filters the finished JSON
 * records, not the seeds.
 */
#include "api_trade/option_ended_data.h"

#include "universe/security_master.h"

namespace {

// The lookup result is dereferenced directly, so each innerCode in the seed table has to be one
// the security master knows.
const UniverseRecord& endedUnderlying(const char* innerCode) {
  return *SecurityMaster::instance().byInnerCode(QString::fromLatin1(innerCode));
}

QJsonObject endedExercise(qint64 id, const QString& date, const char* principal, const char* price,
                          const char* clearSum) {
  return QJsonObject{{"id", id},
                     {"exerciseStyle", "限价"},
                     {"exerciseDate", date},
                     {"nominalPrincipal", principal},
                     {"exercisePrice", price},
                     {"exerciseClearSum", clearSum}};
}

struct EndedSeed {
  qint64 id;
  qint64 otype;
  const char* innerCode;
  // Calendar days, not trading days: the date is found with addDays.
  int tradeDaysAgo;
  const char* structStr;
  const char* principal;
  double openPrice;
  const char* lastPrice;    // nullptr: the key is missing
  const char* settleMoney;  // nullptr: the key is missing
  // Whether checkOptionexerciseList holds an exercise entry or just an id of 0.
  bool review;
  // Number of entries in optionexerciseList; up to nine fit before their ids would run into the
  // next seed's.
  int records;
};

// Newest first, as the server lists them.
constexpr EndedSeed kEndedSeeds[] = {
    {9501, 0, "00700_XHKG", 1, "8080", "1000000", 362.4, "371.8000", "26140.50", false, 2},
    {9502, 0, "00005_XHKG", 3, "9090", "500000", 61.35, "", nullptr, true, 0},
    {9503, 0, "600519_XSHG", 5, "100%", "2000000", 1688.0, nullptr, "0", false, 0},
    {9504, 0, "00388_XHKG", 12, "95%", "800000", 298.6, "305.2000", "17680.00", true, 1},
    {9505, 0, "600000_XSHG", 24, "8080", "300000", 8.12, "8.0500", "-2586.21", false, 1},
    {9506, 0, "00700_XHKG", 41, "100%", "1500000", 341.0, "352.6000", "51026.39", false, 0},
    {9601, 1, "00700_XHKG", 2, "20%", "600000", 358.0, "366.4000", "14078.21", false, 1},
    {9602, 1, "000001_XSHE", 4, "30%", "400000", 11.26, "", nullptr, false, 0},
    {9603, 1, "00005_XHKG", 33, "20%", "1000000", 60.8, "63.1000", "37828.95", true, 0},
};

QJsonObject terminatedRecord(const EndedSeed& seed, const QDate& today) {
  const UniverseRecord& stock = endedUnderlying(seed.innerCode);
  const QDate trade = today.addDays(-seed.tradeDaysAgo);
  // One currency code fills accountCurrency, principalCny and cny alike; it depends on the
  // security's type alone.
  const QString currency = stock.type == 3 ? QStringLiteral("CNY") : QStringLiteral("HKD");
  const QString date = QStringLiteral("yyyy-MM-dd");
  // For seed 9501 the number is OC9501 and canNominalPrice is 362.4 * 0.95, written "344.2800".
  // The stop date is two days after the trade, or the trade day itself when the trade is at most
  // two days old, so it is never later than yesterday.
  QJsonObject r{{"id", seed.id},
                {"marketId", stock.id},
                {"marketType", stock.type},
                {"contractNo", QStringLiteral("%1%2").arg(seed.otype == 0 ? "OC" : "RC").arg(seed.id)},
                {"buySelldirection", "买入"},
                {"commodity", stock.name},
                {"code", stock.code},
                {"innerCode", stock.innerCode},
                {"optionStyleStr", "欧式"},
                {"mType", 1},
                {"timeLimit", "1M"},
                {"structStr", seed.structStr},
                {"accountCurrency", currency},
                {"principal", seed.principal},
                {"principalCny", currency},
                {"canNominalPrincipal", ""},
                {"openPrice", seed.openPrice},
                {"cny", currency},
                {"canNominalPrice", QString::number(seed.openPrice * 0.95, 'f', 4)},
                {"price", seed.openPrice},
                {"isCanNominal", 0},
                {"optionRate", seed.otype == 0 ? "5.20%" : "1.50%"},
                {"optionFee", seed.otype == 0 ? "26000" : "9000"},
                {"tradeDate", trade.toString(date)},
                {"canNominalDate", trade.addDays(7).toString(date)},
                {"stopDate", trade.addDays(seed.tradeDaysAgo > 2 ? 2 : 0).toString(date)},
                {"dueDate", trade.addMonths(1).toString(date)},
                {"stopType", 1},
                {"stopTypeStr", "提前终止"},
                {"status", 5},
                {"statusStr", "已终止"},
                {"ykmoney", "0"},
                {"otype", seed.otype}};
  if (seed.otype == 1) r.insert("proftRate", "6.80%");
  // As the server's records vary: one without its kind, one without its
  // status (read as in force), one whose exercise price reads "0".
  if (seed.id == 9505) r.remove("mType");
  // The record still turns up in find, which tests the status asked for and not the one in the
  // record.
  if (seed.id == 9506) r.remove("status");
  if (seed.id == 9504) r.insert("canNominalPrice", "0");
  // The test is on the pointer, so an empty text still puts the key in with an empty value; only
  // nullptr leaves it out.
  if (seed.lastPrice) r.insert("lastPrice", seed.lastPrice);
  if (seed.settleMoney) r.insert("settleMoney", seed.settleMoney);
  // Ids derive from the contract's: 9504 has its review entry at 95040 and its first finished
  // record at 95041, so the two cannot collide.
  r.insert("checkOptionexerciseList",
           seed.review ? endedExercise(seed.id * 10, trade.addDays(2).toString(date), "100000", "310.0000", "0.00")
                       : QJsonObject{{"id", 0}});
  QJsonArray records;
  for (int i = 0; i < seed.records; ++i)
    records.append(endedExercise(seed.id * 10 + 1 + i, trade.addDays(1 + i).toString(date), "200000",
                                 seed.lastPrice ? seed.lastPrice : "0", "5200.00"));
  r.insert("optionexerciseList", records);
  return r;
}

// An empty part matches everything, which is how a blank filter stays open.
bool containsText(const QString& text, const QString& part) {
  return part.isEmpty() || text.contains(part, Qt::CaseInsensitive);
}

}  // namespace

namespace OptionEndedData {

QJsonArray contracts(qint64 otype, const QDate& today) {
  QJsonArray out;
  for (const EndedSeed& seed : kEndedSeeds)
    if (seed.otype == otype) out.append(terminatedRecord(seed, today));
  return out;
}

// Each filter can only drop records, so the result keeps the table's order. A start date six days
// before today keeps options 9501, 9502 and 9503 (1, 3 and 5 days old) and drops 9504, which is 12
// days old.
QJsonArray find(const Filter& filter, const QDate& today) {
  QJsonArray out;
  // These contracts are found under status "5" only; another status, or an empty one, gives an
  // empty list.
  if (filter.status != QLatin1String("5")) return out;
  for (const QJsonValue& value : contracts(filter.otype, today)) {
    const QJsonObject c = value.toObject();
    const QDate trade = QDate::fromString(c["tradeDate"].toString(), QStringLiteral("yyyy-MM-dd"));
    if (filter.startDate.isValid() && trade < filter.startDate) continue;
    if (filter.endDate.isValid() && trade > filter.endDate) continue;
    // Case does not matter: "oc950" finds the options 9501 to 9506.
    if (!containsText(c["contractNo"].toString(), filter.name)) continue;
    if (!filter.codeOrName.isEmpty() && !containsText(c["code"].toString(), filter.codeOrName) &&
        !containsText(c["commodity"].toString(), filter.codeOrName))
      continue;
    out.append(c);
  }
  return out;
}

// Searches options and receipts alike, so the caller needs no otype; an unknown id gives nullopt.
std::optional<QJsonObject> contract(qint64 id, const QDate& today) {
  for (const EndedSeed& seed : kEndedSeeds)
    if (seed.id == id) return terminatedRecord(seed, today);
  return std::nullopt;
}

}  // namespace OptionEndedData
