#include "pages/trade/pc/trade_options/order_modify/order_modify_opener.h"

#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"

#include <QDebug>

namespace OrderModifyOpener {

void open(QWidget* window, const UnderlyingDetail& detail, const std::optional<OptionsPositionInfo>&,
          const OptionOrderServices& services) {
  if (detail.isOpenOrder()) {
    BuildModifyPage::open(window, detail, services);
    return;
  }
  qInfo().noquote() << "Exercise order modification of" << detail.orderNo << "is not available yet";
}

}  // namespace OrderModifyOpener
