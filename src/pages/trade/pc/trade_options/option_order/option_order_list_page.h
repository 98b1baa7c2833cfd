#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"

#include <QPointer>
#include <QWidget>

class MyAlertButtonPage;
class MyAlertFieldPage;
class OptionOrderDelegate;
class OptionOrderListLogic;
class OptionOrderModel;
class Pager;
class QLabel;
class QTreeView;
class RuvoButtonPage;
class SidewaysRows;
class WrappingRow;
struct UnderlyingDetail;

// The "订单" list tab of the option tab: the filter bar, the column titles
// and one page of orders (scrolling sideways together where the tab is
// narrower than the columns need) and, while the option lists are expanded
// and there is more than one page, the count and the page bar. Draws the controller's
// state and forwards input; "详情" opens the order's detail, "撤销" asks
// before the revoke.
class OptionOrderListPage final : public QWidget {
 public:
  static constexpr int kBarHeight = 60;
  static constexpr int kFieldHeight = 28;
  static constexpr int kFieldWidth = 100;
  // Outside zh_CN the hint "Please enter" is 88 wide.
  static constexpr int kFieldWidthOther = 120;
  static constexpr int kChooserWidth = 80;
  static constexpr int kOrderTypeLabel = 65;
  static constexpr int kStatusLabel = 35;
  static constexpr int kDateWidth = 180;
  static constexpr int kPagerHeight = 44;

  // The label of the "订单类型" or "状态" chooser: kOrderTypeLabel or
  // kStatusLabel, wider outside zh_CN where the title needs it ("Order type"
  // is 71 wide).
  static int chooserTitleWidth(const QString& titleKey);

  explicit OptionOrderListPage(QWidget* parent = nullptr, OptionOrderServices services = OptionOrderServices::real());

  // Registers the controller (or takes the registered one) and builds;
  // showing the page does it the first time.
  void ensureBuilt();

  OptionOrderListLogic* logic() const;
  QTreeView* list() const { return list_; }
  OptionOrderModel* model() const { return model_; }
  OptionOrderDelegate* delegate() const { return delegate_; }
  MyAlertFieldPage* orderNoField() const { return orderNo_; }
  MyAlertFieldPage* codeOrNameField() const { return codeOrName_; }
  MyAlertButtonPage* orderTypeChooser() const { return orderType_; }
  MyAlertButtonPage* statusChooser() const { return status_; }
  QLabel* dateBox() const { return date_; }
  RuvoButtonPage* lookUpButton() const { return lookUp_; }
  RuvoButtonPage* resetButton() const { return reset_; }
  // The pager row's count text and page bar (null while the row is empty).
  QLabel* countLabel() const { return pagerShown_ ? count_ : nullptr; }
  Pager* pager() const { return pagerShown_ ? pager_ : nullptr; }

  void showStatusChoices();
  void showOrderTypeChoices();
  void showDateRangeDialog();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildBar();
  // Texts, sizes and colours of the bar for the current theme and language.
  void restyleBar();
  void refreshBar();
  void buildPager();
  // Shows, hides and fills the pager row in place.
  void refreshPager();
  // The pager row's colours and tooltips for the current theme and language.
  void restylePager();
  void openDetail(const UnderlyingDetail& detail);

  OptionOrderServices services_;
  int owner_;
  QPointer<OptionOrderListLogic> logic_;
  WrappingRow* bar_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* pagerRow_ = nullptr;
  MyAlertFieldPage* orderNo_ = nullptr;
  MyAlertFieldPage* codeOrName_ = nullptr;
  MyAlertButtonPage* orderType_ = nullptr;
  MyAlertButtonPage* status_ = nullptr;
  QLabel* dateTitle_ = nullptr;
  QLabel* date_ = nullptr;
  RuvoButtonPage* lookUp_ = nullptr;
  RuvoButtonPage* reset_ = nullptr;
  QLabel* count_ = nullptr;
  Pager* pager_ = nullptr;
  bool pagerShown_ = false;
  QTreeView* list_ = nullptr;
  SidewaysRows* rows_ = nullptr;
  OptionOrderModel* model_ = nullptr;
  OptionOrderDelegate* delegate_ = nullptr;
};
