#pragma once

#include "pages/trade/pc/trade_options/option_services.h"
#include "pages/trade/pc/trade_options/widget/order_dialog_rows.h"
#include "services/bean/option/options_position_info.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class ExerciseOrderLogic;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class RuvoButtonPage;

// The exercise order dialog ("订单申请") over one contract: rows of
// label-value cells, the exercise notional and price fields, the way chooser
// and the time window, the estimated income, and "取消" / "确定". Its
// controller lives while it is open. A tap outside does not close it.
class ExerciseOrderPage final : public Dialog {
 public:
  static constexpr int kWidth = 650;
  static constexpr int kFieldWidth = 150;
  static constexpr int kWayWidth = 120;
  static constexpr int kPopX = 120;
  static constexpr int kPopY = 35;
  static constexpr int kPopWidth = 160;
  static constexpr int kPopHeight = 90;
  static constexpr int kButtonWidth = 100;

  ExerciseOrderPage(QWidget* window, const OptionsPositionInfo& contract,
                    OptionServices services = OptionServices::real());
  ~ExerciseOrderPage() override;

  static ExerciseOrderPage* open(QWidget* window, const OptionsPositionInfo& contract,
                                 OptionServices services = OptionServices::real());

  ExerciseOrderLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  MyAlertFieldPage* principalField() const { return principal_; }
  MyAlertFieldPage* priceField() const { return price_; }
  MyAlertButtonPage* wayChooser() const { return way_; }
  QLabel* startLabel() const { return start_; }
  QLabel* endLabel() const { return end_; }
  QLabel* incomeLabel() const { return income_; }
  RuvoButtonPage* cancelButton() const { return cancel_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }
  // The visible text of the cell titled `labelKey`, or "".
  QString valueOf(const QString& labelKey) const { return frame_.valueOf(labelKey); }

  void showWayChoices();
  void showTime(int which);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  OrderDialogRows frame_;
  QPointer<ExerciseOrderLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  MyAlertFieldPage* principal_ = nullptr;
  MyAlertFieldPage* price_ = nullptr;
  MyAlertButtonPage* way_ = nullptr;
  QLabel *start_ = nullptr, *end_ = nullptr, *income_ = nullptr;
  QWidget* wayRows_[2] = {};
  RuvoButtonPage* cancel_ = nullptr;
  RuvoButtonPage* confirm_ = nullptr;
};
