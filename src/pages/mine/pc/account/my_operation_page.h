#pragma once

#include "pages/main/stock_login.h"
#include "pages/mine/pc/account/my_account_logic.h"

#include <QList>
#include <QWidget>

class OutlineButton;
class QDIconButton;
class QLabel;

// The overview's action row, only for a logged-in trade account: the
// fund-field explanation link, today's rates and the five money buttons. A
// button the user's kind may not use is drawn muted and takes no press.
class MyOperationPage final : public QWidget {
 public:
  MyOperationPage(MyAccountLogic* logic, QWidget* parent);

  void refresh(StockLogin loginType, qint64 organUserType);
  void restyle();

  OutlineButton* button(MyAccountLogic::Action action) const;
  QDIconButton* rateButton() const { return rate_; }
  QWidget* explanationLink() const { return link_; }

 private:
  QWidget* content_;
  QWidget* link_;
  QLabel* linkText_;
  QDIconButton* rate_;
  QList<OutlineButton*> buttons_;  // in the order of MyAccountLogic::Action
  qint64 organUserType_ = 0;
};
