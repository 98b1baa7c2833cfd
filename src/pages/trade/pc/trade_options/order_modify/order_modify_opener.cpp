/*
 * Picks the dialog by asking the order itself whether it is an open order, and passes the window
 * and services on.
 */
#include "pages/trade/pc/trade_options/order_modify/order_modify_opener.h"

#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"

namespace OrderModifyOpener {

void open(QWidget* window, const UnderlyingDetail& detail, const std::optional<OptionsPositionInfo>& contract,
          const OptionOrderServices& services) {
  // The contract goes only to the exercise dialog.
  if (detail.isOpenOrder())
    BuildModifyPage::open(window, detail, services);
  else
    ExerciseModifyPage::open(window, detail, contract, services);
}

}  // namespace OrderModifyOpener
