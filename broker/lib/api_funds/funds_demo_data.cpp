#include "api_funds/funds_demo_data.h"

namespace {

QJsonObject area(const char* label, const char* value, const QJsonArray& children = {}) {
  return QJsonObject{{"label", label}, {"value", value}, {"children", children}};
}

QJsonObject flow(qint64 type, const char* typestr, const char* money, const char* date) {
  return QJsonObject{{"status", 1},           {"statusStr", "已完成"}, {"type", type},
                     {"typestr", typestr},     {"createDate", date},    {"currency", "HKD"},
                     {"money", money},         {"targetAccount", "880001"}, {"sourceAccount", "880002"},
                     {"orderNo", "F0001"},     {"dealNo", "D0001"},     {"tradeTime", date},
                     {"mark", ""},             {"stockName", "海港科技"}, {"stockCode", "00700"},
                     {"targetMoney", money},   {"direction", 1},        {"checkdate", date},
                     {"targetCurrency", "HKD"}};
}

}  // namespace

namespace FundsDemoData {

QJsonArray areas(const QString& countryId) {
  if (countryId != QLatin1String("1")) {
    return QJsonArray{area("香港岛", "810001", QJsonArray{area("中西区", "810101"), area("湾仔区", "810102")})};
  }
  return QJsonArray{area("北京市", "110000", QJsonArray{area("北京市", "110100")}),
                    area("广东省", "440000", QJsonArray{area("广州市", "440100"), area("深圳市", "440300")})};
}

QJsonArray chargeChannels() {
  return QJsonArray{QJsonObject{{"id", 1}, {"name", "USDT"}, {"protovalList", QJsonArray{"TRC20", "ERC20"}}},
                    QJsonObject{{"id", 2}, {"name", "网银支付"}, {"protovalList", QJsonArray{}}}};
}

QJsonArray receivingAccounts() {
  return QJsonArray{QJsonObject{{"currency", "HKD"}, {"bankName", "示例银行香港分行"},
                                {"bankAccount", "012-345-678901"}, {"accountName", "演示证券有限公司"},
                                {"swiftCode", "DEMOHKHH"}, {"bankAddress", "香港中环示例大厦"}}};
}

QJsonObject withdrawable(const QString& currency) {
  const double cash = currency == QLatin1String("USD") ? 40000 : currency == QLatin1String("CNH") ? 120000 : 240000;
  return QJsonObject{{"currentCash", cash}, {"interest", 0.0}, {"withDrawcash", cash},
                     {"remainderCash", 0.0}, {"levleRecordId", 0}};
}

QJsonArray institutionAccounts() {
  return QJsonArray{QJsonObject{{"id", "5001"}, {"accountNo", "880001"}, {"name", "演示机构主账户"}},
                    QJsonObject{{"id", "5002"}, {"accountNo", "880002"}, {"name", "演示机构子账户"}}};
}

QJsonArray statements() {
  return QJsonArray{QJsonObject{{"date", "2026-12-12"}, {"name", "日结单 2026-12-12"}},
                    QJsonObject{{"date", "2026-12-11"}, {"name", "日结单 2026-12-11"}}};
}

QJsonArray flows(const QString& list, qint64 type) {
  if (list == QLatin1String("cash")) {
    QJsonArray out;
    if (type != 4) out.append(flow(3, "入金", "50000.00", "2026-12-10 10:00:00"));
    if (type != 3) out.append(flow(4, "提现", "8000.00", "2026-12-11 15:00:00"));
    return out;
  }
  if (list == QLatin1String("transfer")) return QJsonArray{flow(5, "资金划转", "10000.00", "2026-12-09 11:00:00")};
  if (list == QLatin1String("dividend")) return QJsonArray{flow(6, "红利税", "120.00", "2026-12-08 09:00:00")};
  if (list == QLatin1String("pnl")) return QJsonArray{flow(7, "平仓盈亏", "1800.00", "2026-12-12 14:00:00")};
  return QJsonArray{flow(8, "手续费", "25.00", "2026-12-12 14:00:00")};
}

}  // namespace FundsDemoData
