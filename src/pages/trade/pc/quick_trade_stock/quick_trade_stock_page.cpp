/*
 * Assembles the quick order window and runs the lifetime of its controllers. A click on a segment
 * goes to the window's controller, whose update signal leads to refresh, which switches the page
 * and, the first time, builds the sell form. The close icon takes the same route through
 * closeRequested. Closing and destruction both end in endControllers, which therefore has to bear
 * repeated calls.
 */
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"

#include "pages/trade/pc/quick_trade_stock/quick_form_pages.h"
#include "pages/trade/pc/trade_segment_bar.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

QuickTradeStockPage::QuickTradeStockPage(QWidget* window, QuickTradeStockParams params)
    : Dialog(window, Backdrop::IgnoreTaps), params_(std::move(params)), logic_(new QuickTradeStockLogic()) {
  setObjectName(QStringLiteral("QuickTradeStockPage"));
  // Stores the function without calling it, because each form later asks for a set of services of
  // its own.
  if (!params_.services) params_.services = QuickFormServices::real;
  logic_->setParent(this);
  // Has to be set before startSell can run, as the sell form takes its first security from this
  // state.
  logic_->state()->stockInfo = params_.stock;
  panel()->setFixedSize(kWidth, kHeight);

  QuickTradeStockLogic* logic = logic_;
  titleBar_ = new BaseDialogTitleBar(Texts::tr(QStringLiteral("快速下单")),
                                     QDLogic::forward(logic, [](QuickTradeStockLogic* l) { l->closePop(); }), panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(kSegmentTopMargin);
  segments_ =
      new TradeSegmentBar(logic->state()->buttonList, logic->state()->index, kSegmentWidth, kSegmentHeight,
                          QDLogic::forward(logic, [](QuickTradeStockLogic* l, int i) { l->switchSeg(i); }), panel());
  segments_->setObjectName(QStringLiteral("quickSegments"));
  panelLayout()->addWidget(segments_, 0, Qt::AlignHCenter);
  panelLayout()->addSpacing(kGap);

  pages_ = new QStackedWidget(panel());
  buyLogic_ = new QuickBuyLogic(params_.services());
  buyLogic_->setParent(this);
  buyPage_ = new QuickBuyPage(buyLogic_, pages_, params_.universe);
  // Page positions equal segment indexes, so an empty widget holds the sell position until the
  // form exists.
  pages_->addWidget(buyPage_);
  // The sell form comes when its segment is first shown.
  pages_->addWidget(new QWidget(pages_));
  panelLayout()->addWidget(pages_, 1);

  connect(logic, &QuickTradeStockLogic::closeRequested, this, [this] { close(); });
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });

  // The controller is initialised after its page is built and before it gets a security; startSell
  // keeps the same order.
  buyLogic_->onInit();
  if (params_.stock) buyLogic_->getStockData(params_.stock);
  focusShownForm();
}

// The controllers are children of this window and would be destroyed with it, so onClose has to
// run now if no close event came first.
QuickTradeStockPage::~QuickTradeStockPage() { endControllers(); }

void QuickTradeStockPage::refresh() {
  if (!logic_) return;
  const int index = logic_->state()->index;
  segments_->setSelectedIndex(index);
  // The sell page must be in place before the index changes, otherwise the empty placeholder would
  // be shown.
  if (index == QuickTradeStockState::kSell && !sellLogic_) startSell();
  pages_->setCurrentIndex(index);
  focusShownForm();
}

void QuickTradeStockPage::startSell() {
  sellLogic_ = new QuickSellLogic(params_.services());
  sellLogic_->setParent(this);
  sellPage_ = new QuickSellPage(sellLogic_, pages_, params_.universe);
  QWidget* slot = pages_->widget(QuickTradeStockState::kSell);
  // Inserting moves the placeholder up by one, so the form takes over its position. removeWidget
  // only takes the placeholder out of the stack and does not delete it, hence the deleteLater.
  pages_->insertWidget(QuickTradeStockState::kSell, sellPage_);
  pages_->removeWidget(slot);
  slot->deleteLater();
  sellLogic_->onInit();
  if (const StockRef& stock = logic_->state()->stockInfo) sellLogic_->getStockData(stock);
}

void QuickTradeStockPage::focusShownForm() {
  // The shown form answers keys at once.
  auto* form = qobject_cast<TradeFormPage*>(pages_->currentWidget());
  // The cast gives null for the placeholder, which has no form to focus.
  if (form && form->formLogic()) form->formLogic()->formState()->pageFocus->requestFocus();
}

void QuickTradeStockPage::restyle() {
  segments_->restyle();
  buyPage_->restyle();
  // The sell page may not exist yet; one built later is created under the current theme and
  // language.
  if (sellPage_) sellPage_->restyle();
}

// Ends the controllers at closing time already, as the window object may live on for a while.
void QuickTradeStockPage::closeEvent(QCloseEvent* event) {
  Dialog::closeEvent(event);
  endControllers();
}

void QuickTradeStockPage::keyPressEvent(QKeyEvent* event) {
  // Return and Enter are the forms' (through the main window's key event):
  // no button of the window is pressed by them.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
  Dialog::keyPressEvent(event);
}

void QuickTradeStockPage::endControllers() {
  // The window's first, then the forms', each closed before it goes.
  for (QDLogic* logic :
       {static_cast<QDLogic*>(logic_), static_cast<QDLogic*>(buyLogic_), static_cast<QDLogic*>(sellLogic_)}) {
    // An entry is null when the sell form was never shown or when an earlier call's deleteLater
    // has taken effect, since the pointers are QPointers.
    if (!logic) continue;
    // Between two calls a controller can be closed but not yet deleted; the check keeps onClose
    // from running twice, and a second deleteLater does no harm.
    if (!logic->isClosed()) logic->onClose();
    logic->deleteLater();
  }
}
