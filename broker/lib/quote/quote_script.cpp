/*
 * Moves quote prices at random and sends the results through the quote server. A step takes the
 * server's subscribed keys, finds each key's current price, draws a move and passes the new price
 * to push. Push stores that price first, so the next step starts from it, then sends a quote built
 * on the server's figures with the change recomputed against the close used here.
 */
#include "quote/quote_script.h"

#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <algorithm>
#include <cmath>

QuoteScript::QuoteScript(QuoteServer& server, quint32 seed) : server_(server), random_(seed) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
}

QuoteScript::~QuoteScript() { timer_.stop(); }

void QuoteScript::setClose(const QString& code, double close) { closes_.insert(code, close); }

double QuoteScript::close(const QString& code) const {
  if (const auto it = closes_.constFind(code); it != closes_.constEnd()) return *it;
  return server_.previousCloseOf(code).value_or(kDefaultClose);
}

double QuoteScript::price(const QString& code) const {
  if (const auto it = prices_.constFind(code); it != prices_.constEnd()) return *it;
  if (closes_.contains(code)) return closes_.value(code);
  return server_.priceOf(code).value_or(kDefaultClose);
}

HqMsg::YsHqInfo QuoteScript::quote(const QString& code, double lastPrice) const {
  const double close = this->close(code);
  HqMsg::YsHqInfo q = server_.quoteAt(code, lastPrice);
  q.set_qpreclosingprice(close);
  q.set_qchangevalue(lastPrice - close);
  q.set_qchangerate(QuoteServer::changeRate(lastPrice, close));
  return q;
}

int QuoteScript::push(const QString& code, double lastPrice) {
  prices_.insert(code, lastPrice);
  return server_.pushQuote(quote(code, lastPrice));
}

int QuoteScript::step() {
  std::uniform_int_distribution<int> move(-kMaxStepThousandths, kMaxStepThousandths);
  int sent = 0;
  std::uniform_int_distribution<int> ticks(-3, 3);
  // The keys come sorted, so the draws fall to the same codes in the same order and a seed can
  // repeat its run.
  for (const QString& code : server_.subscribedKeys()) {
    const double now = price(code);
    double next = 0;
    if (const UniverseRecord* s = SecurityMaster::instance().byInnerCode(code)) {
      int steps = ticks(random_);
      if (steps == 0) steps = 1;  // every step moves the price
      // The nudge of 1e-9 leans the lookup towards the direction of the move, which matters for a
      // price exactly between two tick sizes.
      const double tick = TickLadder::step(TickLadder::of(*s), steps > 0 ? now + 1e-9 : now - 1e-9);
      next = TickLadder::round(*s, now + steps * tick);
      // A fall of up to three ticks can take a very low price to zero or below; one tick up
      // replaces it.
      if (next <= 0) next = TickLadder::round(*s, now + tick);
    } else {
      // From 100, a draw of -37 gives (100000 - 37) / 1000 = 99.963.
      int thousandths = move(random_);
      if (thousandths == 0) thousandths = 1;
      // Whole thousandths, never at or below zero.
      next = std::max(0.001, std::round(now * 1000 + thousandths) / 1000);
    }
    sent += push(code, next);
  }
  return sent;
}

void QuoteScript::start(int intervalMs) { timer_.start(std::max(1, intervalMs)); }
