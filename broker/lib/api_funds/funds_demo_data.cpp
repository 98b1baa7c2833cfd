#include "api_funds/funds_demo_data.h"

namespace {

QJsonObject area(const char* label, const char* value, const QJsonArray& children = {}) {
  return QJsonObject{{"label", label}, {"value", value}, {"children", children}};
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

}  // namespace FundsDemoData
