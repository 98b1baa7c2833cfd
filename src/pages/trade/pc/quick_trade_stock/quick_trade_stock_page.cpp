#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"

#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QVBoxLayout>

QuickTradeStockPage::QuickTradeStockPage(QWidget* window)
    : Dialog(window, Backdrop::IgnoreTaps), logic_(new QuickTradeStockLogic()) {
  setObjectName(QStringLiteral("QuickTradeStockPage"));
  logic_->setParent(this);
  panel()->setFixedSize(kWidth, kHeight);
  auto* title = new BaseDialogTitleBar(Texts::tr(QStringLiteral("快速下单")), [this] { close(); }, panel());
  panelLayout()->addWidget(title);
  panelLayout()->addStretch(1);
}
