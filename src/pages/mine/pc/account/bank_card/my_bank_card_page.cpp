/*
 * Builds the operation bar above the card table and ties both to one registered controller. Clicks
 * on buttons and rows go to the controller, which changes its state and emits updateRequested;
 * refresh() then copies that state into the bar and the table model. Theme changes go through
 * restyle(), while language changes retranslate both parts and refresh them.
 */
#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"
#include "pages/mine/pc/account/bank_card/my_card_list_page.h"
#include "pages/mine/pc/account/bank_card/my_card_operate_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/controls/qd_icon_button.h"

#include <QTableView>
#include <QVBoxLayout>

MyBankCardPage::MyBankCardPage(QWidget* parent, MyBankCardLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("MyBankCardPage"));
  // The page takes over `logic` in either case: it is registered, or deleted when a controller is
  // registered already. A caller must therefore use logic() afterwards and not the pointer it
  // passed in.
  if (!ControllerRegistry::isRegistered<MyBankCardLogic>())
    ControllerRegistry::put<MyBankCardLogic>(
        logic ? logic
              : new MyBankCardLogic(new MyBankCardState(), BankCardSources::real(), BankCardDialogs::real(this)));
  else
    delete logic;
  logic_ = ControllerRegistry::find<MyBankCardLogic>();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  operate_ = new MyCardOperatePage(this);
  column->addWidget(operate_);
  // The model must exist before the list, whose table is attached to it in the constructor.
  model_ = new BankCardTableModel(this);
  list_ = new MyCardListPage(
      model_, QDLogic::forward(logic_, [](MyBankCardLogic* l, int row) { l->clickBankIndex(row); }), this);
  auto* box = new QVBoxLayout();
  box->setContentsMargins(BankCardMetrics::kTableMargin, 0, BankCardMetrics::kTableMargin,
                          BankCardMetrics::kTableMargin);
  box->addWidget(list_);
  column->addLayout(box, 1);

  // The controller is the context object, so the connection ends with it, and the isClosed() test
  // stops clicks that come after closing but before destruction.
  const auto press = [this](MyCardOperatePage::Button which, void (MyBankCardLogic::*action)()) {
    connect(operate_->button(which), &QAbstractButton::clicked, logic_, [this, action] {
      if (!logic_->isClosed()) (logic_->*action)();
    });
  };
  press(MyCardOperatePage::kAdd, &MyBankCardLogic::addCard);
  press(MyCardOperatePage::kModify, &MyBankCardLogic::modifyCard);
  press(MyCardOperatePage::kCheck, &MyBankCardLogic::checkCard);
  press(MyCardOperatePage::kDelete, &MyBankCardLogic::deleteCard);
  connect(operate_->refreshButton(), &QAbstractButton::clicked, logic_, [this] {
    if (!logic_->isClosed()) logic_->initBankCardListData();
  });
  // The page is the context here, so a controller that outlives it no longer calls refresh() on
  // it.
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  DisplayChanges::onTheme(this, [this] { restyle(); });
  DisplayChanges::onLanguage(this, [this] {
    operate_->retranslate();
    list_->retranslate();
    // Needed after retranslate(), since the bar translates its note only in setNoteShown().
    refresh();
  });
  MineWidgets::fillBackground(this);
  refresh();
}

void MyBankCardPage::refresh() {
  const MyBankCardState* state = logic_->state();
  // For a user of kind 0, one card enables all but delete and shows the note; two cards enable all
  // four and hide it. With no card only add works.
  operate_->setEnabledButtons(logic_->canAdd(), logic_->canModify(), logic_->canCheck(), logic_->canDelete());
  operate_->setNoteShown(logic_->showsSingleCardNote());
  // selectIndex is 0 even before anything is selected, so -1 is passed until selectCard holds a
  // card.
  model_->setCards(state->cardList, state->selectCard ? state->selectIndex : -1);
}

void MyBankCardPage::restyle() {
  MineWidgets::fillBackground(this);
  operate_->restyle();
  list_->restyle();
  list_->table()->viewport()->update();
}
