#pragma once

#include "pages/stock/stock_chart_services.h"
#include "services/bean/market/stock_info.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Recording chart services: every request waits in its list until the test
// answers it. Times are Shanghai local time.
struct ChartRequests {
  template <class Req, class Resp>
  struct Call {
    Req request;
    MarketApi::Callback<Resp> success;
    MarketApi::ErrorCallback error;
  };
  struct SessionsCall {
    ReqTradeTime request;
    MarketApi::Callback<BaseResponse> callback;
  };

  QList<Call<ReqStockKLine, RespStockKLine>> klines;
  QList<Call<ReqStockMinute, RespStockMinute>> minutes;
  QList<SessionsCall> sessions;

  StockChartServices services() {
    StockChartServices s;
    s.getKLineData = [this](QObject*, const ReqStockKLine& r, MarketApi::Callback<RespStockKLine> ok,
                            MarketApi::ErrorCallback error) {
      klines.append({r, std::move(ok), std::move(error)});
    };
    s.getMinuteData = [this](QObject*, const ReqStockMinute& r, MarketApi::Callback<RespStockMinute> ok,
                             MarketApi::ErrorCallback error) {
      minutes.append({r, std::move(ok), std::move(error)});
    };
    s.getTradeTime = [this](QObject*, const ReqTradeTime& r, MarketApi::Callback<BaseResponse> done) {
      sessions.append({r, std::move(done)});
    };
    return s;
  }
};

namespace chart_fixture {

inline const QString kAShareSessions = QStringLiteral("09:30-11:30|13:00-15:00");

// Epoch ms of a local "yyyyMMddHHmmss".
inline qint64 at(const QString& stamp) {
  return QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss")).toMSecsSinceEpoch();
}

// "close|high|third|low|open|volume|time".
inline QString candleText(const QString& time, double close = 10, qint64 volume = 100) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
      .arg(close)
      .arg(close + 0.1)
      .arg(0)
      .arg(close - 0.1)
      .arg(close)
      .arg(volume)
      .arg(time);
}

// A candle reply listing `oldestFirst` newest first, as the server does.
inline RespStockKLine klineReply(const QStringList& oldestFirst) {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) reply.data.append(KLineStrInfo{*it});
  return reply;
}

// `count` one-minute candles ending at 10:00 of 2024-03-05 (older ones on the same day, minute by minute back).
inline RespStockKLine minuteCandles(int count) {
  QStringList texts;
  const QDateTime end = QDateTime::fromString(QStringLiteral("20240305100000"), QStringLiteral("yyyyMMddHHmmss"));
  for (int i = count - 1; i >= 0; --i)
    texts << candleText(end.addSecs(-60LL * i).toString(QStringLiteral("yyyyMMddHHmmss")), 10 + (i % 7) * 0.01);
  return klineReply(texts);
}

// Time-sharing text: first record "preClose|avg|price|volume|time", then "avg|price|volume|time".
inline RespStockMinute minuteReply(const QStringList& times, double preClose = 10) {
  QStringList records;
  for (int i = 0; i < times.size(); ++i) {
    const QString rest = QStringLiteral("%1|%2|%3|%4").arg(10.0).arg(10.0 + i * 0.01).arg(100).arg(times[i]);
    records << (i == 0 ? QString::number(preClose) + u'|' + rest : rest);
  }
  RespStockMinute reply;
  reply.code = QStringLiteral("0");
  reply.data.append(MinuteStrInfo{records.join(u'+')});
  return reply;
}

inline BaseResponse sessionsReply(const QString& text) { return BaseResponse(QStringLiteral("0"), QString(), text); }

// An A-share (type 3), a Hong Kong (type 1) and a US (type 2) security.
inline StockInfo security(const QString& innerCode, qint64 id, int type = 3) {
  return StockInfo(innerCode.section(u'_', 0, 0), id, innerCode, QStringLiteral("101"), QStringLiteral("名"), type);
}

// The security with a quote copied in.
inline StockInfo quoted(StockInfo stock, const QString& quoteTime, double price, double lastQty = 0) {
  stock.quoteTime = quoteTime;
  stock.lastPrice = price;
  stock.lastQty = lastQty;
  stock.riseNum = price - 10;
  stock.risePercent = (price - 10) * 10;
  stock.averagePrice = price;
  return stock;
}

}  // namespace chart_fixture
