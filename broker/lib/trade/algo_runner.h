#pragma once

#include <QTimer>
#include <QtGlobal>

#include <optional>

class LocalBroker;
struct BookAlgo;
struct UniverseRecord;

// Runs the customers' algorithmic orders at the broker's clock (one per
// broker: `AlgoRunner::of`). A TWAP places its stock orders at even
// intervals of its window (the configured sub-order interval), a VWAP at the
// same intervals along its market's volume curve over the window, each in
// whole board lots, the rest of the quantity by the window's end; a Trigger
// places its whole quantity once the last price meets its condition within
// its window. Each stock order meets the market like any other
// (OrderEngine::placeForAlgo) at the order's limit, or at its level of the
// other side for a market order (none placed while the latest quote shows
// no such level). Waiting "1", running "2" once it placed,
// done "3" once all is filled; a stopped one places nothing more.
class AlgoRunner {
 public:
  static AlgoRunner& of(LocalBroker& broker);

  // Brings every running algorithmic order up to the broker's clock.
  void step();
  // The running broker steps on a timer; tests call step().
  void start(int intervalMs);

  // The quantity an order of `quantity` plans to have placed by `nowMs` in
  // its window, in whole lots of `hand` (all of it from the window's end).
  static qint64 plannedBy(const BookAlgo& algo, const UniverseRecord& security, qint64 hand, qint64 intervalSeconds,
                          qint64 nowMs);

 private:
  void run(qint64 uid, BookAlgo& algo, qint64 nowMs);
  bool triggered(const BookAlgo& algo, const UniverseRecord& security) const;
  std::optional<double> priceFor(const BookAlgo& algo, const UniverseRecord& security) const;
  qint64 intervalSeconds(const BookAlgo& algo) const;

  LocalBroker* broker_ = nullptr;
  QTimer timer_;
};
