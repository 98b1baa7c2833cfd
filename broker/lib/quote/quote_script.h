#pragma once

#include "quote/quote_server.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <random>

// Scripted quotes on top of the quote server: every subscribed key walks at
// random from its security's price at the broker's clock, a few steps of its
// tick ladder at a time (codes the universe does not know: from 100, in steps
// of the third decimal), with a fixed seed so that a run repeats exactly, and
// tests push chosen prices between steps. Each quote carries the day's
// figures of the security (QuoteServer::quoteAt), with change and change
// rate against the key's previous close.
//
//   QuoteScript script(broker.component<QuoteServer>());
//   script.setClose("00700_XHKG", 360);
//   script.push("00700_XHKG", 371.125);   // one quote with this price
//   script.step();                        // one step of every subscribed key
class QuoteScript {
 public:
  static constexpr quint32 kDefaultSeed = 20261214;
  static constexpr double kDefaultClose = 100;
  // Largest move of one step, in thousandths.
  static constexpr int kMaxStepThousandths = 50;

  explicit QuoteScript(QuoteServer& server, quint32 seed = kDefaultSeed);
  ~QuoteScript();

  // The previous close of `code`: as set, else the security's at the clock.
  void setClose(const QString& code, double close);
  double close(const QString& code) const;
  // The last price sent for `code`; before anything was sent the security's
  // price at the clock (a code set with setClose, or unknown: its close).
  double price(const QString& code) const;

  // One quote for `code` at `lastPrice`; answers how many connections got it.
  int push(const QString& code, double lastPrice);
  // One step of the walk for every subscribed key, in code order; answers
  // how many quotes went out.
  int step();
  // Steps every `intervalMs` until stopped.
  void start(int intervalMs);
  void stop() { timer_.stop(); }

  HqMsg::YsHqInfo quote(const QString& code, double lastPrice) const;

 private:
  QuoteServer& server_;
  std::mt19937 random_;
  QHash<QString, double> closes_;
  QHash<QString, double> prices_;
  QTimer timer_;
};
