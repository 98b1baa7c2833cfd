// The option contract list under quotes: 1,000 contracts over 300
// underlyings, quotes for held and as many unheld codes, each through the
// list's quote handler and the contract model's dirty marking (no widgets,
// no event loop).
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "services/bean/socket/ys_hq_info.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace option_contract_quotes_bench {
namespace {

constexpr int kContracts = 1000;
constexpr int kUnderlyings = 300;
constexpr int kQuotes = 1 << 16;

// Pads to five digits, so 7 gives 00007_XHKG; the other suffix in unheldCode keeps the two sets
// from ever overlapping.
QString heldCode(int i) { return QStringLiteral("%1_XHKG").arg(i, 5, 10, QLatin1Char('0')); }
QString unheldCode(int i) { return QStringLiteral("%1_XSHE").arg(300000 + i); }

// Member order matters: logic is built from services, and the model's getter reads the list inside
// logic, so logic must be declared before the model and outlive it.
struct ContractList {
  OptionServices services;
  OptionTradeLogic logic;
  OptionContractModel model;

  ContractList()
      : services([] {
          OptionServices s;
          s.optionPositionList = [](QObject*, const OrderedJsonMap&, OptionServices::Ok<RespOptionsPositionList> ok,
                                    OptionServices::Failure) {
            RespOptionsPositionList reply;
            for (int i = 0; i < kContracts; ++i) {
              OptionsPositionInfo c;
              c.id = 9000 + i;
              // Contracts share underlyings: rows 0, 300, 600 and 900 all get 00000_XHKG. The
              // first 100 codes have four contracts each and the other 200 have three, so one held
              // quote concerns several rows.
              c.innerCode = heldCode(i % kUnderlyings);
              c.price = 10;
              c.cny = QStringLiteral("HKD");
              reply.data.append(c);
            }
            // Answers inside the call itself, as no event loop runs to deliver a later reply.
            ok(reply);
          };
          return s;
        }()),
        logic(services),
        model([this]() -> const QList<OptionsPositionInfo>& { return logic.state()->positionList; },
              OptionContractColumns::Options{}) {
    QObject::connect(&logic, &OptionTradeLogic::rowPriced, &model, &OptionContractModel::markPriced);
    logic.getOptionList();
    model.reload();
  }
};

std::vector<YsHqInfo> quoteStream() {
  // The fixed seed gives each run the same quotes.
  std::mt19937 random(7);
  // Draws below 300 are held codes, the rest unheld: 450 becomes 300150_XSHE.
  std::uniform_int_distribution<int> pick(0, 2 * kUnderlyings - 1);
  std::uniform_int_distribution<int> step(-5, 5);
  std::vector<double> prices(2 * kUnderlyings, 10.0);
  std::vector<YsHqInfo> out(kQuotes);
  for (YsHqInfo& q : out) {
    const int i = pick(random);
    double& price = prices[size_t(i)];
    // The reference carries each code's walk on to its next quote; the floor keeps the price above
    // zero.
    price = std::max(0.001, price + step(random) * 0.001);
    q.contractNo1 = i < kUnderlyings ? heldCode(i) : unheldCode(i - kUnderlyings);
    q.qLastPrice = price;
  }
  return out;
}

void BM_QuotesIntoTheContractList(benchmark::State& state) {
  ContractList list;
  const std::vector<YsHqInfo> quotes = quoteStream();
  size_t next = 0;
  for (auto _ : state) {
    list.logic.updateOptionPrice(quotes[next]);
    next = (next + 1) % quotes.size();
  }
  benchmark::DoNotOptimize(list.model.dirtyCount());
  // Counts unheld quotes too, so the rate averages hits and misses.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuotesIntoTheContractList);

}  // namespace
}  // namespace option_contract_quotes_bench
