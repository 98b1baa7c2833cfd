#include "broker/trade/book_run_steps.h"

#include <iterator>

namespace BookRunSteps {

namespace {

// How often each kind comes, out of the sum: quotes most, as the market
// moves more often than anyone orders; money moves seldom.
struct Weighted {
  Kind kind;
  int weight;
};
constexpr Weighted kWeights[] = {{Kind::Buy, 16},    {Kind::Sell, 18},   {Kind::Close, 12}, {Kind::Cancel, 9},
                                 {Kind::Quote, 28},  {Kind::Clock, 7},   {Kind::Algo, 4},   {Kind::StopAlgo, 2},
                                 {Kind::Deposit, 2}, {Kind::Withdraw, 2}};

}  // namespace

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::Buy: return "buy";
    case Kind::Sell: return "sell";
    case Kind::Close: return "close";
    case Kind::Cancel: return "cancel";
    case Kind::Quote: return "quote";
    case Kind::Clock: return "clock";
    case Kind::Algo: return "algo";
    case Kind::StopAlgo: return "stop algo";
    case Kind::Deposit: return "deposit";
    case Kind::Withdraw: return "withdraw";
  }
  return "?";
}

Generator::Generator(quint64 seed, int customers, int securities)
    : random_(seed), customers_(customers), securities_(securities) {}

// The generator's output reduced by a remainder: its bias is far below what
// the run could notice, and unlike the standard distributions it is the same
// in every library.
int Generator::below(int n) { return int(random_() % quint64(n)); }

Step Generator::next() {
  int total = 0;
  for (const Weighted& w : kWeights) total += w.weight;
  int pick = below(total);
  Step step;
  for (const Weighted& w : kWeights) {
    if (pick < w.weight) {
      step.kind = w.kind;
      break;
    }
    pick -= w.weight;
  }
  step.customer = below(customers_);
  step.security = below(securities_);
  step.variant = below(kVariants);
  step.lots = 1 + below(kMaxLots);
  step.ticks = below(2 * kMaxTicks + 1) - kMaxTicks;
  return step;
}

}  // namespace BookRunSteps
