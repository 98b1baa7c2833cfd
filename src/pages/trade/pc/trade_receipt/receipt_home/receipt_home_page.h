#pragma once

#include <QPointer>
#include <QWidget>

class QDTabBar;
class QStackedWidget;
class ReceiptHomeLogic;
class TradeRule;

// The trade page's receipts tab ("共赢期权"): a 30-high tab bar "持仓" /
// "历史", a rule, and the two tab pages, each kept alive with its filters,
// rows and scroll position while the other shows.
class ReceiptHomePage final : public QWidget {
 public:
  static constexpr int kTabHeight = 30;
  static constexpr int kTabWidth = 100;

  explicit ReceiptHomePage(QWidget* parent = nullptr);

  ReceiptHomeLogic* logic() const;
  QDTabBar* tabs() const { return tabs_; }
  QStackedWidget* pages() const { return pages_; }

 private:
  void refresh();
  void restyle();

  QPointer<ReceiptHomeLogic> logic_;
  QDTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
};
