#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The eight customer rates of the day, in the order of the dialog's rows:
// each pair's sell rate, then its buy rate. A row keeps the value text as
// received, or nothing until one arrived.
struct TodayRateState {
  struct Row {
    const char* pair;     // "CNY/HKD", shown as it stands
    const char* sideKey;  // "客户卖出汇率" or "客户买入汇率", translated
    const char* name;     // the rate's name in the reply and the shared map
  };
  static constexpr int kRows = 8;
  static constexpr std::array<Row, kRows> kRowTable{{
      {"CNY/HKD", "客户卖出汇率", "RATE_CNY_HKD_STOCK_SELL"},
      {"CNY/HKD", "客户买入汇率", "RATE_CNY_HKD_STOCK_BUY"},
      {"CNY/CNH", "客户卖出汇率", "RATE_CNY_CNH_STOCK_SELL"},
      {"CNY/CNH", "客户买入汇率", "RATE_CNY_CNH_STOCK_BUY"},
      {"USD/HKD", "客户卖出汇率", "RATE_USD_HKD_STOCK_SELL"},
      {"USD/HKD", "客户买入汇率", "RATE_USD_HKD_STOCK_BUY"},
      {"USD/CNY", "客户卖出汇率", "RATE_USD_CNY_STOCK_SELL"},
      {"USD/CNY", "客户买入汇率", "RATE_USD_CNY_STOCK_BUY"},
  }};

  std::array<std::optional<QString>, kRows> values;

  // What row `row` shows: the stored text, or "0.0" while there is none.
  QString shown(int row) const { return values.at(row).value_or(QStringLiteral("0.0")); }
};
