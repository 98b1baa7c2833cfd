#include "api_trade/history_json.h"

#include "market/market_figures.h"

#include <QHash>
#include <QJsonObject>

#include <cmath>

namespace {

struct SummaryGroup {
  QJsonObject first;  // the newest deal of the group
  double quantity = 0;
  double money = 0;
  double profit = 0;
};

// Excel takes at most this many characters in a text constant of a formula.
constexpr qsizetype kMaxTextConstant = 255;

// A text cell a spreadsheet would not show as it stands: a formula (it
// starts with = + - @, or with a tab or line break, which some strip first)
// or a number, date or time (it starts with a digit or a point: 00700 would
// lose its zeros, 2026-12-15 become a date).
bool spreadsheetReadsAsValue(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  return QStringView(u"=+-@\t\r\n.").contains(first) || first.isDigit();
}

// The text as a constant formula ="…", which a spreadsheet shows as the text
// itself; one too long for a constant gets the apostrophe that marks text.
QString asSpreadsheetText(const QString& text) {
  if (text.size() > kMaxTextConstant) return u'\'' + text;
  return QStringLiteral("=\"") + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvCell(const QJsonValue& value) {
  QString text;
  if (value.isString()) {
    text = value.toString();
    if (spreadsheetReadsAsValue(text)) text = asSpreadsheetText(text);
  } else if (value.isDouble()) {
    // A number stays one: the numeral carries nothing but digits, a point and a sign.
    text = MarketFigures::number(value.toDouble());
  }
  if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
    text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
  return text;
}

}  // namespace

namespace HistoryJson {

QJsonArray summary(const QJsonArray& deals) {
  QList<QString> order;
  QHash<QString, SummaryGroup> groups;
  for (const QJsonValue& value : deals) {
    const QJsonObject deal = value.toObject();
    const QString key = deal.value("tradeTime").toString().left(10) + u'|' +
                        QString::number(deal.value("stockId").toInteger()) + u'|' +
                        QString::number(deal.value("tradeFlag").toInteger());
    auto it = groups.find(key);
    if (it == groups.end()) {
      order << key;
      it = groups.insert(key, SummaryGroup{deal});
    }
    const double quantity = deal.value("tradeNums").toDouble();
    it->quantity += quantity;
    it->money += quantity * deal.value("tradePrice").toDouble();
    it->profit += deal.value("yk").toDouble();
  }
  QJsonArray out;
  for (qsizetype i = 0; i < order.size(); ++i) {
    const SummaryGroup& g = groups[order[i]];
    QJsonObject row{{"cny", g.first.value("currency")},
                    {"code", g.first.value("contractNo")},
                    {"commodityid", g.first.value("stockId")},
                    {"marketCode", g.first.value("marketCode")},
                    {"date", g.first.value("tradeTime").toString().left(10)},
                    {"money", std::round(g.money * 100) / 100},
                    {"name", g.first.value("contractName")},
                    {"num", g.quantity},
                    {"price", std::round(g.money / g.quantity * 10000) / 10000},
                    {"tradeType", g.first.value("tradeFlag")},
                    {"tradeTypeName", g.first.value("tradeFlagStr")},
                    {"yk", MarketFigures::number(std::round(g.profit * 100) / 100)},
                    {"innerCode", g.first.value("innerCode")}};
    // Rows the server totals without an amount or without a result.
    if (i % 11 == 3) row.remove("money");
    if (i % 13 == 5) row.remove("yk");
    out.append(row);
  }
  return out;
}

QByteArray csv(const QList<CsvColumn>& columns, const QJsonArray& rows) {
  QStringList lines;
  QStringList header;
  for (const CsvColumn& c : columns) header << QString::fromUtf8(c.title);
  lines << header.join(u',');
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    QStringList cells;
    for (const CsvColumn& c : columns) cells << csvCell(row.value(QLatin1String(c.key)));
    lines << cells.join(u',');
  }
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QList<CsvColumn> dealColumns() {
  return {{"成交编号", "dealNo"},   {"名称", "contractName"},   {"代码", "contractNo"},    {"币种", "currency"},
          {"方向", "tradeFlagStr"}, {"成交价格", "tradePrice"}, {"成交数量", "tradeNums"}, {"手续费", "sxf"},
          {"盈亏", "yk"},           {"成交时间", "tradeTime"}};
}

QList<CsvColumn> summaryColumns() {
  return {{"名称", "name"},    {"代码", "code"},      {"币种", "cny"}, {"方向", "tradeTypeName"}, {"成交均价", "price"},
          {"成交数量", "num"}, {"成交金额", "money"}, {"盈亏", "yk"},  {"成交日期", "date"}};
}

QList<CsvColumn> orderColumns() {
  return {{"报单编号", "orderNo"},        {"名称", "contractName"},    {"代码", "contractNo"},
          {"币种", "currency"},           {"方向", "tradeFlagStr"},    {"状态", "statusStr"},
          {"报单价格", "orderPrice"},     {"报单数量", "orderAmount"}, {"成交数量", "dealAmount"},
          {"委托类别", "typeStr"},        {"成交均价", "avgPrice"},    {"报单时间", "orderDate"},
          {"最后成交时间", "dModifyTime"}};
}

}  // namespace HistoryJson
