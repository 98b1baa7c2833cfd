#include "api_funds/funds_demo_data.h"

#include "universe/security_master.h"

namespace {

// The security the demo flows of trades and dividends name.
const UniverseRecord& flowSecurity() { return *SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG")); }

QJsonObject area(const char* label, const char* value, const QJsonArray& children = {}) {
  return QJsonObject{{"label", label}, {"value", value}, {"children", children}};
}

QJsonObject flow(qint64 type, const char* typestr, const char* money, const char* date, const QString& accountNo) {
  return QJsonObject{{"status", 1},           {"statusStr", "已完成"}, {"type", type},
                     {"typestr", typestr},     {"createDate", date},    {"currency", "HKD"},
                     {"money", money},         {"targetAccount", accountNo}, {"sourceAccount", accountNo},
                     {"orderNo", "F0001"},     {"dealNo", "D0001"},     {"tradeTime", date},
                     {"mark", ""},             {"stockName", flowSecurity().name}, {"stockCode", flowSecurity().code},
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

QJsonObject withdrawable(double cash) {
  return QJsonObject{{"currentCash", cash}, {"interest", 0.0}, {"withDrawcash", cash},
                     {"remainderCash", 0.0}, {"levleRecordId", 0}};
}

QJsonArray institutionAccounts(const QStringList& ids) {
  QJsonArray out;
  for (qsizetype i = 0; i < ids.size(); ++i)
    out.append(QJsonObject{{"id", ids[i]},
                           {"accountNo", QStringLiteral("88%1").arg(ids[i])},
                           {"name", i == 0 ? QStringLiteral("机构主账户") : QStringLiteral("机构子账户")}});
  return out;
}

QJsonArray statements() {
  return QJsonArray{QJsonObject{{"date", "2026-12-12"}, {"name", "日结单 2026-12-12"}},
                    QJsonObject{{"date", "2026-12-11"}, {"name", "日结单 2026-12-11"}}};
}

QJsonArray flows(const QString& list, qint64 type, const QString& accountNo) {
  if (list == QLatin1String("cash")) {
    QJsonArray out;
    if (type != 4) out.append(flow(3, "入金", "50000.00", "2026-12-10 10:00:00", accountNo));
    if (type != 3) out.append(flow(4, "提现", "8000.00", "2026-12-11 15:00:00", accountNo));
    return out;
  }
  if (list == QLatin1String("transfer")) return QJsonArray{flow(5, "资金划转", "10000.00", "2026-12-09 11:00:00", accountNo)};
  if (list == QLatin1String("dividend")) return QJsonArray{flow(6, "红利税", "120.00", "2026-12-08 09:00:00", accountNo)};
  if (list == QLatin1String("pnl")) return QJsonArray{flow(7, "平仓盈亏", "1800.00", "2026-12-12 14:00:00", accountNo)};
  return QJsonArray{flow(8, "手续费", "25.00", "2026-12-12 14:00:00", accountNo)};
}

}  // namespace FundsDemoData
