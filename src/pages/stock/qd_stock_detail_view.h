#pragma once

#include "services/bean/market/stock_detail_info.h"

#include <QWidget>

#include <deque>

class QLabel;
class QListView;
class StockTickModel;

// The tick-by-tick list of the stock detail: a framed 30-high header
// ("明细" | "价位" | "现手" at 5 : 3 : 5) over 25-px rows, newest first, or
// "暂无明细记录" while the list is empty.
class QDStockDetailView final : public QWidget {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeaderHeight = 30;
  static constexpr int kRowHeight = 25;

  explicit QDStockDetailView(QWidget* parent = nullptr);

  // The controller's list; `reference` is the previous close (0 without a security).
  void setTicks(const std::deque<StockDetailInfo>* ticks, quint64 generation, quint64 pushed, int decimals,
                double reference);
  void retranslate();

  QListView* list() const { return list_; }
  StockTickModel* model() const { return model_; }
  QLabel* emptyLabel() const { return empty_; }
  QList<QLabel*> headerLabels() const { return header_; }

  // Column widths of `width` at 5 : 3 : 5.
  static std::array<int, 3> columnWidths(int width);

 private:
  void restyle();

  QList<QLabel*> header_;
  QWidget* headerBox_;
  QListView* list_;
  QLabel* empty_;
  StockTickModel* model_;
  int decimals_ = 2;
  double reference_ = 0;
  friend class StockTickDelegate;
};
