#pragma once

#include <QtGlobal>

#include <random>

// The random steps of the book's invariant run, drawn from a seed alone: a
// generator whose sequence the language fixes and draws of our own, so that
// a seed replays the same steps on every machine. A step names what happens
// and a few draws; the driver reads them against the book as it stands (the
// holding, the line, the money), so that the run reaches the edges of each.
namespace BookRunSteps {

enum class Kind { Buy, Sell, Close, Cancel, Quote, Clock, Algo, StopAlgo, Deposit, Withdraw };

struct Step {
  Kind kind = Kind::Quote;
  int customer = 0;  // an index into the run's customers
  int security = 0;  // an index into the run's securities
  int variant = 0;   // which form of its kind, 0..kVariants - 1 (the driver's table of each kind)
  int lots = 1;      // 1..kMaxLots
  int ticks = 0;     // -kMaxTicks..kMaxTicks
};

inline constexpr int kVariants = 12;
inline constexpr int kMaxLots = 20;
inline constexpr int kMaxTicks = 6;

const char* nameOf(Kind kind);

class Generator {
 public:
  Generator(quint64 seed, int customers, int securities);
  Step next();

 private:
  int below(int n);

  std::mt19937_64 random_;
  int customers_;
  int securities_;
};

}  // namespace BookRunSteps
