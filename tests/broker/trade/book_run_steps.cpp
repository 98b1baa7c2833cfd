#include "broker/trade/book_run_steps.h"

#include <algorithm>
#include <iterator>

namespace BookRunSteps {

namespace {

// How often each kind comes, out of the sum: quotes most, as the market
// moves more often than anyone orders; money moves seldom.
struct Weighted {
  Kind kind;
  int weight;
};
constexpr Weighted kWeights[] = {{Kind::Buy, 16},    {Kind::Sell, 18},    {Kind::Close, 12}, {Kind::Cancel, 9},
                                 {Kind::Quote, 28},  {Kind::Clock, 7},    {Kind::Algo, 4},   {Kind::StopAlgo, 2},
                                 {Kind::Deposit, 2}, {Kind::Withdraw, 2}, {Kind::Race, 2},   {Kind::Ladder, 2}};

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
    case Kind::Open: return "open";
    case Kind::Shut: return "shut";
    case Kind::Shrink: return "shrink";
    case Kind::Race: return "race";
    case Kind::Ladder: return "ladder";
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
  if (scene_.empty()) {
    const Step step = drawn();
    if (step.kind == Kind::Race)
      playRace(step);
    else if (step.kind == Kind::Ladder)
      playLadder(step);
    else
      return step;
  }
  const Step step = scene_.front();
  scene_.pop_front();
  return step;
}

Step Generator::drawn() {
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

// What the customer has open in the security is cancelled first (his
// holding, line and money free again). The close takes the whole closable, so that any fill of the shrinking
// order leaves it more than the position holds. It waits on a quote with no levels, the market pauses, its quote comes
// back full and unmet, and as it reopens the shrinking order takes the levels first; the next quote then meets the
// close.
void Generator::playRace(const Step& drawn) {
  const auto on = [&drawn](Kind kind, int variant) {
    return Step{kind, drawn.customer, drawn.security, variant, drawn.lots, 0, Step::Scene::Later};
  };
  scene_ = {on(Kind::Open, 0),
            on(Kind::Cancel, kCancelSecurity),
            on(Kind::Quote, kEmptyQuote),
            on(Kind::Close, 0),
            on(Kind::Shut, 0),
            on(Kind::Quote, kFullQuote),
            on(Kind::Open, 0),
            on(Kind::Shrink, 0),
            on(Kind::Quote, kFullQuote)};
  scene_.front().scene = Step::Scene::First;
}

// What the customer has open in the security cancelled, then three sales
// of a few lots at different prices one to six steps above the
// last (the bids stay under it, so they wait): within the holding, the
// whole holding and beyond it within the line, and whatever is held.
void Generator::playLadder(const Step& drawn) {
  int ticks[kMaxTicks];
  for (int i = 0; i < kMaxTicks; ++i) ticks[i] = i + 1;
  for (int i = kMaxTicks - 1; i > 0; --i) std::swap(ticks[i], ticks[below(i + 1)]);
  const auto sale = [&](int variant, int i) {
    return Step{Kind::Sell, drawn.customer, drawn.security, variant, 1 + below(5), ticks[i], Step::Scene::Later};
  };
  scene_ = {Step{Kind::Open, drawn.customer, drawn.security, 0, 1, 0, Step::Scene::First},
            Step{Kind::Cancel, drawn.customer, drawn.security, kCancelSecurity, 1, 0, Step::Scene::Later}, sale(0, 0),
            sale(2, 1), sale(5, 2)};
}

}  // namespace BookRunSteps
