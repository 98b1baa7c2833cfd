#include "api_trade/trade_demo_data.h"

#include "services/bean/position/stock_position_info.h"
#include "services/bean/trade/unit_asset_info.h"

#include <QString>

namespace {

struct DemoStock {
  qint64 id;
  const char* code;
  const char* innerCode;
  const char* name;
  const char* marketCode;
  qint64 type;  // 1 Hong Kong, 2 US, 3 A-share
  const char* currency;
  double price;
};

const DemoStock kStocks[] = {
    {10700, "00700", "00700_XHKG", "海港科技", "103", 1, "HKD", 368.4},
    {20001, "AAPL", "AAPL_XNAS", "果园电脑", "106", 2, "USD", 189.25},
    {30519, "600519", "600519_XSHG", "示例酒业", "101", 3, "CNY", 1688.0},
};

// Held but never ordered or dealt in the demo: a depositary receipt (stock
// type 4) and a suspended stock the server prices at 0, whose figures stay
// those of its last close.
const DemoStock kReceipt{10388, "04388", "04388_XHKG", "示例存托凭证", "103", 1, "HKD", 52.35};
const DemoStock kSuspended{10999, "00999", "00999_XHKG", "停牌示例", "103", 1, "HKD", 0.0};
constexpr double kSuspendedClose = 8.12;

QJsonObject position(const DemoStock& s, const char* no, qint64 openType, qint64 count, double avgPrice,
                     qint64 stockType = 1, double valuedAt = 0) {
  if (valuedAt == 0) valuedAt = s.price;
  StockPositionInfo p;
  p.no = QString::fromLatin1(no);
  p.contractNo = QString::fromLatin1(s.code);
  p.contractName = QString::fromUtf8(s.name);
  p.openType = openType;
  p.openTypeStr = openType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出");
  p.currentPrice = s.price;
  p.num = double(count);
  p.currency = QString::fromLatin1(s.currency);
  p.avgPrice = avgPrice;
  p.holdCount = count;
  p.holdYk = (valuedAt - avgPrice) * double(count);
  p.availableCount = openType == 1 ? count : -count;
  p.marketCode = QString::fromLatin1(s.marketCode);
  p.totalValue = valuedAt * double(count);
  p.stockId = s.id;
  p.type = s.type;
  p.innerCode = QString::fromLatin1(s.innerCode);
  p.hkdTotalValue = p.totalValue;
  p.stockType = stockType;
  p.marginRate = 0.5;
  p.lastprice = valuedAt - 2;
  QJsonObject json = p.toJson().toJsonObject();
  json.insert(QStringLiteral("beginCount"), count);
  return json;
}

QJsonObject unit(qint64 unitid, const char* currency, double cash) {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(QString::fromLatin1(currency));
  u.unitid = unitid;
  u.accountno = QStringLiteral("880001");
  u.currentCash = cash;
  u.fycash = cash * 0.8;
  u.netIncome = cash;
  u.realcash = cash;
  u.lastdaycash = cash;
  u.wccash = cash * 0.1;
  u.riskRate = 0.1;
  u.levelnum = 2;
  return u.toJson().toJsonObject();
}

QJsonObject order(qint64 orderNo, const DemoStock& s, qint64 tradeFlag, const char* status, const char* statusStr,
                  qint64 amount, qint64 dealt) {
  return QJsonObject{
      {"userId", 42},
      {"orderNo", orderNo},
      {"contractNo", s.code},
      {"tradeFlag", tradeFlag},
      {"tradeFlagStr", tradeFlag == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
      {"priceType", 1},
      {"orderPrice", s.price},
      {"avgPrice", dealt > 0 ? s.price : 0.0},
      {"orderAmount", amount},
      {"dealAmount", dealt},
      {"orderDate", "2026-12-14 10:15:00"},
      {"contractName", QString::fromUtf8(s.name)},
      {"currency", s.currency},
      {"status", status},
      {"statusStr", QString::fromUtf8(statusStr)},
      {"type", 1},
      {"typeStr", QStringLiteral("限价单")},
      {"marketType", s.type},
      {"stockId", s.id},
      {"marketCode", s.marketCode},
      {"innerCode", s.innerCode},
      {"dModifyTime", "2026-12-14 10:16:00"},
      {"businessType", 3},
      {"name", ""},
  };
}

}  // namespace

namespace TradeDemoData {

QJsonArray positions() {
  return QJsonArray{position(kStocks[0], "P0001", 1, 1000, 350.2), position(kStocks[1], "P0002", 1, 200, 175.5),
                    position(kStocks[2], "P0003", 2, 100, 1720.0),
                    position(kReceipt, "P0004", 1, 500, 50.1, 4),
                    position(kSuspended, "P0005", 1, 2000, 9.5, 1, kSuspendedClose)};
}

QJsonArray unitAssets() {
  return QJsonArray{unit(0, "HKD", 500000), unit(1001, "HKD", 300000), unit(1002, "CNH", 150000),
                    unit(1003, "USD", 50000)};
}

QJsonObject minChange(qint64 stockId) {
  QString currency = QStringLiteral("HKD");
  for (const DemoStock& s : kStocks)
    if (s.id == stockId) currency = QString::fromLatin1(s.currency);
  return QJsonObject{{"handsnum", 100},       {"minValue", 100},
                     {"maxvalue", 1000000},   {"stockType", 1},
                     {"minUnitStr", "0,10,0.01;10,100,0.05;100,99999,0.2"},
                     {"marginRate", 0.5},     {"qifiState", 0},
                     {"currency", currency},  {"id", stockId}};
}

QJsonArray orders(const QJsonValue& type, const QJsonValue& algoId) {
  QJsonArray open{order(700001, kStocks[0], 1, "2", "已报", 1000, 0),
                  order(700002, kStocks[1], 2, "3", "部成", 200, 100)};
  if (!algoId.isNull() && !algoId.isUndefined()) return QJsonArray{open.at(0)};
  if (type.toInteger() == 1) return open;
  open.append(order(700003, kStocks[2], 1, "7", "已成", 100, 100));
  open.append(order(700004, kStocks[0], 2, "8", "已撤", 500, 0));
  return open;
}

QJsonArray deals() {
  QJsonArray out;
  qint64 dealNo = 800001;
  for (const DemoStock& s : kStocks) {
    out.append(QJsonObject{{"dealNo", dealNo++},       {"contractNo", s.code},      {"tradeFlag", 1},
                           {"tradeFlagStr", "买入"},    {"tradeNums", 100},          {"sxf", 12.5},
                           {"tradePrice", s.price},    {"yk", 0.0},                 {"tradeTime", "2026-12-12 14:01:00"},
                           {"contractName", QString::fromUtf8(s.name)},           {"currency", s.currency},
                           {"marketCode", s.marketCode}, {"marketType", s.type},   {"stockId", s.id},
                           {"innerCode", s.innerCode}, {"name", ""}});
  }
  return out;
}

QJsonArray dealSummary() {
  QJsonArray out;
  for (const DemoStock& s : kStocks) {
    out.append(QJsonObject{{"cny", s.currency},      {"code", s.code},        {"commodityid", s.id},
                           {"marketCode", s.marketCode}, {"date", "2026-12-12"}, {"money", s.price * 100},
                           {"name", QString::fromUtf8(s.name)},                {"num", 100},
                           {"price", s.price},       {"tradeType", 1},        {"tradeTypeName", "买入"},
                           {"yk", "0"},              {"innerCode", s.innerCode}});
  }
  return out;
}

QJsonArray lendingPool() {
  const DemoStock& s = kStocks[0];
  return QJsonArray{QJsonObject{{"stockname", QString::fromUtf8(s.name)}, {"stockcode", s.code}, {"stockid", s.id},
                                {"currency", s.currency}, {"totalCredit", 50000}, {"availableCredit", 32000},
                                {"startdate", "2026-12-01"}, {"enddate", "2027-03-01"}, {"marketcode", s.marketCode},
                                {"innercode", s.innerCode}}};
}

QJsonArray algorithms(const QJsonValue& algoType) {
  struct Algo {
    qint64 id;
    qint64 type;
    const char* name;
    const char* status;
    const char* statusName;
  };
  const Algo all[] = {{1, 1, "TWAP", "1", "执行中"}, {2, 2, "VWAP", "3", "已完成"}, {3, 3, "Trigger", "2", "待触发"}};
  QJsonArray out;
  for (const Algo& a : all) {
    if (algoType.isDouble() && algoType.toInteger() != a.type) continue;
    if (algoType.isString() && algoType.toString().toLongLong() != a.type) continue;
    const DemoStock& s = kStocks[0];
    const bool trigger = a.type == 3;
    out.append(QJsonObject{{"id", a.id},                 {"uid", 600000 + a.id},        {"algoName", a.name},
                           {"name", QString::fromUtf8(s.name)},                        {"code", s.code},
                           {"innerCode", s.innerCode},   {"price", "368.400"},          {"num", "1000"},
                           {"tradeType", 1},             {"tradeTypeName", "买"},       {"startTime", "2026-12-14 09:35"},
                           {"endTime", "2026-12-14 15:55"}, {"weiTuoRate", "50%"},      {"cengJiaoRate", "20%"},
                           {"status", a.status},         {"statusName", QString::fromUtf8(a.statusName)},
                           {"priceTypeName", "限价"},    {"createTime", "2026-12-14 09:30:12"},
                           {"mark", ""},                 {"trigger_condition", trigger ? ">=" : ""},
                           {"trigger_price", trigger ? "370" : ""}});
  }
  return out;
}

QJsonObject algoTimeConfigure() {
  return QJsonObject{{"twaptime", "20"},        {"vwaptime", "20"},        {"triggertime", "1"},
                     {"twapNumLimit", "30000"}, {"vwapNumLimit", "30000"}, {"triggerNumLimit", "300000"}};
}

}  // namespace TradeDemoData
