// The history tab's paths of the REST service: deals, the deal summary and
// order records over a date range and a code or name, answered from the
// customer's live book and the server's archive of past trading; and the
// three exports, GETs that answer the same rows as a CSV file.

#include "api_trade/algo_owners.h"
#include "api_trade/history_archive.h"
#include "api_trade/history_export_log.h"
#include "api_trade/history_json.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_book_json.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_params.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

HistoryExportLog& HistoryExportLog::of(LocalBroker& broker) { return broker.component<HistoryExportLog>(); }

namespace {

using RestParams::serve;

QDate historyDate(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

// The customer's book with the archive added, both lists in time order.
CustomerBook historyBook(TradeBook& book, HistoryArchive& archive, qint64 uid) {
  CustomerBook merged = book.customer(uid);
  const HistoryArchive::Records& past = archive.customer(uid);
  merged.orders = past.orders + merged.orders;
  merged.deals = past.deals + merged.deals;
  std::stable_sort(merged.orders.begin(), merged.orders.end(),
                   [](const BookOrder& a, const BookOrder& b) { return a.created < b.created; });
  std::stable_sort(merged.deals.begin(), merged.deals.end(),
                   [](const BookDeal& a, const BookDeal& b) { return a.time < b.time; });
  return merged;
}

// What an export or a list answers: the rows of one list.
struct HistoryQuery {
  qint64 uid = 0;
  TradeBookJson::Filter filter;
};

enum class HistoryList { kDeals, kSummary, kOrders };

QJsonArray historyRows(HistoryList list, const CustomerBook& book, const HistoryQuery& q, const QDate& today) {
  switch (list) {
    case HistoryList::kDeals: return TradeBookJson::deals(book, q.filter);
    case HistoryList::kSummary: return HistoryJson::summary(TradeBookJson::deals(book, q.filter));
    case HistoryList::kOrders: return TradeBookJson::orders(q.uid, book, 2, false, std::nullopt, q.filter, today);
  }
  return {};
}

// The export's query, checked: the token must be one the broker gave the
// user that "uid" and "userid" both name, and the range must run forward.
std::optional<HistoryQuery> exportQuery(const RestCore& core, const QUrlQuery& query, QString* refusal) {
  const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
  const QString uidText = query.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded);
  const QString userid = query.queryItemValue(QStringLiteral("userid"), QUrl::FullyDecoded);
  bool uidOk = false;
  const qint64 uid = uidText.toLongLong(&uidOk);
  const std::optional<qint64> owner = token.isEmpty() ? std::nullopt : core.sessionUser(token);
  if (!uidOk || !owner || *owner != uid || userid != uidText) {
    *refusal = QStringLiteral("登录信息无效");
    return std::nullopt;
  }
  const QDate from = historyDate(query.queryItemValue(QStringLiteral("dateStart"), QUrl::FullyDecoded));
  const QDate to = historyDate(query.queryItemValue(QStringLiteral("dateEnd"), QUrl::FullyDecoded));
  if (!from.isValid() || !to.isValid() || to < from) {
    *refusal = QStringLiteral("日期范围无效");
    return std::nullopt;
  }
  return HistoryQuery{uid, {from, to, query.queryItemValue(QStringLiteral("codeOrName"), QUrl::FullyDecoded)}};
}

void installHistory(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  const BrokerClock& clock = BrokerClock::of(broker);
  TradeBook& book = TradeBook::of(broker);
  HistoryArchive& archive = HistoryArchive::of(broker);
  HistoryExportLog& log = HistoryExportLog::of(broker);
  auto today = [&clock] { return QDateTime::fromMSecsSinceEpoch(clock.nowMs()).date(); };
  auto listQuery = [](const RestCall& call, const char* from, const char* to) {
    return HistoryQuery{call.uid,
                        {historyDate(RestParams::text(call, from)), historyDate(RestParams::text(call, to)),
                         RestParams::text(call, "codeOrname")}};
  };

  serve(core, QStringLiteral("FinanceAppAPI/stock/queryStockDeal"), {"startDate", "endDate", "codeOrname"},
        [&book, &archive, today, listQuery](const RestCall& call) {
          return QJsonValue(historyRows(HistoryList::kDeals, historyBook(book, archive, call.uid),
                                        listQuery(call, "startDate", "endDate"), today()));
        });
  serve(core, QStringLiteral("FinanceAppAPI/trade/getTradeTotal"), {"startTime", "endTime", "codeOrname"},
        [&book, &archive, today, listQuery](const RestCall& call) {
          return QJsonValue(historyRows(HistoryList::kSummary, historyBook(book, archive, call.uid),
                                        listQuery(call, "startTime", "endTime"), today()));
        });
  // Today's orders and those of earlier days still open (type 1, the
  // open-orders list) come from the live book only; every order (type 2, the
  // order records) adds the archive. Those of another customer's algorithmic
  // order get the ownership reply.
  RestParams::serveReply(
      core, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"),
      {"cancel", "type", "startDate", "endDate", "codeOrname", "algoId"},
      [&core, &book, &archive, today, listQuery](const RestCall& call) {
        const std::optional<qint64> algoId = RestParams::integer(call, "algoId");
        if (const std::optional<qint64> owner = algoId ? AlgoOwners::otherOfUid(book, call.uid, *algoId) : std::nullopt)
          return core.refuseForeign(call, QStringLiteral("算法单"), *owner);
        const qint64 type = RestParams::integer(call, "type").value_or(2);
        const CustomerBook& source = type == 2 ? historyBook(book, archive, call.uid) : book.customer(call.uid);
        // "cancel" 1 lists the cancelled orders with the rest.
        const bool withCancelled = RestParams::integer(call, "cancel").value_or(0) == 1;
        return RestCore::ok(TradeBookJson::orders(call.uid, source, type, withCancelled, algoId,
                                                  listQuery(call, "startDate", "endDate").filter, today()));
      });

  const struct {
    const char* path;
    HistoryList list;
    QList<HistoryJson::CsvColumn> columns;
    const char* fileName;
  } exports[] = {
      {"FinanceAppAPI/trade/exportQueryTradeHolding", HistoryList::kDeals, HistoryJson::dealColumns(), "deals"},
      {"FinanceAppAPI/trade/exportCengjiao", HistoryList::kSummary, HistoryJson::summaryColumns(), "deal-summary"},
      {"FinanceAppAPI/trade/exportWeiTuo", HistoryList::kOrders, HistoryJson::orderColumns(), "orders"},
  };
  for (const auto& e : exports) {
    const QString path = QString::fromLatin1(e.path);
    core.handle("GET", path,
                [&core, &book, &archive, &log, today, path, list = e.list, columns = e.columns,
                 fileName = QByteArray(e.fileName)](const RestCall& call) {
                  const QUrlQuery query = call.request.queryItems();
                  HistoryExportLog::Query recorded{path, {}};
                  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
                    recorded.items.append({key, value});
                  log.queries.append(recorded);
                  QString refusal;
                  const std::optional<HistoryQuery> q = exportQuery(core, query, &refusal);
                  if (!q) return RestParams::failure(refusal);
                  HttpResponse file = HttpResponse::text(
                      HistoryJson::csv(columns, historyRows(list, historyBook(book, archive, q->uid), *q, today())));
                  file.setHeader("Content-Type", "text/csv; charset=utf-8");
                  file.setHeader("Content-Disposition", "attachment; filename=\"" + fileName + ".csv\"");
                  return file;
                });
  }
}

}  // namespace

QD_BROKER_MODULE(api_history, installHistory)
