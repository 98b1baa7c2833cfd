/*
 * Turns the broker's REST replies into the plain records the invariant run compares. Each customer
 * read goes through one helper, which sends the call, turns away refusals and only then parses, so
 * a failed route leaves its part of the result empty and its path in the unreadable list while the
 * remaining reads still go ahead. Rates are read apart from this and leave no such trace.
 */
#include "broker/trade/book_run_reader.h"

#include "services/bean/common/rate_info.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/req_min_change.h"
#include "services/bean/trade/req_stock_order_list.h"
#include "services/bean/trade/resp_min_change.h"
#include "services/bean/trade/resp_stock_order_list.h"
#include "services/bean/trade/resp_unit_asset.h"

#include <QJsonArray>

namespace {

// The customer's reply of `path` read as the client reads it; a refusal or
// a record the client cannot read is noted as unreadable.
template <typename Reply>
std::optional<Reply> readAs(const BookRunReader::Rest& rest, const QString& path, const OrderedJsonMap& params,
                            ServedCustomer& c) {
  const QJsonObject json = rest(path, params, c.uid);
  std::optional<Reply> reply = BookRunReader::refusalOf(json).isEmpty() ? Reply::fromJson(json) : std::nullopt;
  if (!reply) c.unreadable << path;
  return reply;
}

}  // namespace

BookRunReader::BookRunReader(Rest rest, QList<qint64> securities)
    : rest_(std::move(rest)), securities_(std::move(securities)) {}

QString BookRunReader::refusalOf(const QJsonObject& reply) {
  // A missing or numeric code gives an empty string here, so an empty reply object counts as a
  // refusal too.
  if (reply.value(QStringLiteral("code")).toString() == QLatin1String("0")) return {};
  const QString msg = reply.value(QStringLiteral("msg")).toString();
  return msg.isEmpty() ? QStringLiteral("(no message)") : msg;
}

calculation_fund::RateTable BookRunReader::rates(qint64 uid) const {
  calculation_fund::RateTable table;
  const QJsonObject reply = rest_(QStringLiteral("FinanceAppAPI/trade/queryRate"), {}, uid);
  // A refused reply without "data" yields an empty table, and a row that does not parse is skipped
  // silently.
  for (const QJsonValue& row : reply.value(QStringLiteral("data")).toArray())
    if (const std::optional<RateInfo> rate = RateInfo::fromJson(row.toObject())) table.putIfAbsent(rate->name, *rate);
  return table;
}

ServedCustomer BookRunReader::customer(qint64 uid, bool listed) const {
  ServedCustomer c;
  // Set before the first read, since the helper takes the session to call from this field.
  c.uid = uid;
  // "todayyk" 1 as the client asks, for today's figures.
  if (const auto positions = readAs<RespStockPositionList>(
          rest_, QStringLiteral("FinanceAppAPI/stock/queryStockHolding"), {{"ispush", 0}, {"todayyk", 1}}, c))
    c.positions = positions->data;
  if (const auto units = readAs<RespUnitAsset>(rest_, QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), {}, c))
    c.units = units->data;
  // One request per security: if two of three fail, the same path is noted twice and the map holds
  // one entry.
  for (qint64 id : securities_)
    if (const auto rules = readAs<RespMinChange>(rest_, QStringLiteral("FinanceAppAPI/trade/queryMinChange"),
                                                 ReqMinChange{id}.toJson(), c))
      c.rules[id] = rules->data;
  if (listed) {
    // As the open-orders list asks: today's orders, the cancelled ones too.
    ReqStockOrderList request;
    request.cancel = 1;
    request.type = 1;
    const auto orders =
        readAs<RespStockOrderList>(rest_, QStringLiteral("FinanceAppAPI/stock/queryStockOrder"), request.toJson(), c);
    // A failed read gives an empty list, not an unset one, so unset means only that the list was
    // not asked for; the unreadable paths tell failure from no orders.
    c.listed = orders ? orders->data : QList<EntrustInfo>{};
  }
  return c;
}
