#pragma once

#include <QWidget>

#include <functional>

// The user card without a trade account: the customer's logo, "您当前未开通
// 交易账户" and, under it, "立即开户", whose tap opens the account-opening
// page. Both texts stand as written in every language.
class NoAccountBox final : public QWidget {
 public:
  NoAccountBox(std::function<void()> onOpenAccount, QWidget* parent);

  // Where "立即开户" takes taps.
  QRect openAccountRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onOpenAccount_;
};
