/*
 * Turns a seed into a series of fault episodes and puts an episode into words for a report. Two
 * generators run one after the other: the first draws the faults, the moments and the customer
 * switch, the second the refusals and bursts. The number and order of draws shape the result, so a
 * draw added or moved changes what follows it in its stream. The moments are sorted last, once
 * nothing more is appended.
 */
#include "integration/fault_run/fault_episode.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace {

// Draws from the seed the same way on every platform (the standard
// distributions may differ between libraries).
class EpisodeDraw {
 public:
  // The engine's output for a given seed is fixed by the C++ standard, so the same seed repeats
  // the series.
  explicit EpisodeDraw(quint64 seed) : random_(seed) {}
  // Both ends are included: between(0, 3) takes the draw modulo 4 and gives 0 to 3. `high` must
  // not be below `low`, as a span of zero would divide by zero.
  qint64 between(qint64 low, qint64 high) { return low + qint64(random_() % quint64(high - low + 1)); }
  // Uses up one draw whatever it returns.
  bool oneIn(int n) { return between(1, n) == 1; }

 private:
  std::mt19937_64 random_;
};

constexpr FaultEpisode::Fault kFaults[] = {
    FaultEpisode::Fault::Hang,          FaultEpisode::Fault::Late,   FaultEpisode::Fault::Slices,
    FaultEpisode::Fault::CutAfterBytes, FaultEpisode::Fault::Refuse, FaultEpisode::Fault::Close,
    FaultEpisode::Fault::Reset,         FaultEpisode::Fault::Stall,  FaultEpisode::Fault::SilentHeartbeats,
};

// Holds long enough, often enough, to pass the client's 15 s time-outs.
void drawFault(EpisodeDraw& draw, FaultEpisode& e) {
  using Fault = FaultEpisode::Fault;
  // The index runs from 0 to 8 for the nine faults, so reordering kFaults changes what a seed
  // gives.
  e.fault = kFaults[draw.between(0, qint64(std::size(kFaults)) - 1)];
  // Refuse and SilentHeartbeats have their sockets fixed and take no draw here. For the others 0,
  // 1 and 2 are cast to Trade, Quote and Both, which ties the series to the enum's order.
  e.sockets = e.fault == Fault::Refuse             ? FaultEpisode::Sockets::Both
              : e.fault == Fault::SilentHeartbeats ? FaultEpisode::Sockets::Trade
                                                   : FaultEpisode::Sockets(draw.between(0, 2));
  switch (e.fault) {
    case Fault::Hang:
      e.holdsMs = draw.between(2000, 40000);
      // Two independent bits: 1 is kForgets, 2 is kDropsFirst, 3 is both and 0 neither.
      e.amount = draw.between(0, 3);
      break;
    case Fault::Late:
      e.holdsMs = draw.between(3000, 30000);
      // One time in three the lateness is at or beyond the 15 s time-out; otherwise it stays at 5
      // s or less, where an answer can still be in time.
      e.amount = draw.oneIn(3) ? draw.between(15000, 25000) : draw.between(50, 5000);
      break;
    case Fault::Slices:
      e.holdsMs = draw.between(2000, 20000);
      e.amount = draw.between(1, 12);
      break;
    case Fault::CutAfterBytes:
      e.holdsMs = draw.between(2000, 30000);
      e.amount = draw.between(1, 60);
      break;
    case Fault::Refuse: e.holdsMs = draw.between(500, 40000); break;
    case Fault::Close:
    case Fault::Reset: e.holdsMs = 0; break;
    case Fault::Stall:
      // Seconds to minutes: past the heartbeat and its time-out, often.
      e.holdsMs = draw.oneIn(3) ? draw.between(2000, 30000) : draw.between(30000, 180000);
      // 1 is kLifted, 0 ends the stall with a reset.
      e.amount = draw.between(0, 1);
      break;
    case Fault::SilentHeartbeats: e.holdsMs = draw.between(20000, 120000); break;
  }
  // Up to 8 s follow the hold. For Close and Reset, which hold for 0 ms, this tail is the whole
  // episode and may itself be 0.
  e.lengthMs = e.holdsMs + draw.between(0, 8000);
}

// A burst somewhere in about half the episodes, and now and then an order
// of the form refused.
void drawConcurrency(EpisodeDraw& draw, FaultEpisode& e) {
  // The draw is made for orders alone, so the number of draws here depends on the moments drawn
  // before. A single order is request 0, hence bit 0.
  for (FaultEpisode::Moment& m : e.moments)
    if (m.step == FaultEpisode::Step::Order && draw.oneIn(3)) m.refused = 1;
  if (!draw.oneIn(2)) return;
  FaultEpisode::Moment burst{draw.between(0, e.lengthMs), FaultEpisode::Step::Burst};
  burst.count = int(draw.between(2, 4));
  // One bit per request: with a count of 3 the mask is drawn from 0 to 7, from no cancel to three.
  burst.cancels = quint32(draw.between(0, (1 << burst.count) - 1));
  burst.refused = quint32(draw.between(0, (1 << burst.count) - 1));
  burst.reversed = draw.oneIn(2);
  e.moments.append(burst);
}

// Needs lengthMs, so drawFault has to come first. Up to three moments are appended in the order
// drawn, not in order of time.
void drawMoments(EpisodeDraw& draw, FaultEpisode& e) {
  using Step = FaultEpisode::Step;
  const int count = int(draw.between(0, 3));
  for (int i = 0; i < count; ++i) {
    // 0 to 2 give an order, 3 a cancel and 4 a subscribe, so three in five are orders.
    const qint64 kind = draw.between(0, 4);
    const Step step = kind <= 2 ? Step::Order : kind == 3 ? Step::Cancel : Step::Subscribe;
    e.moments.append({draw.between(0, e.lengthMs), step});
  }
}

QString seconds(qint64 ms) { return QString::number(double(ms) / 1000, 'f', 1) + QStringLiteral(" s"); }

}  // namespace

// `count` is the number of episodes; with 0 the list is empty and with 1 no customer switch is
// added.
QList<FaultEpisode> faultEpisodes(quint64 seed, int count) {
  EpisodeDraw draw(seed);
  QList<FaultEpisode> episodes(count);
  for (FaultEpisode& e : episodes) {
    drawFault(draw, e);
    drawMoments(draw, e);
  }
  if (count > 1) {
    // Starting at index 1 keeps the switch out of the first episode.
    FaultEpisode& e = episodes[draw.between(1, count - 1)];
    e.moments.append({draw.between(0, e.lengthMs), FaultEpisode::Step::SwitchCustomer});
  }
  // The changed seed starts a separate stream, so altering the burst draws leaves the faults and
  // the other moments of a seed as they were.
  EpisodeDraw concurrency(seed ^ 0x9e3779b97f4a7c15ULL);
  for (FaultEpisode& e : episodes) drawConcurrency(concurrency, e);
  // A stable sort keeps moments of the same millisecond in the order they were appended, which
  // keeps the series repeatable.
  for (FaultEpisode& e : episodes)
    std::stable_sort(e.moments.begin(), e.moments.end(),
                     [](const FaultEpisode::Moment& a, const FaultEpisode::Moment& b) { return a.atMs < b.atMs; });
  return episodes;
}

QString FaultEpisode::describe() const {
  using Fault = FaultEpisode::Fault;
  const QString who = sockets == Sockets::Both    ? QStringLiteral("both sockets")
                      : sockets == Sockets::Trade ? QStringLiteral("trade")
                                                  : QStringLiteral("quote");
  QString what;
  // What `amount` means depends on the fault: bits for Hang and Stall, milliseconds for Late,
  // bytes for Slices and CutAfterBytes.
  switch (fault) {
    case Fault::Hang:
      what = who +
             ((amount & kDropsFirst) ? QStringLiteral(" drops its connections and hangs for ")
                                     : QStringLiteral(" hangs for ")) +
             seconds(holdsMs) +
             ((amount & kForgets) && sockets != Sockets::Quote ? QStringLiteral(", never answering what waited")
                                                               : QStringLiteral(", answering it late"));
      break;
    case Fault::Late:
      what = who + QStringLiteral(" answers ") + seconds(amount) + QStringLiteral(" late for ") + seconds(holdsMs);
      break;
    case Fault::Slices:
      what = who + QStringLiteral(" writes in slices of %1 bytes for ").arg(amount) + seconds(holdsMs);
      break;
    case Fault::CutAfterBytes:
      what = who + QStringLiteral(" closes each connection after %1 bytes for ").arg(amount) + seconds(holdsMs);
      break;
    case Fault::Refuse: what = QStringLiteral("both sockets dropped and refused for ") + seconds(holdsMs); break;
    case Fault::Close: what = who + QStringLiteral(" closed"); break;
    case Fault::Reset: what = who + QStringLiteral(" reset"); break;
    case Fault::Stall:
      what = who + QStringLiteral(" stalled for ") + seconds(holdsMs) +
             ((amount & kLifted) ? QStringLiteral(", then lifted") : QStringLiteral(", then reset"));
      break;
    case Fault::SilentHeartbeats: what = QStringLiteral("heartbeats unanswered for ") + seconds(holdsMs); break;
  }
  QStringList steps;
  for (const Moment& m : moments) {
    const char* name = m.step == Step::Order       ? (m.refused ? "order (refused)" : "order")
                       : m.step == Step::Cancel    ? "cancel"
                       : m.step == Step::Subscribe ? "subscribe"
                       : m.step == Step::Burst     ? "burst"
                                                   : "switch customer";
    QString step = QStringLiteral("at %1 %2").arg(seconds(m.atMs), QLatin1String(name));
    // The masks are printed in base 2 with request 0 rightmost: cancels of 5 read "101", requests
    // 0 and 2.
    if (m.step == Step::Burst)
      step += QStringLiteral(" of %1 (cancels %2, refused %3%4)")
                  .arg(m.count)
                  .arg(m.cancels, 0, 2)
                  .arg(m.refused, 0, 2)
                  .arg(m.reversed ? QStringLiteral(", answered in reverse") : QString());
    steps << step;
  }
  what += QStringLiteral(" (episode of ") + seconds(lengthMs) + u')';
  return steps.isEmpty() ? what : what + QStringLiteral("; ") + steps.join(QStringLiteral(", "));
}
