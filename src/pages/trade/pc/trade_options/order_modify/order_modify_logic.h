#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "pages/trade/pc/trade_options/order_modify/order_modify_state.h"
#include "router/qd_logic.h"

#include <QTime>

#include <optional>

// What the two modification controllers share: today's rates on opening, the
// way of pricing and its time window, the checks of the notional's digits and
// the window, and the change sent once (its "确定" is off until the answer)
// with the list reloaded after a success. Registered while the dialog is
// open; `cancel` closes the dialog and unregisters it.
class OrderModifyLogic : public QDLogic {
  Q_OBJECT
 public:
  ~OrderModifyLogic() override;

  virtual OrderModifyState* modifyState() const = 0;

  void onInit() override;
  void onClose() override;

  void getTodayRate();
  void initStartAndEndTime(qint64 underlyingType);
  void selectOrderWayType(int index);
  // A time picked for the window's start (0) or end (1), today.
  void setWindowTime(int which, const QTime& time);
  virtual void sure() = 0;
  void cancel();
  // Whether a change is on its way (the dialog's "确定" is off meanwhile).
  bool sending() const { return sending_; }

  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }

  // The way of an order's `priceType`: 1–3 name theirs, any other is a limit.
  static int wayOf(std::optional<qint64> priceType);

 Q_SIGNALS:
  void closeRequested();

 protected:
  explicit OrderModifyLogic(OptionOrderServices services);

  // The rates arrived (the table is replaced): redo what depends on them.
  virtual void ratesArrived() = 0;
  // The underlying's type from the universe; an unknown one keeps its type.
  void takeUnderlyingType(const QString& innerCode);
  // The notional's digits; nothing when it does not fit 64 bits.
  std::optional<qint64> typedPrincipal() const;
  // The window's refusal, or nothing.
  std::optional<QString> windowRefusal() const;
  // The request's common keys: id (a number), principal, priceType, orderPrice, orderTime.
  OrderedJsonMap commonRequest() const;
  void send(const OrderedJsonMap& request);
  SplashState* splash() const;

  OptionOrderServices services_;

 private:
  int owner_ = 0;
  bool sending_ = false;
};
