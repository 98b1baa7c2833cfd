#include "services/bean/trade/entrust_info.h"

#include "services/bean/login/json_field_reader.h"

namespace {

// The members of one order; the first missing required member or member of
// the wrong kind fails the whole record.
class EntrustReader {
 public:
  explicit EntrustReader(const QJsonObject& json) : json_(json), fields_(json) {}

  QString text(const char* key) { return need(fields_.text(QLatin1String(key))).value_or(QString()); }
  QString textOr(const char* key) { return fields_.text(QLatin1String(key)).value_or(QString()); }
  qint64 integer(const char* key) { return need(fields_.integer(QLatin1String(key))).value_or(0); }
  double numberOr(const char* key) {
    const QJsonValue v = json_.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return 0;
    if (!v.isDouble()) ok_ = false;
    return v.toDouble();
  }
  bool ok() const { return ok_ && fields_.ok(); }

 private:
  template <class T>
  const std::optional<T>& need(const std::optional<T>& v) {
    if (!v) ok_ = false;
    return v;
  }

  const QJsonObject& json_;
  JsonFieldReader fields_;
  bool ok_ = true;
};

}  // namespace

bool EntrustInfo::isCancelableStatus(const QString& status) {
  static const QStringList kWorking{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("6")};
  return kWorking.contains(status);
}

std::optional<EntrustInfo> EntrustInfo::fromJson(const QJsonObject& json) {
  EntrustReader in(json);
  EntrustInfo e;
  e.userId = in.integer("userId");
  e.orderNo = in.integer("orderNo");
  e.contractNo = in.text("contractNo");
  e.tradeFlag = in.integer("tradeFlag");
  e.tradeFlagStr = in.text("tradeFlagStr");
  e.priceType = in.integer("priceType");
  e.orderPrice = in.numberOr("orderPrice");
  e.avgPrice = in.numberOr("avgPrice");
  e.orderAmount = in.integer("orderAmount");
  e.dealAmount = in.integer("dealAmount");
  e.orderDate = in.text("orderDate");
  e.contractName = in.text("contractName");
  e.currency = in.text("currency");
  e.status = in.text("status");
  e.statusStr = in.text("statusStr");
  e.type = in.integer("type");
  e.typeStr = in.text("typeStr");
  e.marketType = in.integer("marketType");
  e.stockId = in.integer("stockId");
  e.marketCode = in.text("marketCode");
  e.innerCode = in.text("innerCode");
  e.dModifyTime = in.text("dModifyTime");
  e.businessType = in.integer("businessType");
  e.name = in.textOr("name");
  if (!in.ok()) return std::nullopt;
  return e;
}

OrderedJsonMap EntrustInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("userId"), userId);
  out.insert(QStringLiteral("orderNo"), orderNo);
  out.insert(QStringLiteral("contractNo"), contractNo);
  out.insert(QStringLiteral("tradeFlag"), tradeFlag);
  out.insert(QStringLiteral("tradeFlagStr"), tradeFlagStr);
  out.insert(QStringLiteral("priceType"), priceType);
  out.insert(QStringLiteral("orderPrice"), orderPrice);
  out.insert(QStringLiteral("avgPrice"), avgPrice);
  out.insert(QStringLiteral("orderAmount"), orderAmount);
  out.insert(QStringLiteral("dealAmount"), dealAmount);
  out.insert(QStringLiteral("orderDate"), orderDate);
  out.insert(QStringLiteral("contractName"), contractName);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("status"), status);
  out.insert(QStringLiteral("statusStr"), statusStr);
  out.insert(QStringLiteral("type"), type);
  out.insert(QStringLiteral("typeStr"), typeStr);
  out.insert(QStringLiteral("marketType"), marketType);
  out.insert(QStringLiteral("stockId"), stockId);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("innerCode"), innerCode);
  out.insert(QStringLiteral("dModifyTime"), dModifyTime);
  out.insert(QStringLiteral("businessType"), businessType);
  out.insert(QStringLiteral("name"), name);
  return out;
}
