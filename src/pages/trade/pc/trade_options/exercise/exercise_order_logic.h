#pragma once

#include "pages/trade/pc/trade_options/exercise/exercise_order_state.h"
#include "pages/trade/pc/trade_options/option_services.h"
#include "router/qd_logic.h"

#include <QTime>

#include <memory>
#include <optional>

// Controller of the exercise order dialog: fills the form from a contract,
// keeps the estimated income in step with the notional and the price, takes
// the way of pricing and its window, checks the order and sends it once
// (there is no fee, no minimum and no confirmation). Registered while its
// dialog is open; `cancel` closes the dialog and unregisters it.
class ExerciseOrderLogic final : public QDLogic {
  Q_OBJECT
 public:
  static inline const QString kAmountMessage = QStringLiteral("请输入10W的倍数或全部可行权名义本金!");

  explicit ExerciseOrderLogic(OptionServices services = OptionServices::real());
  ~ExerciseOrderLogic() override;

  ExerciseOrderState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  void getTodayRate();
  void updatePrice(const OptionsPositionInfo& contract);
  // A new notional text: shown with separators, the estimate recomputed.
  void getEstimatedExerciseIncome(const QString& text);
  // A new price text: the estimate recomputed with the notional as it stands.
  void setPriceText(const QString& text);
  void initStartAndEndTime(qint64 underlyingType);
  void selectOrderWay(int index);
  // A time picked for the window's start (0) or end (1), today.
  void setWindowTime(int which, const QTime& time);
  void sure();
  void cancel();

  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }
  static int nextOwner();

  // Why the form cannot be sent as it stands, or nothing.
  std::optional<QString> refusal() const;
  ReqBuildUnderlyingOrder request() const;

 Q_SIGNALS:
  void closeRequested();

 private:
  OptionServices services_;
  std::unique_ptr<ExerciseOrderState> state_;
  int owner_ = 0;
  bool sending_ = false;
};
