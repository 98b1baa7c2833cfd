/*
 * Takes a candle list by value, fills its indicator members and returns the copy, so the caller's
 * list stays as it was. Each indicator family gets its own loop from the oldest candle to the
 * newest. The first loop must run before the Bollinger loop, which reads ma20 as its middle line.
 * The roc loop starts at candle 12 and leaves earlier candles with whatever roc they came in with.
 */
#pragma once

#include <QList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kline_chart/k_line_info.h"

// The indicator rules written out plainly, one candle at a time, as a check
// on the library's passes. Division by zero stores 0.
namespace indicator_reference {

inline double orZero(double v) { return std::isfinite(v) ? v : 0.0; }

inline QList<KLineInfo> compute(QList<KLineInfo> list) {
  const int n = static_cast<int>(list.size());
  auto C = [&](int i) { return list[i].close; };

  for (int N : {5, 10, 20, 30}) {
    double S = 0;
    for (int i = 0; i < n; ++i) {
      S += C(i);
      double avg = 0;
      // The window is first full at candle N - 1. With N = 5, closes 10, 11, 12, 11, 13 sum to 57
      // and give 11.4; a next close of 14 makes 71, the oldest 10 drops out, and 61 / 5 = 12.2.
      if (i == N - 1) {
        avg = S / N;
      } else if (i >= N) {
        S -= C(i - N);
        avg = S / N;
      }
      double& field = N == 5 ? list[i].ma5 : N == 10 ? list[i].ma10 : N == 20 ? list[i].ma20 : list[i].ma30;
      field = avg;
    }
  }

  for (int N : {5, 10, 20, 30}) {
    const double w = 2.0 / (N + 1);
    const double rest = (N - 1.0) / (N + 1);
    double prev = 0;
    for (int i = 0; i < n; ++i) {
      // The average restarts from the bare close at candle N - 1, so earlier closes stop counting
      // there.
      const double v = (i == 0 || i == N - 1) ? C(i) : C(i) * w + prev * rest;
      double& field = N == 5 ? list[i].ema5 : N == 10 ? list[i].ema10 : N == 20 ? list[i].ema20 : list[i].ema30;
      field = v;
      prev = v;
    }
  }

  for (int i = 0; i < n; ++i) {
    KLineInfo& c = list[i];
    if (i < 19) {
      c.bollUp = c.bollMid = c.bollDn = 0;
      continue;
    }
    const double mid = c.ma20;
    double S = 0;
    for (int j = i - 19; j <= i; ++j) S += (C(j) - mid) * (C(j) - mid);
    const double width = 2 * std::sqrt(S / 20);
    c.bollUp = mid + width;
    c.bollMid = mid;
    c.bollDn = mid - width;
  }

  double e12 = 0, e26 = 0, dea = 0;
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      e12 = e26 = C(0);
    } else {
      e12 = e12 * 11 / 13 + C(i) * 2 / 13;
      e26 = e26 * 25 / 27 + C(i) * 2 / 27;
    }
    list[i].dif = e12 - e26;
    dea = dea * 8 / 10 + list[i].dif * 2 / 10;
    list[i].dea = dea;
    list[i].macd = (list[i].dif - list[i].dea) * 2;
  }

  double U = 0, A = 0;
  for (int i = 0; i < n; ++i) {
    double value = 0;
    if (i > 0) {
      const double ch = C(i) - C(i - 1);
      U = (std::max(ch, 0.0) + 23 * U) / 24;
      A = (std::abs(ch) + 23 * A) / 24;
      value = orZero(U / A * 100);
    }
    // U and A are smoothed from candle 1 on; the first 23 values are only hidden, not skipped.
    list[i].rsi = i < 23 ? 0 : value;
  }

  double K = 50, D = 50;
  for (int i = 0; i < n; ++i) {
    double hmax = list[i].high, lmin = list[i].low;
    for (int w = std::max(0, i - 13); w <= i; ++w) {
      hmax = std::max(hmax, list[w].high);
      lmin = std::min(lmin, list[w].low);
    }
    if (i > 0) {
      const double rsv = orZero(100 * (C(i) - lmin) / (hmax - lmin));
      K = (rsv + 2 * K) / 3;
      D = (K + 2 * D) / 3;
    }
    // K and D move from 50 starting at candle 1, so the first ones shown already carry that
    // history.
    list[i].k = i <= 12 ? 0 : K;
    list[i].d = i <= 14 ? 0 : D;
    list[i].j = i <= 14 ? 0 : 3 * K - 2 * D;
  }

  for (int i = 12; i < n; ++i) list[i].roc = orZero((C(i) - C(i - 12)) / C(i - 12) * 100);
  return list;
}

}  // namespace indicator_reference
