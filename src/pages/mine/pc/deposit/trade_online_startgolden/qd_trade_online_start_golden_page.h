#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

class ChooseBoxPage;
class FinanceDropField;
class MyAlertFieldPage;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TradeOnlineStartGoldenLogic;

// "线上入金": one radio per offered channel, the protocol for the USDT
// channel, the whole amount with its unit, the CNY estimate and the tips,
// and "提交". Owns its controller; a tap outside does nothing. Closes itself
// with "充值成功" when its own payment arrives.
class QDTradeOnlineStartGoldenPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kPadding = 20;
  static constexpr int kContentWidth = kWidth - 2 * kPadding;
  static constexpr int kLabelWidth = 90;
  static constexpr int kFieldPart = kContentWidth * 5 / 7;
  static constexpr int kFieldHeight = 26;
  static constexpr int kTextPx = 14;
  static constexpr int kUnitPx = 15;
  static constexpr int kUnitGap = 5;
  static constexpr int kDropOffsetY = 26;

  // `logic` (taken over) replaces the default one, for tests.
  explicit QDTradeOnlineStartGoldenPage(QWidget* window, TradeOnlineStartGoldenLogic* logic = nullptr);

  TradeOnlineStartGoldenLogic* logic() const { return logic_; }
  const QList<ChooseBoxPage*>& channelChoices() const { return channels_; }
  // Hidden unless the USDT channel is chosen.
  QWidget* protocolRow() const { return protocolRow_; }
  FinanceDropField* protocolField() const { return protocol_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  QLabel* unitLabel() const { return unit_; }
  QWidget* estimateRow() const { return estimateRow_; }
  QLabel* estimateLabel() const { return estimate_; }
  QLabel* usdtTip() const { return usdtTip_; }
  QLabel* tip() const { return tip_; }
  QPushButton* submitButton() const { return submit_; }

  // Opens the protocol drop-down under the protocol field.
  void showGoldenCard();

 private:
  void refresh();
  // One row per offered channel, the rows kept and set in place.
  void syncChannels();

  TradeOnlineStartGoldenLogic* logic_;
  QVBoxLayout* channelColumn_;
  QList<ChooseBoxPage*> channels_;
  QWidget* protocolRow_;
  FinanceDropField* protocol_;
  MyAlertFieldPage* amount_;
  QLabel* unit_;
  QWidget* estimateRow_;
  QLabel* estimate_;
  QLabel* usdtTip_;
  QLabel* tip_;
  QPushButton* submit_;
};
