#pragma once

#include "pages/trade/pc/trade_options/widget/order_dialog_rows.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>
#include <QString>

#include <functional>

class BaseDialogTitleBar;
struct UnderlyingDetail;
class MyAlertButtonPage;
class MyAlertFieldPage;
class OrderModifyLogic;
class QLabel;
class RuvoButtonPage;

// The frame both modification dialogs ("订单修改") stand on: 650 wide, the
// title bar, the rows of label-value cells, the notional and price fields,
// the way chooser, the tappable time window and "取消" / "确定" ("确定" off
// while a change is on its way). A tap outside does not close it; closing it
// any way unregisters its controller.
class OrderModifyPage : public Dialog {
 public:
  static constexpr int kWidth = 650;
  static constexpr int kFieldWidth = 150;
  static constexpr int kWayWidth = 120;
  static constexpr int kPopWidth = 160;
  static constexpr int kPopHeight = 90;
  static constexpr int kPopY = 35;
  static constexpr int kButtonWidth = 100;

  ~OrderModifyPage() override;

  OrderModifyLogic* modifyLogic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  MyAlertFieldPage* principalField() const { return principal_; }
  MyAlertFieldPage* priceField() const { return price_; }
  MyAlertButtonPage* wayChooser() const { return way_; }
  QLabel* startLabel() const { return start_; }
  QLabel* endLabel() const { return end_; }
  RuvoButtonPage* cancelButton() const { return cancel_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }
  // The visible text of the cell titled `labelKey`, or nothing.
  QString valueOf(const QString& labelKey) const { return rows_.valueOf(labelKey); }

  void showWayChoices();
  void showTime(int which);

 protected:
  OrderModifyPage(QWidget* window, OrderModifyLogic* logic);

  // The notional and price fields (digits only; up to 2 decimals).
  MyAlertFieldPage* makePrincipalField(std::function<void(const QString&)> onChanged);
  MyAlertFieldPage* makePriceField(std::function<void(const QString&)> onChanged);
  QWidget* makeWayChooser();
  // The three rows both modifications open with: the order type shown as
  // `orderTypeKey`, the underlying, style, type, term and structure.
  void addOrderHeadRows(const UnderlyingDetail& d, const QString& orderTypeKey);
  // "下单起止时间" with its help icon and the tappable start and end.
  QWidget* makeWindowCell();
  void addButtons();
  // Redraws what the frame owns from the controller's state.
  void refreshFrame();
  bool eventFilter(QObject* watched, QEvent* event) override;

  OrderDialogRows rows_;

 private:
  QPointer<OrderModifyLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  MyAlertFieldPage* principal_ = nullptr;
  MyAlertFieldPage* price_ = nullptr;
  MyAlertButtonPage* way_ = nullptr;
  QLabel* start_ = nullptr;
  QLabel* end_ = nullptr;
  RuvoButtonPage* cancel_ = nullptr;
  RuvoButtonPage* confirm_ = nullptr;
};
