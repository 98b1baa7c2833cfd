/*
 * Registers an OptionEnquiryLogic under the page's owner when the page shows and none is
 * registered; later shows keep the registered one.
 */
#include "pages/trade/pc/trade_stand_in_pages.h"

#include "pages/trade/pc/option/option_enquiry_logic.h"
#include "router/controller_registry.h"

void OptionEnquiryPage::showEvent(QShowEvent* event) {
  TitledStandInPage::showEvent(event);
  if (ControllerRegistry::isRegistered<OptionEnquiryLogic>()) return;
  ControllerRegistry::OwnerScope scope(owner_);
  ControllerRegistry::put(new OptionEnquiryLogic());
}
