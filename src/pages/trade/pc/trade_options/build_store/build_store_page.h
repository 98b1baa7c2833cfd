#pragma once

#include "pages/trade/pc/trade_options/option_services.h"
#include "pages/trade/pc/trade_options/widget/order_dialog_rows.h"
#include "services/bean/option/inquiry_info.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class BuildStoreLogic;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class RuvoButtonPage;

// The open order dialog ("订单申请") over a quote: rows of label-value cells,
// the notional and price fields, the way chooser and the time window, and
// "取消" / "确定". Its controller lives while it is open: every opening
// starts fresh, and each way of closing unregisters it. A tap outside does
// not close it.
class BuildStorePage final : public Dialog {
 public:
  static constexpr int kWidth = 650;
  static constexpr int kCellHeight = OrderDialogRows::kCellHeight;
  static constexpr int kLabelWidth = OrderDialogRows::kLabelWidth;
  static constexpr int kFieldWidth = 150;
  static constexpr int kWayWidth = 120;
  static constexpr int kPopWidth = 160;
  static constexpr int kPopHeight = 90;
  static constexpr int kPopY = 35;
  static constexpr int kIconSize = OrderDialogRows::kIconSize;
  static constexpr int kButtonWidth = 100;

  BuildStorePage(QWidget* window, const InquiryInfo& quote, OptionServices services = OptionServices::real());
  ~BuildStorePage() override;

  // Opens the dialog for `quote` over `window`.
  static BuildStorePage* open(QWidget* window, const InquiryInfo& quote,
                              OptionServices services = OptionServices::real());

  BuildStoreLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  MyAlertFieldPage* principalField() const { return principal_; }
  MyAlertFieldPage* priceField() const { return price_; }
  MyAlertButtonPage* wayChooser() const { return way_; }
  QLabel* startLabel() const { return start_; }
  QLabel* endLabel() const { return end_; }
  QLabel* feeLabel() const { return fee_; }
  QLabel* canApplyLabel() const { return canApply_; }
  QLabel* currencyBox() const { return currency_; }
  QLabel* infoIcon() const { return info_; }
  QLabel* helpIcon() const { return help_; }
  RuvoButtonPage* cancelButton() const { return cancel_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }
  // The visible text of the cell titled `labelKey` (translated), or nothing.
  QString valueOf(const QString& labelKey) const;

  void showWayChoices();
  void showTime(int which);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* row(QWidget* left, QWidget* right);
  QWidget* cell(const QString& labelKey, QWidget* value, QLabel* icon = nullptr);
  QLabel* valueLabel(bool highlighted = false);
  QLabel* icon(const QString& picture, const QString& tipKey);
  void refresh();

  QPointer<BuildStoreLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  MyAlertFieldPage* principal_ = nullptr;
  MyAlertFieldPage* price_ = nullptr;
  MyAlertButtonPage* way_ = nullptr;
  QLabel *start_ = nullptr, *end_ = nullptr, *fee_ = nullptr, *canApply_ = nullptr, *currency_ = nullptr;
  QLabel *info_ = nullptr, *help_ = nullptr;
  QLabel *rateLimit_ = nullptr, *rateAverage_ = nullptr, *rateMarket_ = nullptr;
  QLabel *availableMarket_ = nullptr, *available_ = nullptr;
  QWidget* wayRows_[3] = {};
  QWidget* availableCell_ = nullptr;
  RuvoButtonPage* cancel_ = nullptr;
  RuvoButtonPage* confirm_ = nullptr;
  OrderDialogRows rows_;
};
