#pragma once

#include "utils/translation/texts.h"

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

// Outside zh_CN a quantity reads "345.12 T" where Chinese has "3.45万": the
// sell-volume column is as wide as the buy-volume one there.
inline constexpr int kAskQtyWidthOther = 80;

// Width of `column` in the current language.
inline int width(int column) {
  if (column == kAskQty && !Texts::isChineseLocale()) return kAskQtyWidthOther;
  return kTable[size_t(column)].width;
}

// Whether column `column` takes room in a layout with or without the limits.
inline bool shown(int column, bool withLimits) { return withLimits || !isLimitColumn(column); }

// The column at `x` from the layout's left edge, or -1.
inline int columnAt(int x, bool withLimits) {
  int left = 0;
  for (int c = 0; c < kCount; ++c) {
    if (!shown(c, withLimits)) continue;
    if (x >= left && x < left + width(c)) return c;
    left += width(c);
  }
  return -1;
}

// Total width of a layout.
inline int totalWidth(bool withLimits) {
  int total = 0;
  for (int c = 0; c < kCount; ++c)
    if (shown(c, withLimits)) total += width(c);
  return total;
}

}  // namespace MarketColumns
