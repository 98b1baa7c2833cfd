#pragma once

#include "pages/main/stock_login.h"

#include <QWidget>

#include <functional>

class QDIconButton;
class QLabel;

// The overview's header row: a small bar, "账户详情" and, only for a logged-in
// trade account, the refresh button.
class MyRefreshPage final : public QWidget {
 public:
  MyRefreshPage(std::function<void()> onRefresh, QWidget* parent);

  void refresh(StockLogin loginType);
  void restyle();

  QDIconButton* refreshButton() const { return refresh_; }
  QLabel* title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QDIconButton* refresh_;
};
