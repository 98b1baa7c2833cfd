#pragma once

#include "common/fixed_colors.h"
#include "pages/trade/pc/trade_stock/trade_dialog_info.h"
#include "widgets/dialog/dialog.h"

#include <QColor>

#include <functional>

class BaseDialogTitleBar;
class DialogButton;
class QLabel;

// Shows an order for confirmation before it is sent. "确定" runs `onConfirm`
// once and nothing else: the opener closes the dialog (before it sends).
// "取消" and the title bar's cross close it.
class TradeConfirm final : public Dialog {
 public:
  // The side texts' colours the order forms give.
  static constexpr QRgb kBuyColor = FixedColors::kBuyAction;
  static constexpr QRgb kSellColor = FixedColors::kSellAction;

  static constexpr int kWidth = 380;
  static constexpr int kInset = 20;
  static constexpr int kTop = 20;
  static constexpr int kRowGap = 14;
  static constexpr int kButtonsTop = 24;
  static constexpr int kButtonSpacing = 16;
  static constexpr int kBottom = 20;
  static constexpr int kFontSize = 14;
  static constexpr int kAmountLines = 3;

  TradeConfirm(QWidget* window, TradeDialogInfo dialogInfo, std::function<void()> onConfirm, QColor sideColor);

  const TradeDialogInfo& dialogInfo() const { return dialogInfo_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* securityLabel() const { return security_; }
  QLabel* sideLabel() const { return side_; }
  // Nothing for a limit order.
  QLabel* algoTypeLabel() const { return algoType_; }
  QLabel* priceLabel() const { return price_; }
  QLabel* numLabel() const { return num_; }
  QLabel* amountLabel() const { return amount_; }
  // Nothing unless a Trigger order.
  QLabel* conditionLabel() const { return condition_; }
  QLabel* triggerPriceLabel() const { return triggerPrice_; }
  DialogButton* cancelButton() const { return cancel_; }
  DialogButton* confirmButton() const { return confirm_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addSecurityRow(const QColor& sideColor);
  void addAlgoTypeRow();
  void addPriceRow();
  void addAmountRow();
  void addTriggerRow();
  void addButtons();

  TradeDialogInfo dialogInfo_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  QLabel* security_ = nullptr;
  QLabel* side_ = nullptr;
  QLabel* algoType_ = nullptr;
  QLabel* price_ = nullptr;
  QLabel* num_ = nullptr;
  QLabel* amount_ = nullptr;
  QLabel* condition_ = nullptr;
  QLabel* triggerPrice_ = nullptr;
  DialogButton* cancel_ = nullptr;
  DialogButton* confirm_ = nullptr;
};
