// Statement and capital-flow paths of the REST service. Each answers for the
// customer the request's token belongs to, over the broker's calendar, and
// refuses malformed dates, a range that ends before it starts and record
// types the path does not list.

#include "api_funds/wallet_demo_data.h"
#include "api_funds/wallet_state.h"
#include "api_trade/trade_book.h"
#include "broker_clock.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

#include <QDateTime>

#include <variant>

namespace {

using WalletDemoData::FlowList;

struct Range {
  QDate start;
  QDate end;
};

// Today by the broker's clock, read in local time, so the seeded history moves with BrokerClock
// and not with the machine's date.
QDate brokerToday(LocalBroker& broker) {
  return QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker).nowMs()).date();
}

// The range of the keys `startKey` and `endKey`, or the failure to answer.
std::variant<Range, HttpResponse> rangeOf(const RestCall& call, const char* startKey, const char* endKey) {
  const QDate start = QDate::fromString(RestParams::text(call, startKey), QStringLiteral("yyyy-MM-dd"));
  const QDate end = QDate::fromString(RestParams::text(call, endKey), QStringLiteral("yyyy-MM-dd"));
  // Text that does not fit the format parses to an invalid date. Validity is tested before order,
  // since comparing an invalid date would tell nothing about the range.
  if (!start.isValid() || !end.isValid()) return RestParams::failure(QStringLiteral("日期格式错误"));
  if (start > end) return RestParams::failure(QStringLiteral("开始日期不能晚于结束日期"));
  return Range{start, end};
}

// A flow path listing `list`, taking the "type" codes `codes` (an empty
// optional among them: no "type" key).
void serveFlows(LocalBroker& broker, RestCore& core, const QString& path, FlowList list,
                QList<std::optional<qint64>> codes, const char* startKey = "startDate",
                const char* endKey = "endDate") {
  // The handler runs on later requests, after this function has returned, so it copies the list,
  // the codes and the key pointers; the pointers stay good because the callers pass string
  // literals. The broker is held by reference and must outlive the route.
  RestParams::serveReply(
      core, path, {startKey, endKey}, [&broker, list, codes, startKey, endKey](const RestCall& call) {
        const auto range = rangeOf(call, startKey, endKey);
        if (const auto* refused = std::get_if<HttpResponse>(&range)) return *refused;
        // An absent type and an unreadable one both end as an empty optional, and only typed tells
        // them apart. Without it an unreadable type would pass on the fee path, whose codes
        // include the empty optional.
        const bool typed = call.params.contains(QStringLiteral("type"));
        const std::optional<qint64> type = typed ? RestParams::integer(call, "type") : std::nullopt;
        if ((typed && !type) || !codes.contains(type)) return RestParams::failure(QStringLiteral("不支持的记录类型"));
        const Range r = std::get<Range>(range);
        const QString accountNo = TradeBook::of(broker).customer(call.uid).accountNo;
        QJsonArray rows;
        // Pending rows are looked up by type, so a query without one lists seeded rows only. They
        // are put in first and stand ahead of the history whatever their dates.
        if (type) {
          // pendingFlows() compares dates as text, so both ends are written in the form createDate
          // starts with.
          const QString day = QStringLiteral("yyyy-MM-dd");
          rows = WalletState::of(broker).pendingFlows(call.uid, *type, r.start.toString(day), r.end.toString(day));
        }
        for (const QJsonValue& row : WalletDemoData::flows(list, type, accountNo, brokerToday(broker), r.start, r.end))
          rows.append(row);
        return RestCore::ok(rows);
      });
}

void installWallet(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  // Statements depend on the dates alone, so this handler needs neither the broker nor the
  // customer.
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/querysettlement"), {"startDate", "endDate"},
                         [](const RestCall& call) {
                           const auto range = rangeOf(call, "startDate", "endDate");
                           if (const auto* refused = std::get_if<HttpResponse>(&range)) return *refused;
                           const Range r = std::get<Range>(range);
                           return RestCore::ok(WalletDemoData::statements(r.start, r.end));
                         });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/trade/sendBill"), {"date"},
                         [&broker](const RestCall& call) {
                           const QString date = RestParams::text(call, "date");
                           // hasStatement() also turns down malformed text, so recordSent() only
                           // gets dates that parse.
                           if (!WalletDemoData::hasStatement(date))
                             return RestParams::failure(QStringLiteral("该日期没有结单"));
                           WalletState::of(broker).recordSent(call.uid, date);
                           return RestCore::ok();
                         });
  // No empty optional is listed here, so the cash path refuses a query without a type.
  serveFlows(broker, core, QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow"), FlowList::kCash,
             {3, 4, 9, 25, 26});
  // Without a type this path lists the rows of type 5, while asking for 5 by number is refused.
  serveFlows(broker, core, QStringLiteral("FinanceAppAPI/charge/queryUserTransfer"), FlowList::kTransfer,
             {std::nullopt, 27, 28});
  serveFlows(broker, core, QStringLiteral("FinanceAppAPI/trade/queryTradeSxf"), FlowList::kFee, {std::nullopt});
  serveFlows(broker, core, QStringLiteral("FinanceAppAPI/trade/queryTradeYk"), FlowList::kProfitLoss, {std::nullopt});
  // This path names its range keys differently, so it overrides the default keys of serveFlows().
  serveFlows(broker, core, QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity"), FlowList::kDividend,
             {std::nullopt}, "dateStart", "dateEnd");
}

}  // namespace

QD_BROKER_MODULE(api_wallet, installWallet)
