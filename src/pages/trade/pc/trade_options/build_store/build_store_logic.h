#pragma once

#include "pages/trade/pc/trade_options/build_store/build_store_state.h"
#include "pages/trade/pc/trade_options/option_services.h"
#include "router/qd_logic.h"

#include <QTime>

#include <memory>
#include <optional>

// Controller of the open order dialog: fills the form from a quote, keeps
// the fee in step with the notional, takes the way of pricing and its time
// window, checks the order in a fixed order, asks before a fee that may
// exceed the available principal, and sends the order once. Registered
// while its dialog is open; `cancel` closes the dialog and unregisters it.
class BuildStoreLogic final : public QDLogic {
  Q_OBJECT
 public:
  explicit BuildStoreLogic(OptionServices services = OptionServices::real());
  ~BuildStoreLogic() override;

  BuildStoreState* state() const { return state_.get(); }
  // The customer's minimum notional in whole units (100,000 in this build).
  qint64 minPrincipal() const { return minPrincipal_; }

  void onInit() override;
  void onClose() override;

  void getTodayRate();
  void updatePrice(const InquiryInfo& quote);
  void reloadOptionRate(const QString& text);
  void initStartAndEndTime(qint64 underlyingType);
  void selectOrderWay(int index);
  // A time picked for the window's start (0) or end (1), today.
  void setWindowTime(int which, const QTime& time);
  void sure();
  void continueOrder(const ReqBuildUnderlyingOrder& request);
  void cancel();

  // The registry owner this dialog's controller is put under.
  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }
  // A fresh owner id for each dialog (never a route's).
  static int nextOwner();

  // The fee's wire text: shortest digits of the double, ".0" on a whole number.
  static QString feeWireText(double fee);

 Q_SIGNALS:
  // The fee may exceed the available principal: ask before `request` goes.
  void feeConfirmRequested(const ReqBuildUnderlyingOrder& request);
  // The dialog is to close.
  void closeRequested();

 private:
  std::optional<QString> refusal() const;
  ReqBuildUnderlyingOrder request() const;
  // The notional typed, in whole units; nothing when it does not fit 64 bits.
  std::optional<qint64> typedPrincipal() const;

  OptionServices services_;
  std::unique_ptr<BuildStoreState> state_;
  qint64 minPrincipal_;
  int owner_ = 0;
  bool sending_ = false;
};
