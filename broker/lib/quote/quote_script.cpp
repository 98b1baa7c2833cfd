#include "quote/quote_script.h"

#include <algorithm>
#include <cmath>

QuoteScript::QuoteScript(QuoteServer& server, quint32 seed) : server_(server), random_(seed) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
}

QuoteScript::~QuoteScript() { timer_.stop(); }

void QuoteScript::setClose(const QString& code, double close) { closes_.insert(code, close); }

HqMsg::YsHqInfo QuoteScript::quote(const QString& code, double lastPrice, double close) {
  HqMsg::YsHqInfo q = QuoteServer::demoQuote(code, lastPrice);
  q.set_qpreclosingprice(close);
  q.set_qchangevalue(lastPrice - close);
  q.set_qchangerate(close != 0 ? (lastPrice - close) / close * 100 : 0);
  return q;
}

int QuoteScript::push(const QString& code, double lastPrice) {
  prices_.insert(code, lastPrice);
  return server_.pushQuote(quote(code, lastPrice, close(code)));
}

int QuoteScript::step() {
  std::uniform_int_distribution<int> move(-kMaxStepThousandths, kMaxStepThousandths);
  int sent = 0;
  for (const QString& code : server_.subscribedKeys()) {
    int thousandths = move(random_);
    if (thousandths == 0) thousandths = 1;  // every step moves the price
    // Whole thousandths, never at or below zero.
    const double next = std::max(0.001, std::round(price(code) * 1000 + thousandths) / 1000);
    sent += push(code, next);
  }
  return sent;
}

void QuoteScript::start(int intervalMs) { timer_.start(std::max(1, intervalMs)); }
