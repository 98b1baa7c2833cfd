// The deal history's load path: a 10,000-deal reply as it arrives (the JSON
// text) decoded, parsed into records by the catalogue's reply form, handed
// to the list controller and reset into its table model (no widgets).
#include "bench_main.h"
#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "services/api/api_forms.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDeals = 10000;

QByteArray dealReplyText() {
  QJsonArray rows;
  for (int i = 0; i < kDeals; ++i) {
    rows.append(QJsonObject{{"dealNo", 800000 + i},     {"contractNo", "00700"},     {"tradeFlag", 1 + i % 2},
                            {"tradeFlagStr", "买入"},   {"tradeNums", 100 * (1 + i % 7)}, {"sxf", 5.5 + i % 3},
                            {"tradePrice", 320.4 + i % 50 * 0.2}, {"yk", (i % 3 - 1) * 12.5},
                            {"tradeTime", "2026-03-05 10:00:00"}, {"contractName", "海港科技"},
                            {"currency", "HKD"},        {"marketCode", "103"},       {"marketType", 1},
                            {"stockId", 7},             {"innerCode", "00700_XHKG"}, {"name", ""}});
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

// The two halves of the load path on their own: the text decoded, and the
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

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  CustomerConfigManager::init();
  return runBenchmarks(argc, argv);
}
