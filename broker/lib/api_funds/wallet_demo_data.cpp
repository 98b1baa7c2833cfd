/*
 * Computes statements and capital-flow rows on each call from the calendar and a fixed rule table,
 * storing nothing. flows() walks back day by day from today, and each rule that matches the asked
 * list and type and falls due that day gives one row through flowRow(). There the serial, the
 * count of rule periods back from today, drives status, currency, amount and gaps. statements()
 * and hasStatement() apply the same weekday test, so a date the one lists the other accepts.
 */
#include "api_funds/wallet_demo_data.h"

#include <QJsonObject>

namespace {

using WalletDemoData::FlowList;

// Every status text the client colours, and one it does not know.
const char* const kStatuses[] = {"成功", "入账中", "失败", "拒绝", "处理中", "待审核", "登记", "审核中", "已退回"};

struct FlowRule {
  FlowList list;
  std::optional<qint64> type;  // the "type" the row is listed under
  qint64 rowType;              // the row's own "type"
  const char* typestr;
  int everyDays;  // a row every so many days
};

// A rule without a type answers the query that has no "type" key; its rowType still shows in the
// row, as 5 does for plain transfers.
constexpr FlowRule kFlowRules[] = {
    {FlowList::kCash, 3, 3, "入金", 3},
    {FlowList::kCash, 4, 4, "提现", 4},
    {FlowList::kCash, 9, 9, "结息", 10},
    {FlowList::kCash, 25, 25, "期权收益", 9},
    {FlowList::kCash, 26, 26, "期权费", 8},
    {FlowList::kTransfer, std::nullopt, 5, "资金划转", 5},
    {FlowList::kTransfer, 27, 27, "机构内转", 6},
    {FlowList::kTransfer, 28, 28, "换汇", 5},
    {FlowList::kFee, std::nullopt, 7, "手续费", 2},
    {FlowList::kProfitLoss, std::nullopt, 8, "平仓盈亏", 2},
    {FlowList::kDividend, std::nullopt, 6, "红利税", 7},
};

const char* const kCurrencies[] = {"HKD", "CNH", "USD"};

QString amount(qint64 cents) {
  const qint64 whole = cents / 100;
  const qint64 part = qAbs(cents % 100);
  // Integer division turns -50 cents into a whole part of 0 and loses the sign, so it is put back
  // to give "-0.50"; -12345 keeps its sign in -123 and gives "-123.45".
  const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
  return sign + QString::number(whole) + u'.' + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

// The row of `rule` on the `n`-th day back from `today`.
QJsonObject flowRow(const FlowRule& rule, int n, const QDate& day, const QString& accountNo) {
  // For a rule due every 3 days, day 12 back is serial 4, which picks kCurrencies[1], CNH.
  const int serial = n / rule.everyDays;
  const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
  const QString currency = QString::fromLatin1(kCurrencies[serial % 3]);
  qint64 cents = 100000 + qint64(rule.rowType) * 1234 + qint64(serial) * 98765 % 5000000;
  // Profit and loss cycles through zero, gain and loss: serial 0 gives 0.00, serial 1 gives
  // 2086.37, and serial 2 turns 307402 cents into -1024.67.
  if (rule.list == FlowList::kProfitLoss) cents = serial % 3 == 0 ? 0 : (serial % 3 == 1 ? cents : -cents / 3);
  // Some rows have nothing arrived yet.
  const bool arrived = serial % 4 != 1;
  const QString target = currency == QLatin1String("HKD") ? QStringLiteral("USD") : QStringLiteral("HKD");
  QJsonObject row{{"status", serial % 3},
                  {"statusStr", kStatuses[serial % std::size(kStatuses)]},
                  {"type", rule.rowType},
                  {"typestr", rule.typestr},
                  {"createDate", date + QStringLiteral(" 10:%1:00").arg(serial % 60, 2, 10, QLatin1Char('0'))},
                  {"currency", currency},
                  {"money", amount(cents)},
                  {"targetAccount", accountNo},
                  {"sourceAccount", accountNo},
                  {"orderNo", QStringLiteral("F%1%2").arg(rule.rowType).arg(serial, 4, 10, QLatin1Char('0'))},
                  {"dealNo", QStringLiteral("D%1%2").arg(rule.rowType).arg(serial, 4, 10, QLatin1Char('0'))},
                  {"tradeTime", date + QStringLiteral(" 14:30:05")},
                  {"mark", serial % 2 ? QStringLiteral("客户申请") : QString()},
                  {"stockName", QStringLiteral("海港科技")},
                  {"stockCode", QStringLiteral("00700")},
                  {"targetMoney", arrived ? amount(cents / 2) : QString()},
                  {"direction", serial % 2 ? 2 : 1},
                  {"checkdate", arrived ? date + QStringLiteral(" 16:00:00") : QString()},
                  {"targetCurrency", rule.rowType == 28 ? target : currency}};
  return row;
}

}  // namespace

QJsonArray WalletDemoData::flows(FlowList list, std::optional<qint64> type, const QString& accountNo,
                                 const QDate& today, const QDate& start, const QDate& end) {
  QJsonArray rows;
  for (int n = 0; n < kHistoryDays; ++n) {
    const QDate day = today.addDays(-n);
    if (day < start || day > end) continue;
    // The optionals are compared whole, so an absent type matches only rules without one. Day 0
    // divides evenly by any period, so today has a row of every matching rule.
    for (const FlowRule& rule : kFlowRules)
      if (rule.list == list && rule.type == type && n % rule.everyDays == 0)
        rows.append(flowRow(rule, n, day, accountNo));
  }
  return rows;
}

QJsonArray WalletDemoData::statements(const QDate& start, const QDate& end) {
  QJsonArray rows;
  for (QDate day = end; day >= start; day = day.addDays(-1)) {
    // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
    if (day.dayOfWeek() > 5) continue;
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    rows.append(QJsonObject{{"date", date}, {"name", QStringLiteral("日结单 ") + date}});
  }
  return rows;
}

bool WalletDemoData::hasStatement(const QString& date) {
  const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
  // Validity is tested first because an invalid date has dayOfWeek() 0, which would pass as a
  // weekday.
  return day.isValid() && day.dayOfWeek() <= 5;
}
