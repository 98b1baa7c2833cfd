#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "router/qd_logic.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/underlying_detail.h"

#include <optional>

// What the order detail keeps: the contract of an exercise order, once loaded.
struct BuildDetailState {
  std::optional<OptionsPositionInfo> optionModel;
};

// Controller of the order detail: loads an exercise order's contract once,
// and on "修改" checks the frozen state before handing the order (and the
// contract) to the modification dialog. Registered while its dialog is open;
// `closeDialog` closes the dialog and unregisters it.
class BuildDetailLogic final : public QDLogic {
  Q_OBJECT
 public:
  BuildDetailLogic(UnderlyingDetail detail, OptionOrderServices services);

  BuildDetailState* state() { return &state_; }
  const UnderlyingDetail& detail() const { return detail_; }

  void onClose() override;
  // The dialog's arguments: the contract id and the order type.
  void onReady(std::optional<qint64> id, std::optional<qint64> type);
  void getShouYi(qint64 type, qint64 id);
  void modifyOrder();
  void closeDialog();

  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }

 Q_SIGNALS:
  // The detail gives way to the modification dialog of `detail`.
  void modifyRequested(const UnderlyingDetail& detail, const std::optional<OptionsPositionInfo>& optionModel);
  void closeRequested();

 private:
  UnderlyingDetail detail_;
  OptionOrderServices services_;
  BuildDetailState state_;
  int owner_ = 0;
  bool asked_ = false;
};
