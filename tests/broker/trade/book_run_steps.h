#pragma once

#include <QtGlobal>

#include <deque>
#include <random>

// The random steps of the book's invariant run, drawn from a seed alone: a
// generator whose sequence the language fixes and draws of our own, so that
// a seed replays the same steps on every machine. A step names what happens
// and a few draws; the driver reads them against the book as it stands (the
// holding, the line, the money), so that the run reaches the edges of each.
//
// A few draws are scenes of several steps on one customer and security, in
// the orders that random steps almost never line up: a race (a close left
// waiting on an empty side while its market pauses, quoted meanwhile, and an
// order shrinking its position filled as the market reopens, before the
// close meets the next quote) and a ladder (several sales at different
// prices above the market, within the holding and beyond it into the line,
// open together). Each step of a scene is checked as any other.
namespace BookRunSteps {

// Open, Shut and Shrink come only within scenes; Race and Ladder are drawn
// and played as their scenes.
enum class Kind {
  Buy,
  Sell,
  Close,
  Cancel,
  Quote,
  Clock,
  Algo,
  StopAlgo,
  Deposit,
  Withdraw,
  Open,    // the clock to the security's next session, when it does not trade now
  Shut,    // the clock to the end of the security's session
  Shrink,  // an order that shrinks the position at the market's best level: a sale of a long, a cover of a short
  Race,
  Ladder,
};

struct Step {
  Kind kind = Kind::Quote;
  int customer = 0;  // an index into the run's customers
  int security = 0;  // an index into the run's securities
  int variant = 0;   // which form of its kind, 0..kVariants - 1 (the driver's table of each kind)
  int lots = 1;      // 1..kMaxLots
  int ticks = 0;     // -kMaxTicks..kMaxTicks
  // Within a scene: its first step picks the scene's security (the drawn
  // one when the customer holds it, else one he holds), which every later
  // step keeps.
  enum class Scene { None, First, Later } scene = Scene::None;
};

inline constexpr int kVariants = 12;
inline constexpr int kMaxLots = 20;
inline constexpr int kMaxTicks = 6;
// Variants of the quote step's forms (BookRunMarket::quote): five levels each side, none.
inline constexpr int kFullQuote = 0;
inline constexpr int kEmptyQuote = 5;
// The cancel step's variant that cancels every open order of the customer in the step's security.
inline constexpr int kCancelSecurity = 10;

const char* nameOf(Kind kind);

class Generator {
 public:
  Generator(quint64 seed, int customers, int securities);
  Step next();

 private:
  int below(int n);
  Step drawn();
  void playRace(const Step& drawn);
  void playLadder(const Step& drawn);

  std::mt19937_64 random_;
  std::deque<Step> scene_;  // the rest of a scene being played
  int customers_;
  int securities_;
};

}  // namespace BookRunSteps
