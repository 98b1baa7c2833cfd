/*
 * Reads one deal summary row, from a decoded JSON object or from text, and writes it back. Both
 * entry points share one template, so the two forms follow the same rules. Fields that may arrive
 * as text or number go through anyText and are held as text, while the trade type, its name and
 * the inner code are required. A row is returned only when the reader reports no failure and "yk"
 * parses as a number.
 */
#include "services/bean/trade/stock_order_deal_hz_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"

#include <QLocale>

QString StockOrderDealHZInfo::anyText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
      // Whole numbers are tried first because the 'g' format may switch to an exponent for large
      // values, which would spoil an id or a quantity.
      if (const std::optional<qint64> whole = JsonFieldReader::toInteger(value)) return QString::number(*whole);
      // The shortest digits that read back as the same double: 0.1 gives "0.1", without a tail of
      // rounding digits.
      return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    // Null, a missing key, an array and an object all give an empty text; the caller cannot tell
    // them apart.
    default: return QString();
  }
}

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<StockOrderDealHZInfo> readStockOrderDealSummaryRow(In& in) {
  using Row = StockOrderDealHZInfo;
  StockOrderDealHZInfo r;
  r.cny = in.text(QStringLiteral("cny"), QString());
  r.code = in.text(QStringLiteral("code"), QString());
  // Read as a raw value, not as text, so that 700 and "700" both end up as "700".
  r.commodityid = Row::anyText(in.value(QStringLiteral("commodityid")));
  r.marketCode = Row::anyText(in.value(QStringLiteral("marketCode")));
  r.date = in.text(QStringLiteral("date"), QString());
  r.money = Row::anyText(in.value(QStringLiteral("money")));
  r.name = in.text(QStringLiteral("name"), QString());
  r.num = Row::anyText(in.value(QStringLiteral("num")));
  r.price = Row::anyText(in.value(QStringLiteral("price")));
  r.tradeType = in.requiredInteger(QStringLiteral("tradeType"));
  r.tradeTypeName = in.requiredText(QStringLiteral("tradeTypeName"));
  // Taken as text and converted only after the reader's check; an absent key gives "0" and so the
  // number 0.
  const QString yk = in.text(QStringLiteral("yk"), QStringLiteral("0"));
  r.innerCode = in.requiredText(QStringLiteral("innerCode"));
  if (!in.ok()) return std::nullopt;
  bool number = false;
  r.yk = yk.trimmed().toDouble(&number);
  if (!number) return std::nullopt;
  return r;
}

}  // namespace

std::optional<StockOrderDealHZInfo> StockOrderDealHZInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockOrderDealSummaryRow(in);
}

std::optional<StockOrderDealHZInfo> StockOrderDealHZInfo::fromText(JsonTextFieldReader& in) {
  return readStockOrderDealSummaryRow(in);
}

// The fields read through anyText are written as texts, so a number 700 that was read goes out as
// "700".
OrderedJsonMap StockOrderDealHZInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("cny"), cny);
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("commodityid"), commodityid);
  out.insert(QStringLiteral("marketCode"), marketCode);
  out.insert(QStringLiteral("date"), date);
  out.insert(QStringLiteral("money"), money);
  out.insert(QStringLiteral("name"), name);
  out.insert(QStringLiteral("num"), num);
  out.insert(QStringLiteral("price"), price);
  out.insert(QStringLiteral("tradeType"), tradeType);
  out.insert(QStringLiteral("tradeTypeName"), tradeTypeName);
  // Written as text because the reader takes this key as text. The value survives the round trip
  // but its spelling may not: "0.50" comes back as "0.5".
  out.insert(QStringLiteral("yk"), QString::number(yk, 'g', QLocale::FloatingPointShortest));
  out.insert(QStringLiteral("innerCode"), innerCode);
  return out;
}
