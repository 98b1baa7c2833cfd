// The deal history's load path: a 10,000-deal reply as it arrives (the JSON
// text) read into records by the catalogue's reply form, handed to the list
// controller and reset into its table model (no widgets). The list reads its
// replies straight from their text (BM_DealReplyTextIntoTheModel); the
// decoded form every other reply takes is timed beside it.
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "services/api/api_forms.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "utils/http/reply_code_literal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace trade_history_bench {
namespace {

constexpr int kDeals = 10000;

QByteArray dealReplyText() {
  QJsonArray rows;
  for (int i = 0; i < kDeals; ++i) {
    rows.append(QJsonObject{{"dealNo", 800000 + i},
                            {"contractNo", "00700"},
                            {"tradeFlag", 1 + i % 2},
                            {"tradeFlagStr", "买入"},
                            {"tradeNums", 100 * (1 + i % 7)},
                            {"sxf", 5.5 + i % 3},
                            {"tradePrice", 320.4 + i % 50 * 0.2},
                            {"yk", (i % 3 - 1) * 12.5},
                            {"tradeTime", "2026-03-05 10:00:00"},
                            {"contractName", "海港科技"},
                            {"currency", "HKD"},
                            {"marketCode", "103"},
                            {"marketType", 1},
                            {"stockId", 7},
                            {"innerCode", "00700_XHKG"},
                            {"name", ""}});
  }
  return QJsonDocument(QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", rows}}).toJson(QJsonDocument::Compact);
}

void BM_DealReplyIntoTheModel(benchmark::State& state) {
  const QByteArray text = dealReplyText();
  // The controller asks a service that answers at once with the parsed reply.
  QJsonObject decoded;
  TradeHistoryServices services;
  services.isStockLogin = [](QObject*, TradeHistoryServices::Answer done) { done(true); };
  services.dealList = [&decoded](QObject*, const ReqStockOrderDealList&,
                                 std::function<void(const RespStockOrderDealList&)> ok,
                                 TradeHistoryServices::Failure failure, bool) {
    ApiForms::replyRecord<RespStockOrderDealList>(std::move(ok), std::move(failure))(decoded);
  };
  OrderDealHistoryLogic logic(services);
  OrderDealHistoryModel model(&logic, [](const QString&) { return std::optional<int>(3); });
  for (auto _ : state) {
    decoded = QJsonDocument::fromJson(text).object();
    logic.load(false);
    benchmark::DoNotOptimize(model.rowCount());
  }
  if (model.rowCount() != kDeals) state.SkipWithError("the model did not take the reply");
  state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_DealReplyIntoTheModel)->Unit(benchmark::kMillisecond);

// The form the list uses: the records read straight from the text (in the
// client on the worker that takes large replies), the envelope checked and
// the records handed to the controller (on the GUI thread), the model reset.
void BM_DealReplyTextIntoTheModel(benchmark::State& state) {
  const QByteArray text = dealReplyText();
  TradeHistoryServices services;
  services.isStockLogin = [](QObject*, TradeHistoryServices::Answer done) { done(true); };
  services.dealList = [&text](QObject*, const ReqStockOrderDealList&,
                              std::function<void(const RespStockOrderDealList&)> ok,
                              TradeHistoryServices::Failure failure, bool) {
    HttpManager::TextForm form =
        ApiForms::replyRecordFromText<RespStockOrderDealList>(std::move(ok), std::move(failure));
    std::optional<HttpManager::TextRead> read = form.read(text);
    ReplyCodeLiteral::keepFraction(text, read->envelope);
    form.done(read->envelope, read->payload);
  };
  OrderDealHistoryLogic logic(services);
  OrderDealHistoryModel model(&logic, [](const QString&) { return std::optional<int>(3); });
  for (auto _ : state) {
    logic.load(false);
    benchmark::DoNotOptimize(model.rowCount());
  }
  if (model.rowCount() != kDeals) state.SkipWithError("the model did not take the reply");
  state.SetItemsProcessed(state.iterations() * kDeals);
}
BENCHMARK(BM_DealReplyTextIntoTheModel)->Unit(benchmark::kMillisecond);

// The text read into records alone (the worker's share in the client).
void BM_DealReplyTextRecords(benchmark::State& state) {
  const QByteArray text = dealReplyText();
  HttpManager::TextForm form = ApiForms::replyRecordFromText<RespStockOrderDealList>({}, {});
  for (auto _ : state) benchmark::DoNotOptimize(form.read(text));
}
BENCHMARK(BM_DealReplyTextRecords)->Unit(benchmark::kMillisecond);

// The two halves of the decoded form on their own: the text decoded, and the
// decoded reply read into records.
void BM_DealReplyDecode(benchmark::State& state) {
  const QByteArray text = dealReplyText();
  for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(text).object());
}
BENCHMARK(BM_DealReplyDecode)->Unit(benchmark::kMillisecond);

void BM_DealReplyRecords(benchmark::State& state) {
  const QJsonObject decoded = QJsonDocument::fromJson(dealReplyText()).object();
  for (auto _ : state) benchmark::DoNotOptimize(RespStockOrderDealList::fromJson(decoded));
}
BENCHMARK(BM_DealReplyRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trade_history_bench
