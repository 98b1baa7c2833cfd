#pragma once

#include <QString>
#include <Qt>

#include <array>

// The nineteen columns of the market list, in order: title key, width and
// alignment. The two limit-price columns exist only for A-shares.
namespace MarketColumns {

enum Column {
  kIndex,
  kCode,
  kName,
  kLastPrice,
  kRiseNum,
  kRisePercent,
  kBidPrice,
  kBidQty,
  kAskPrice,
  kAskQty,
  kTotalQty,
  kPreClose,
  kOpen,
  kHigh,
  kLow,
  kLimitUp,
  kLimitDown,
  kMarket,
  kQuoteTime,
  kCount
};

struct Definition {
  const char16_t* title;  // key of the text tables
  int width;
  Qt::Alignment alignment;
};

inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

inline constexpr std::array<Definition, kCount> kTable{{
    {u"序号", 60, kCentre}, {u"代码", 70, kLeft},      {u"名称", 112, kLeft},     {u"最新价", 98, kRight},
    {u"涨跌", 108, kRight}, {u"涨跌幅", 78, kRight},   {u"买价", 98, kRight},     {u"买量", 80, kRight},
    {u"卖价", 98, kRight},  {u"卖量", 70, kRight},     {u"总成交量", 88, kRight}, {u"昨收", 98, kRight},
    {u"开盘", 98, kRight},  {u"最高", 98, kRight},     {u"最低", 98, kRight},     {u"涨停", 98, kRight},
    {u"跌停", 98, kRight},  {u"交易市场", 134, kLeft}, {u"更新时间", 190, kLeft},
}};

inline QString titleKey(int column) { return QString::fromUtf16(kTable[size_t(column)].title); }
inline bool isLimitColumn(int column) { return column == kLimitUp || column == kLimitDown; }

// Whether the header of market `marketId` shows the limit-price columns: only
// the A-share markets (沪深, 上海主板, 深证主板) do.
inline bool marketHasLimits(const QString& marketId) {
  return marketId == u"107" || marketId == u"101" || marketId == u"102";
}

// Whether column `column` takes room in a layout with or without the limits.
inline bool shown(int column, bool withLimits) { return withLimits || !isLimitColumn(column); }

// Total width of a layout.
inline int totalWidth(bool withLimits) {
  int width = 0;
  for (int c = 0; c < kCount; ++c)
    if (shown(c, withLimits)) width += kTable[size_t(c)].width;
  return width;
}

}  // namespace MarketColumns
