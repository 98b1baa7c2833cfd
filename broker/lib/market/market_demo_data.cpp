#include "market/market_demo_data.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace MarketDemoData {

namespace {

const QDateTime kTradingDay(QDate(2024, 6, 11), QTime(9, 30));

double round3(double value) { return std::round(value * 1000.0) / 1000.0; }

// A small deterministic wave around the security's price.
double wave(const Security& s, int step) {
  return round3(s.lastPrice * (1.0 + 0.01 * std::sin(double(step + s.id % 7) / 3.0)));
}

QJsonArray numbers(std::initializer_list<double> values) {
  QJsonArray out;
  for (double v : values) out.append(v);
  return out;
}

QJsonObject indexEntry(const Security& s, const QJsonValue& topStock) {
  return QJsonObject{{"code", s.innerCode},
                     {"lastPrice", s.lastPrice},
                     {"changeValue", round3(s.lastPrice - s.closePrice)},
                     {"changeRate", round3((s.lastPrice - s.closePrice) / s.closePrice * 100.0)},
                     {"topStock", topStock}};
}

QJsonObject plate(const Security& s, const QList<QString>& members) {
  QJsonArray stocks;
  for (const QString& code : members)
    if (const auto member = byInnerCode(code)) stocks.append(indexEntry(*member, QJsonValue::Null));
  return QJsonObject{{"id", s.id}, {"code", s.code}, {"name", s.name}, {"count", stocks.size()}, {"stockInfos", stocks}};
}

}  // namespace

const QList<Security>& securities() {
  static const QList<Security> list = {
      {1001, QStringLiteral("腾达控股"), "00700", "00700_XHKG", "103", 1, 320.4, 318.2, 1},
      {1002, QStringLiteral("汇丰环球"), "00005", "00005_XHKG", "103", 1, 63.25, 62.9, 1},
      {1003, QStringLiteral("Apex Systems Inc"), "APEX", "APEX_XNAS", "106", 2, 187.33, 185.1, 1},
      {1004, QStringLiteral("Orion Energy Corp"), "ORN", "ORN_XNYS", "105", 2, 42.1, 42.65, 1},
      {1005, QStringLiteral("浦发银行"), "600000", "600000_XSHG", "101", 3, 7.21, 7.18, 1},
      {1006, QStringLiteral("平安银行"), "000001", "000001_XSHE", "102", 3, 10.85, 10.97, 1},
      {1007, QStringLiteral("沪深300ETF"), "510300", "510300_XSHG", "101", 3, 3.912, 3.9, 6},
      {2001, QStringLiteral("上证指数"), "000001", "000001_XSHG", "101", 3, 3021.45, 3010.2, 0},
      {2002, QStringLiteral("深证成指"), "399001", "399001_XSHE", "102", 3, 9356.1, 9401.7, 0},
      {2003, QStringLiteral("沪深300"), "000300", "000300_XSHG", "101", 3, 3578.66, 3570.02, 0},
      {3001, QStringLiteral("新能源"), "BK0001", "BK0001_PLATE", "", 3, 1203.5, 1188.4, 0},
  };
  return list;
}

std::optional<Security> byId(qint64 id) {
  for (const Security& s : securities())
    if (s.id == id) return s;
  return std::nullopt;
}

std::optional<Security> byInnerCode(const QString& innerCode) {
  for (const Security& s : securities())
    if (s.innerCode == innerCode) return s;
  return std::nullopt;
}

QJsonArray markets() {
  const QList<std::tuple<int, QString, QString, int, int>> rows = {
      {101, QStringLiteral("上海"), "SH", 3, 2},          {102, QStringLiteral("深圳"), "SZ", 3, 2},
      {103, QStringLiteral("香港"), "HK", 1, 5},          {104, QStringLiteral("美国交易所"), "AMEX", 2, 6},
      {105, QStringLiteral("纽约证券交易所"), "NYSE", 2, 6}, {106, QStringLiteral("纳斯达克"), "NASDAQ", 2, 6},
  };
  QJsonArray out;
  for (const auto& [id, name, code, type, businessType] : rows)
    out.append(QJsonObject{{"id", id},
                           {"name", name},
                           {"code", code},
                           {"type", type},
                           {"businessType", businessType},
                           {"delayedState", 1}});
  return out;
}

QJsonObject mainIndex() {
  QJsonArray indices;
  for (const char* code : {"000001_XSHG", "399001_XSHE", "000300_XSHG"})
    indices.append(indexEntry(*byInnerCode(code), QStringLiteral("浦发银行")));
  const Security hot = *byInnerCode("BK0001_PLATE");
  const QJsonObject hotPlate = plate(hot, {"600000_XSHG", "000001_XSHE"});
  return QJsonObject{{"indexInfos", indices},
                     {"topInfos", QJsonArray{indexEntry(*byInnerCode("600000_XSHG"), QJsonValue::Null)}},
                     {"mainplate", QJsonArray{hotPlate}},
                     {"mainPlate", QJsonArray{indexEntry(hot, QStringLiteral("平安银行"))}},
                     {"hotPlate", QJsonArray{hotPlate}}};
}

QJsonArray ticks(const QString& codes) {
  QJsonArray out;
  for (const QString& code : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const auto s = byInnerCode(code.trimmed());
    if (!s) continue;
    const double step = s->type == 3 ? 0.01 : 0.05;
    out.append(QJsonObject{
        {"ContractNo1", s->innerCode},
        {"TAPIDTSTAMP", kTradingDay.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
        {"QOpeningPrice", s->closePrice},
        {"QLastPrice", s->lastPrice},
        {"QHighPrice", round3(qMax(s->lastPrice, s->closePrice) + step * 3)},
        {"QLowPrice", round3(qMin(s->lastPrice, s->closePrice) - step * 3)},
        {"QTotalQty", 1250000},
        {"QTotalTurnover", round3(1250000 * s->lastPrice)},
        {"QAveragePrice", round3((s->lastPrice + s->closePrice) / 2)},
        {"QBidPrice", numbers({round3(s->lastPrice - step), round3(s->lastPrice - 2 * step)})},
        {"QBidQty", QJsonArray{1200, 3400}},
        {"QAskPrice", numbers({round3(s->lastPrice + step), round3(s->lastPrice + 2 * step)})},
        {"QAskQty", QJsonArray{800, 2600}},
        {"QChangeRate", round3((s->lastPrice - s->closePrice) / s->closePrice * 100.0)},
        {"QChangeValue", round3(s->lastPrice - s->closePrice)},
        {"QPreClosingPrice", s->closePrice},
        {"QTurnoverRatio", 0.42},
        {"QAmplitude", 1.3},
        {"QPeRate", 12.5},
        {"QDynPbRate", 1.1},
        {"QVolRatio", 0.97},
        {"QLastQty", 200},
        {"QCirculationAmount", 5000000000.0},
        {"QTotalShares", 8000000000.0},
        {"QMarketValue", round3(8000000000.0 * s->lastPrice)},
        {"QMoneyType", s->type == 1 ? "HKD" : s->type == 2 ? "USD" : "CNY"},
        {"QEntrustRate", 12.5},
        {"QLimitUpPrice", s->type == 3 ? round3(s->closePrice * 1.1) : 0.0},
        {"QLimitDownPrice", s->type == 3 ? round3(s->closePrice * 0.9) : 0.0},
    });
  }
  return out;
}

QJsonArray kLines(const QString& innerCode, int limit) {
  QJsonArray out;
  const auto s = byInnerCode(innerCode);
  if (!s) return out;
  const int count = qBound(0, limit, 500);
  for (int i = 0; i < count; ++i) {  // newest first
    const double close = wave(*s, -i);
    const double open = wave(*s, -i - 1);
    const QStringList fields = {QString::number(close),
                                QString::number(round3(qMax(open, close) * 1.005)),
                                QString::number(close),
                                QString::number(round3(qMin(open, close) * 0.995)),
                                QString::number(open),
                                QString::number(100000 + 137 * ((i * 31) % 97)),
                                kTradingDay.addDays(-i).toString(QStringLiteral("yyyyMMdd")) + "150000"};
    out.append(QJsonObject{{"strkline", fields.join(QLatin1Char('|'))}});
  }
  return out;
}

QJsonArray minutes(const QString& innerCode) {
  const auto s = byInnerCode(innerCode);
  if (!s) return QJsonArray{QJsonObject{{"strkline", QString()}}};
  QStringList records;
  for (int i = 0; i < 30; ++i) {
    const double price = wave(*s, i);
    const QString time = kTradingDay.addSecs(60 * i).toString(QStringLiteral("yyyyMMddHHmmss"));
    QStringList fields;
    if (i == 0) fields << QString::number(s->closePrice);
    fields << QString::number(round3((price + s->closePrice) / 2)) << QString::number(price)
           << QString::number(1000 + 10 * i) << time;
    records << fields.join(QLatin1Char('|'));
  }
  return QJsonArray{QJsonObject{{"strkline", records.join(QLatin1Char('+'))}}};
}

QString tradeTime(const Security& security) {
  switch (security.type) {
    case 1: return QStringLiteral("09:30-12:00|13:00-16:00");
    case 2: return QStringLiteral("09:30-16:00");
    default: return QStringLiteral("09:30-11:30|13:00-15:00");
  }
}

QJsonArray search(const QString& text) {
  QJsonArray out;
  const QString needle = text.trimmed();
  if (needle.isEmpty()) return out;
  for (const Security& s : securities()) {
    if (!s.name.contains(needle, Qt::CaseInsensitive) && !s.code.contains(needle, Qt::CaseInsensitive) &&
        !s.innerCode.contains(needle, Qt::CaseInsensitive))
      continue;
    out.append(QJsonObject{
        {"name", s.name}, {"id", s.id}, {"type", s.type}, {"innerCode", s.innerCode}, {"marketCode", s.marketNo}});
  }
  return out;
}

QJsonObject watchlistEntry(const Security& s) {
  return QJsonObject{{"id", s.id},
                     {"name", s.name},
                     {"code", s.code},
                     {"innerCode", s.innerCode},
                     {"marketNo", s.marketNo},
                     {"type", s.type},
                     {"lastPrice", s.lastPrice},
                     {"closePrice", qint64(std::floor(s.closePrice))},
                     {"riseNum", round3(s.lastPrice - s.closePrice)},
                     {"risePercent", round3((s.lastPrice - s.closePrice) / s.closePrice * 100.0)},
                     {"state", 1},
                     {"modifyTime", kTradingDay.toMSecsSinceEpoch()},
                     {"stockType", s.stockType}};
}

}  // namespace MarketDemoData
