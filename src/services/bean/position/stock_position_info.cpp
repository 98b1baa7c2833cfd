#include "services/bean/position/stock_position_info.h"

#include "services/bean/login/json_field_reader.h"

namespace {

// Reads the members of one position; the first missing required member or
// member of the wrong kind fails the whole record.
class PositionReader {
 public:
  explicit PositionReader(const QJsonObject& json) : json_(json), fields_(json) {}

  QString text(const char* key, bool required) {
    const auto v = fields_.text(QLatin1String(key));
    if (!v && required) ok_ = false;
    return v.value_or(QString());
  }
  qint64 integer(const char* key, bool required) {
    const auto v = fields_.integer(QLatin1String(key));
    if (!v && required) ok_ = false;
    return v.value_or(0);
  }
  double number(const char* key, bool required) {
    const QJsonValue v = json_.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
      if (required) ok_ = false;
      return 0;
    }
    if (!v.isDouble()) ok_ = false;
    return v.toDouble();
  }
  bool ok() const { return ok_ && fields_.ok(); }

 private:
  const QJsonObject& json_;
  JsonFieldReader fields_;
  bool ok_ = true;
};

constexpr bool kRequired = true;
constexpr bool kOptional = false;

}  // namespace

std::optional<StockPositionInfo> StockPositionInfo::fromJson(const QJsonObject& json) {
  PositionReader in(json);
  StockPositionInfo p;
  p.no = in.text("no", kRequired);
  p.contractNo = in.text("contractNo", kRequired);
  p.contractName = in.text("contractName", kRequired);
  p.openType = in.integer("openType", kRequired);
  p.openTypeStr = in.text("openTypeStr", kRequired);
  p.currentPrice = in.number("currentPrice", kOptional);
  p.rangeNum = in.number("rangeNum", kOptional);
  p.num = in.number("num", kRequired);
  p.currency = in.text("currency", kRequired);
  p.avgPrice = in.number("avgPrice", kOptional);
  p.holdCount = in.integer("holdCount", kOptional);
  p.holdYk = in.number("holdYk", kOptional);
  p.availableCount = in.integer("availableCount", kRequired);
  p.marketCode = in.text("marketCode", kRequired);
  p.totalValue = in.number("totalValue", kOptional);
  p.stockId = in.integer("stockId", kRequired);
  p.type = in.integer("type", kRequired);
  p.innerCode = in.text("innerCode", kRequired);
  p.hkdTotalValue = in.number("hkdTotalValue", kOptional);
  p.stockType = in.integer("stockType", kRequired);
  p.marginRate = in.number("marginRate", kOptional);
  p.name = in.text("name", kOptional);
  p.beginCount = in.integer("beginCount", kOptional);
  p.lastprice = in.number("lastprice", kOptional);
  p.todaybuyvalue = in.number("todaybuyvalue", kOptional);
  if (!in.ok()) return std::nullopt;
  return p;
}

OrderedJsonMap StockPositionInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("no"), no);
  out.insert(QStringLiteral("contractNo"), contractNo);
  out.insert(QStringLiteral("contractName"), contractName);
  out.insert(QStringLiteral("openType"), openType);
  out.insert(QStringLiteral("openTypeStr"), openTypeStr);
  out.insert(QStringLiteral("currentPrice"), currentPrice);
  out.insert(QStringLiteral("rangeNum"), rangeNum);
  out.insert(QStringLiteral("num"), num);
  out.insert(QStringLiteral("currency"), currency);
  out.insert(QStringLiteral("avgPrice"), avgPrice);
  out.insert(QStringLiteral("holdCount"), holdCount);
  out.insert(QStringLiteral("holdYk"), holdYk);
  out.insert(QStringLiteral("availableCount"), availableCount);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("totalValue"), totalValue);
  out.insert(QStringLiteral("stockId"), stockId);
  out.insert(QStringLiteral("type"), type);
  out.insert(QStringLiteral("innerCode"), innerCode);
  out.insert(QStringLiteral("hkdTotalValue"), hkdTotalValue);
  out.insert(QStringLiteral("stockType"), stockType);
  out.insert(QStringLiteral("marginRate"), marginRate);
  out.insert(QStringLiteral("name"), name);
  out.insert(QStringLiteral("lastprice"), lastprice);
  out.insert(QStringLiteral("todaybuyvalue"), todaybuyvalue);
  return out;
}
