/*
 * Fetches the contract behind an exercise order and hands order and contract on for modification.
 * onReady starts the request, the reply fills the state, and modifyOrder reads that state after a
 * frozen check. A modification that starts before the reply goes out with an empty contract.
 */
#include "pages/trade/pc/trade_options/order_detail/build_detail_logic.h"

#include "router/controller_registry.h"

BuildDetailLogic::BuildDetailLogic(UnderlyingDetail detail, OptionOrderServices services)
    : detail_(std::move(detail)), services_(std::move(services)) {}

void BuildDetailLogic::onClose() { beginClose(); }

void BuildDetailLogic::onReady(std::optional<qint64> id, std::optional<qint64> type) {
  // A missing type compares unequal to 2, so it asks for nothing, just like a missing id.
  if (type == 2 && id) getShouYi(*type, *id);
}

void BuildDetailLogic::getShouYi(qint64 type, qint64 id) {
  // The contract is asked once, right after the dialog first shows.
  if (type != 2 || asked_ || !services_.optionsDetail) return;
  // Set before the call, so a second request is dropped while the first is still pending.
  asked_ = true;
  services_.optionsDetail(this, OrderedJsonMap{{QStringLiteral("id"), QString::number(id)}},
                          bound([this](const OptionsPositionInfo& contract) {
                            state_.optionModel = contract;
                            update();
                          }));
}

void BuildDetailLogic::modifyOrder() {
  if (!services_.isFrozen) return;
  services_.isFrozen(this, bound([this](bool frozen) {
                       if (frozen) {
                         if (services_.showFreezeTips) services_.showFreezeTips();
                         return;
                       }
                       // The modification replaces the detail, which closes at once.
                       Q_EMIT modifyRequested(detail_, state_.optionModel);
                       // Must follow the signal: closing unregisters this controller, while the
                       // slots read its members by reference.
                       closeDialog();
                     }));
}

void BuildDetailLogic::closeDialog() {
  Q_EMIT closeRequested();
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
