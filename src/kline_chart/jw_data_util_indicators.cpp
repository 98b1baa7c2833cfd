// Indicator mathematics. Every value is compared with other charting
// programs to 1e-9, so each formula keeps its operations and their order
// exactly (x * 11 / 13 is not x * (11.0 / 13)); an algebraically equal
// rewrite is not equal. Division by zero stores 0 so that no NaN or infinity
// reaches the painters.

#include <algorithm>
#include <cmath>
#include <vector>

#include "kline_chart/jw_data_util.h"

// Named rather than anonymous: the carried state type derives from these.
namespace jw_indicator_detail {

constexpr int kBollWindow = 20;
constexpr int kKdjWindow = 14;
constexpr int kRocSpan = 12;
constexpr int kRsiFrom = 23;       // RSI(24) is stored from this candle
constexpr int kMinuteRsiFrom = 7;  // minute RSI(7) is stored from this point (sic: 7, not 6)

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// ---- One step of each indicator, shared by the separate passes and the
// fused pass so that both run the very same operations.

struct MovingSum {
  int n;
  double sum = 0;
  // Average after candle i; `dropped` is C(i - n), read only when i >= n.
  double step(qsizetype i, double close, double dropped) {
    sum += close;
    if (i < n - 1) return 0;
    if (i >= n) sum -= dropped;
    return sum / n;
  }
};

struct ExpAverage {
  int n;
  double w = 2.0 / (n + 1);
  double rest = (n - 1.0) / (n + 1);
  double value = 0;
  double step(qsizetype i, double close) {
    value = (i == 0 || i == n - 1) ? close : close * w + value * rest;
    return value;
  }
};

struct Macd {
  double e12 = 0, e26 = 0, dea = 0;
  void step(qsizetype i, double close, KLineInfo& out) {
    if (i == 0) {
      e12 = close;
      e26 = close;
    } else {
      e12 = e12 * 11 / 13 + close * 2 / 13;
      e26 = e26 * 25 / 27 + close * 2 / 27;
    }
    const double dif = e12 - e26;
    dea = dea * 8 / 10 + dif * 2 / 10;
    out.dif = dif;
    out.dea = dea;
    out.macd = (dif - dea) * 2;
  }
};

// Wilder-style RSI over n: U and A run from the second value on.
template <int N>
struct Rsi {
  double up = 0, all = 0;
  double step(qsizetype i, double change) {
    if (i == 0) return 0;
    up = (std::max(change, 0.0) + (N - 1) * up) / N;
    all = (std::abs(change) + (N - 1) * all) / N;
    return finiteOrZero(up / all * 100);  // 0 / 0 before the first change
  }
};

struct Kdj {
  double k = 50, d = 50;
  void step(qsizetype i, double close, double hmax, double lmin, KLineInfo& out) {
    if (i > 0) {
      // high == low over the window would poison every later K and D.
      const double rsv = finiteOrZero(100 * (close - lmin) / (hmax - lmin));
      k = (rsv + 2 * k) / 3;
      d = (k + 2 * d) / 3;
    }
    out.k = i >= kKdjWindow - 1 ? k : 0;
    out.d = i >= kKdjWindow + 1 ? d : 0;
    out.j = i >= kKdjWindow + 1 ? 3 * k - 2 * d : 0;
  }
};

template <class Close>
double bollSquares(Close close, qsizetype i, double mid) {
  double s = 0;
  for (qsizetype j = i - (kBollWindow - 1); j <= i; ++j) {
    const double dev = close(j) - mid;
    s += dev * dev;
  }
  return s;
}

void writeBoll(KLineInfo& out, qsizetype i, double squares, double mid) {
  if (i < kBollWindow - 1) {
    out.bollUp = out.bollMid = out.bollDn = 0;
    return;
  }
  const double width = 2 * std::sqrt(squares / kBollWindow);
  out.bollUp = mid + width;
  out.bollMid = mid;
  out.bollDn = mid - width;
}

double rocOf(double close, double before) { return finiteOrZero((close - before) / before * 100); }

std::vector<double> closesOf(const QList<KLineInfo>& list) {
  std::vector<double> closes(static_cast<size_t>(list.size()));
  for (qsizetype i = 0; i < list.size(); ++i) closes[i] = list[i].close;
  return closes;
}

}  // namespace jw_indicator_detail

namespace jw_ind = jw_indicator_detail;

void JWDataUtil::calcMA(QList<KLineInfo>& list) {
  KLineInfo* c = list.data();
  jw_ind::MovingSum ma5{5}, ma10{10}, ma20{20}, ma30{30};
  for (qsizetype i = 0; i < list.size(); ++i) {
    c[i].ma5 = ma5.step(i, c[i].close, i >= 5 ? c[i - 5].close : 0);
    c[i].ma10 = ma10.step(i, c[i].close, i >= 10 ? c[i - 10].close : 0);
    c[i].ma20 = ma20.step(i, c[i].close, i >= 20 ? c[i - 20].close : 0);
    c[i].ma30 = ma30.step(i, c[i].close, i >= 30 ? c[i - 30].close : 0);
  }
}

void JWDataUtil::calcEMA(QList<KLineInfo>& list) {
  jw_ind::ExpAverage e5{5}, e10{10}, e20{20}, e30{30};
  for (qsizetype i = 0; i < list.size(); ++i) {
    KLineInfo& c = list[i];
    c.ema5 = e5.step(i, c.close);
    c.ema10 = e10.step(i, c.close);
    c.ema20 = e20.step(i, c.close);
    c.ema30 = e30.step(i, c.close);
  }
}

void JWDataUtil::calcBOLL(QList<KLineInfo>& list) {
  const std::vector<double> closes = jw_ind::closesOf(list);
  for (qsizetype i = 0; i < list.size(); ++i) {
    KLineInfo& c = list[i];
    const double squares =
        i >= jw_ind::kBollWindow - 1 ? jw_ind::bollSquares([&closes](qsizetype j) { return closes[j]; }, i, c.ma20) : 0;
    jw_ind::writeBoll(c, i, squares, c.ma20);
  }
}

void JWDataUtil::calcMACD(QList<KLineInfo>& list) {
  jw_ind::Macd macd;
  for (qsizetype i = 0; i < list.size(); ++i) macd.step(i, list[i].close, list[i]);
}

void JWDataUtil::calcRSI(QList<KLineInfo>& list) {
  jw_ind::Rsi<24> rsi;
  KLineInfo* c = list.data();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const double value = rsi.step(i, i > 0 ? c[i].close - c[i - 1].close : 0);
    c[i].rsi = i < jw_ind::kRsiFrom ? 0 : value;
  }
}

void JWDataUtil::calcKDJ(QList<KLineInfo>& list) {
  jw_ind::Kdj kdj;
  KLineInfo* c = list.data();
  for (qsizetype i = 0; i < list.size(); ++i) {
    double hmax = c[i].high;
    double lmin = c[i].low;
    for (qsizetype w = std::max<qsizetype>(0, i - (jw_ind::kKdjWindow - 1)); w < i; ++w) {
      hmax = std::max(hmax, c[w].high);
      lmin = std::min(lmin, c[w].low);
    }
    kdj.step(i, c[i].close, hmax, lmin, c[i]);
  }
}

void JWDataUtil::calcROC(QList<KLineInfo>& list) {
  KLineInfo* c = list.data();
  for (qsizetype i = jw_ind::kRocSpan; i < list.size(); ++i)
    c[i].roc = jw_ind::rocOf(c[i].close, c[i - jw_ind::kRocSpan].close);
}

void JWDataUtil::calcMinuteRSI(QList<MinuteInfo>& list) {
  jw_ind::Rsi<7> rsi;
  MinuteInfo* p = list.data();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const double value = rsi.step(i, i > 0 ? p[i].price - p[i - 1].price : 0);
    p[i].rsi = i < jw_ind::kMinuteRsiFrom ? 0 : value;
  }
}

namespace jw_indicator_detail {

// The running values of the fused pass, carried from one candle to the next.
struct JWIndicatorCarryState {
  MovingSum ma5{5}, ma10{10}, ma20{20}, ma30{30};
  ExpAverage e5{5}, e10{10}, e20{20}, e30{30};
  Macd macd;
  Rsi<24> rsi;
  Kdj kdj;
};

// Candle i of the fused pass: `cl`, `hi` and `lo` read the closes, highs and
// lows of candles up to i. Both the whole pass and the update of the newest
// candle run this, so they give the same bits.
template <class Close, class High, class Low>
void stepIndicators(JWIndicatorCarryState& st, KLineInfo& out, qsizetype i, Close cl, High hi, Low lo) {
  const double close = cl(i);
  out.ma5 = st.ma5.step(i, close, i >= 5 ? cl(i - 5) : 0);
  out.ma10 = st.ma10.step(i, close, i >= 10 ? cl(i - 10) : 0);
  out.ma20 = st.ma20.step(i, close, i >= 20 ? cl(i - 20) : 0);
  out.ma30 = st.ma30.step(i, close, i >= 30 ? cl(i - 30) : 0);

  out.ema5 = st.e5.step(i, close);
  out.ema10 = st.e10.step(i, close);
  out.ema20 = st.e20.step(i, close);
  out.ema30 = st.e30.step(i, close);

  writeBoll(out, i, i >= kBollWindow - 1 ? bollSquares(cl, i, out.ma20) : 0, out.ma20);

  st.macd.step(i, close, out);

  const double rsiValue = st.rsi.step(i, i > 0 ? close - cl(i - 1) : 0);
  out.rsi = i < kRsiFrom ? 0 : rsiValue;

  const qsizetype from = std::max<qsizetype>(0, i - (kKdjWindow - 1));
  double hmax = hi(i);
  double lmin = lo(i);
  for (qsizetype w = from; w < i; ++w) {
    hmax = std::max(hmax, hi(w));
    lmin = std::min(lmin, lo(w));
  }
  st.kdj.step(i, close, hmax, lmin, out);

  if (i >= kRocSpan) out.roc = rocOf(close, cl(i - kRocSpan));
}

void stepListCandle(JWIndicatorCarryState& st, QList<KLineInfo>& list, qsizetype i) {
  const KLineInfo* c = list.constData();
  stepIndicators(
      st, list[i], i, [c](qsizetype j) { return c[j].close; }, [c](qsizetype j) { return c[j].high; },
      [c](qsizetype j) { return c[j].low; });
}

}  // namespace jw_indicator_detail

struct JWDataUtil::IndicatorCarry::State : jw_ind::JWIndicatorCarryState {};

JWDataUtil::IndicatorCarry::IndicatorCarry() : state_(std::make_unique<State>()) {}
JWDataUtil::IndicatorCarry::~IndicatorCarry() = default;

void JWDataUtil::calculate(QList<KLineInfo>& list) { calculate(list, nullptr); }

void JWDataUtil::calculate(QList<KLineInfo>& list, IndicatorCarry* beforeLast) {
  const qsizetype n = list.size();
  if (beforeLast) {
    *beforeLast->state_ = IndicatorCarry::State{};
    beforeLast->index_ = n > 0 ? n - 1 : 0;
  }
  if (n == 0) return;
  KLineInfo* c = list.data();
  // The candle records are large; the window reads go to packed copies.
  thread_local std::vector<double> closes, highs, lows;
  closes.resize(static_cast<size_t>(n));
  highs.resize(static_cast<size_t>(n));
  lows.resize(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) {
    closes[i] = c[i].close;
    highs[i] = c[i].high;
    lows[i] = c[i].low;
  }
  const double* cl = closes.data();
  const double* hi = highs.data();
  const double* lo = lows.data();

  jw_ind::JWIndicatorCarryState st;
  for (qsizetype i = 0; i < n; ++i) {
    if (beforeLast && i == n - 1) static_cast<jw_ind::JWIndicatorCarryState&>(*beforeLast->state_) = st;
    jw_ind::stepIndicators(
        st, c[i], i, [cl](qsizetype j) { return cl[j]; }, [hi](qsizetype j) { return hi[j]; },
        [lo](qsizetype j) { return lo[j]; });
  }
}

void JWDataUtil::calculateLast(QList<KLineInfo>& list, IndicatorCarry& beforeLast) {
  const qsizetype n = list.size();
  if (n == 0) return;
  if (beforeLast.index_ == n - 2) {
    // One candle was appended: carry the state over the former newest one,
    // whose values are final.
    jw_ind::stepListCandle(*beforeLast.state_, list, n - 2);
    beforeLast.index_ = n - 1;
  }
  if (beforeLast.index_ != n - 1) {
    calculate(list, &beforeLast);
    return;
  }
  jw_ind::JWIndicatorCarryState st = *beforeLast.state_;
  jw_ind::stepListCandle(st, list, n - 1);
}
