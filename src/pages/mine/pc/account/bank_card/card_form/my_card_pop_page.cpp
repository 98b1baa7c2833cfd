/*
 * Lays out the personal card dialog and keeps it in step with its controller. User input goes to
 * the controller through forwarded callbacks, and the controller answers with signals that refresh
 * the rows, open a pick list or the help panel, or close the dialog. Both shapes of the form are
 * built at once and refresh shows the one that applies. Pick lists and help share the single
 * pop-up manager, so closing the dialog also dismisses whatever it shows.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/card_dialog_parts.h"
#include "pages/mine/pc/account/bank_card/card_form/card_pick_panel.h"
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_other_detail_pop_page.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr int kPopRowHeight = 28;
constexpr int kPopChooserHeight = 26;
constexpr int kPopTallRowHeight = 30;

}  // namespace

MyCardPopPage::MyCardPopPage(QWidget* window, MyCardPopLogic* logic) : Dialog(window), logic_(logic) {
  setObjectName(QStringLiteral("MyCardPopPage"));
  // The dialog becomes the owner; closeEvent deletes the controller earlier than the parent link
  // would.
  logic_->setParent(this);
  const MyCardPopState* state = logic_->state();
  // The size is fixed for both shapes, so switching between them does not resize the dialog; the
  // stretch under the button takes up the height left over.
  panel()->setFixedSize(kWidth, kHeight);
  CardDialogParts::fillGround(panel());

  const QString title = state->isModify ? QStringLiteral("修改银行卡") : QStringLiteral("添加银行卡");
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(title), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(BankCardMetrics::kDialogTop);

  // The rows align with the other bank's details box.
  const int labelWidth = MyBankOtherPage::labelWidth();
  const int fieldWidth = MyBankOtherPage::boxWidth();
  FieldDisableOptions name =
      CardDialogParts::readOnlyRow(QStringLiteral("姓名"), state->realName, labelWidth, fieldWidth, kPopRowHeight);
  name.showBorder = true;
  name_ = new FieldDisablePage(name, panel());
  name_->setObjectName(QStringLiteral("nameRow"));
  panelLayout()->addWidget(name_);
  panelLayout()->addSpacing(BankCardMetrics::kRowGap);

  MyCardPopLogic* l = logic_.data();
  MyAlertFieldOptions number = CardDialogParts::entryRow(QStringLiteral("卡号/账号"), QStringLiteral("请输入卡号/账号"),
                                                         labelWidth, fieldWidth, kPopRowHeight);
  number.isNumber = true;
  number.keepsLeadingZero = true;
  // Seeds the field once. Typed text goes to cardNumber, and refresh never writes this field, so
  // the cursor is not disturbed while typing.
  number.text = state->accountText;
  number.onChanged = QDLogic::forward(l, [](MyCardPopLogic* c, const QString& text) { c->changeCardNumber(text); });
  number.onTap = QDLogic::forward(l, [](MyCardPopLogic* c) { c->changeOtherInfoBorderColor(false); });
  number_ = new MyAlertFieldPage(number, panel());
  number_->setObjectName(QStringLiteral("numberField"));
  panelLayout()->addWidget(number_);

  // The bank row is created only here, which is why refresh and openList test bank_ before using
  // it.
  if (!l->hideCardBank()) {
    panelLayout()->addSpacing(BankCardMetrics::kRowGap);
    MyAlertButtonOptions bank = CardDialogParts::chooserRow(QStringLiteral("开户行"), state->bankName, labelWidth,
                                                            fieldWidth, kPopChooserHeight);
    bank.onTap = QDLogic::forward(l, [](MyCardPopLogic* c) { c->showBankList(); });
    bank_ = new MyAlertButtonPage(bank, panel());
    bank_->setObjectName(QStringLiteral("bankRow"));
    panelLayout()->addWidget(bank_);
  }
  panelLayout()->addSpacing(BankCardMetrics::kRowGap);

  // The listed-bank rows sit in one container so that a single visibility switch swaps them with
  // the details box.
  listed_ = new QWidget(panel());
  auto* rows = new QVBoxLayout(listed_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(BankCardMetrics::kRowGap);
  const auto chooser = [&](const char* key, const QString& value, int height, void (MyCardPopLogic::*show)()) {
    MyAlertButtonOptions o = CardDialogParts::chooserRow(QString::fromUtf8(key), value, labelWidth, fieldWidth, height);
    // Only the method pointer is captured, by value; the references held by the enclosing lambda
    // end with the constructor, while this handler lives as long as the row.
    o.onTap = QDLogic::forward(l, [show](MyCardPopLogic* c) { (c->*show)(); });
    auto* row = new MyAlertButtonPage(o, listed_);
    rows->addWidget(row);
    return row;
  };
  country_ = chooser("国家/地区", state->country, kPopTallRowHeight, &MyCardPopLogic::showCountryList);
  country_->setObjectName(QStringLiteral("countryRow"));
  province_ = chooser("开户省", state->province, kPopChooserHeight, &MyCardPopLogic::showProvinceList);
  province_->setObjectName(QStringLiteral("provinceRow"));
  city_ = chooser("开户市", state->city, kPopChooserHeight, &MyCardPopLogic::showCityList);
  city_->setObjectName(QStringLiteral("cityRow"));
  MyAlertFieldOptions branch = CardDialogParts::entryRow(QStringLiteral("开户支行"), QStringLiteral("请输入开户支行"),
                                                         labelWidth, fieldWidth, kPopTallRowHeight);
  branch.text = state->branchText;
  branch.onChanged =
      QDLogic::forward(l, [](MyCardPopLogic* c, const QString& text) { c->changeBranchNameValue(text); });
  branch.onTap = QDLogic::forward(l, [](MyCardPopLogic* c) { c->changeOtherInfoBorderColor(false); });
  branch_ = new MyAlertFieldPage(branch, listed_);
  branch_->setObjectName(QStringLiteral("branchField"));
  rows->addWidget(branch_);
  panelLayout()->addWidget(listed_);

  MyBankOtherPage::Callbacks callbacks;
  callbacks.onLabel = QDLogic::forward(l, [](MyCardPopLogic* c) { c->showOtherDetail(); });
  callbacks.onTap = QDLogic::forward(l, [](MyCardPopLogic* c) { c->changeOtherInfoBorderColor(true); });
  // The branch field and this box write the same state field, kfBankName; just one of them is
  // visible at a time.
  callbacks.onChanged =
      QDLogic::forward(l, [](MyCardPopLogic* c, const QString& text) { c->changeBranchNameValue(text); });
  details_ = new MyBankOtherPage(state->detailText, callbacks, panel());
  panelLayout()->addWidget(details_);

  panelLayout()->addSpacing(BankCardMetrics::kSubmitGap);
  submit_ = CardDialogParts::submitButton(panel());
  CardDialogParts::addCentred(panelLayout(), submit_);
  panelLayout()->addStretch(1);

  // The controller is the receiver, so the connection ends with it. The closed test ignores a
  // second click made between a submit and the queued close.
  connect(submit_, &QAbstractButton::clicked, l, [this] {
    if (logic_ && !logic_->isClosed()) logic_->submitCard();
  });
  connect(l, &MyCardPopLogic::changed, this, [this] { refresh(); });
  connect(l, &MyCardPopLogic::editFinishRequested, this, [this] {
    // A fresh focus holder ends every edit.
    panel()->setFocus(Qt::OtherFocusReason);
  });
  connect(l, &MyCardPopLogic::listRequested, this, [this](MyCardPopLogic::PickList list) { openList(list); });
  connect(l, &MyCardPopLogic::listDismissRequested, this, [] { PopToastManager::instance().dismiss(); });
  connect(l, &MyCardPopLogic::detailHelpRequested, this, [this] { openHelp(); });
  // Queued, because submitCard emits this from inside the controller and then still calls its
  // callback, while closing deletes the controller.
  connect(l, &MyCardPopLogic::closeRequested, this, &QWidget::close, Qt::QueuedConnection);
  // A click on the bare ground of the panel therefore also takes the focus away from a field.
  panel()->setFocusPolicy(Qt::ClickFocus);
  // The first refresh sets which shape is visible, since both were added to the layout above.
  refresh();
  // Comes last: the signals must be connected and the rows built before fetched areas or bus
  // events can report a change.
  l->onInit();
}

MyCardPopLogic* MyCardPopPage::logic() const { return logic_.data(); }

void MyCardPopPage::refresh() {
  // Empty once closeEvent has deleted the controller.
  if (!logic_) return;
  const MyCardPopState* state = logic_->state();
  if (bank_) bank_->setValue(state->bankName);
  country_->setValue(state->country);
  province_->setValue(state->province);
  city_->setValue(state->city);
  listed_->setVisible(!state->isOtherBank);
  details_->setVisible(state->isOtherBank);
  details_->setHighlighted(state->detailFocused);
}

void MyCardPopPage::openList(MyCardPopLogic::PickList list) {
  if (!logic_) return;
  const MyCardPopState* state = logic_->state();
  // The list is created without a parent, so until it is handed to the pop-up manager this method
  // has to delete it itself.
  CardPickPanel* panelWidget = nullptr;
  MyAlertButtonPage* anchor = nullptr;
  int visible = CardPickers::kVisibleRows;
  int entries = 0;
  switch (list) {
    case MyCardPopLogic::PickList::Bank:
      panelWidget = new CardPickers::MyPopCardListPage(state->bankCardList);
      anchor = bank_;
      entries = int(state->bankCardList.size());
      break;
    case MyCardPopLogic::PickList::Country:
      panelWidget = new CardPickers::MyPopCountryPage(state->countryList);
      anchor = country_;
      entries = int(state->countryList.size());
      break;
    case MyCardPopLogic::PickList::Province:
      panelWidget = new CardPickers::MyPopProvincePage(state->provinceList);
      anchor = province_;
      entries = int(state->provinceList.size());
      break;
    case MyCardPopLogic::PickList::City:
      panelWidget = new CardPickers::MyPopCityPage(state->cityList);
      anchor = city_;
      // Cities have their own limit of visible rows; the other lists share the common one.
      visible = CardPickers::kVisibleCities;
      entries = int(state->cityList.size());
      break;
  }
  // Reached when the bank list is asked for while the bank row is left out: there is no row to
  // place it under.
  if (!anchor) {
    delete panelWidget;
    return;
  }
  panelWidget->setObjectName(QStringLiteral("cardPickList"));
  // The list is placed from the row's box in window coordinates, so the host passed along must be
  // this same window. Its height follows from the number of entries and the visible limit.
  const QPoint corner = anchor->boxWindowPos();
  PopToastManager::instance().buildUI(panelWidget, window(), corner.x(), corner.y(),
                                      CardPickPanel::heightFor(entries, visible), 0, MyAlertButtonPage::kListOffsetY,
                                      CardPickPanel::kWidth);
}

void MyCardPopPage::openHelp() {
  QWidget* host = window();
  auto* help = new MyOtherDetailPopPage([] { PopToastManager::instance().dismiss(); });
  // Centred by halving the space left over. Dividing by 2.0 keeps the half pixel, so 801 px to
  // spare gives 400.5 and not 400.
  PopToastManager::instance().buildUI(help, host, (host->width() - MyOtherDetailPopPage::kWidth) / 2.0,
                                      (host->height() - MyOtherDetailPopPage::kHeight) / 2.0,
                                      MyOtherDetailPopPage::kHeight, 0, 0, MyOtherDetailPopPage::kWidth);
}

// The pop-up goes first, as its list was opened for this dialog's controller. The controller then
// cancels its subscriptions and is deleted before the base class handles the close. On a repeated
// close logic_ is empty and those steps do nothing.
void MyCardPopPage::closeEvent(QCloseEvent* event) {
  PopToastManager::instance().dismiss();
  if (logic_) logic_->onClose();
  delete logic_.data();
  Dialog::closeEvent(event);
}
