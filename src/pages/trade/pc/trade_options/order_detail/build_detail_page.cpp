/*
 * Lays out an order as fixed-height rows of label and value, with wording and rows that differ
 * between an open order and an exercise order. The constructor registers the controller, builds
 * the rows and connects the two signals; open() presents the dialog and then starts the contract
 * request. A click on the modify button goes to the controller, whose modifyRequested comes back
 * here to open the next dialog before closeRequested closes this one. The rows are also kept in a
 * list, which the lookups by label search.
 */
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"

#include "common/fixed_colors.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_logic.h"
#include "pages/trade/pc/trade_options/order_modify/order_modify_opener.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/my_alert_field_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BuildDetailPage::BuildDetailPage(QWidget* window, const UnderlyingDetail& d, OptionOrderServices services)
    : Dialog(window, Backdrop::IgnoreTaps), services_(services) {
  // The initialiser list has already copied the services into services_, so the parameter can be
  // moved from here. The page needs its own copy for the modification dialog.
  auto* logic = new BuildDetailLogic(d, std::move(services));
  logic->setOwner(BuildStoreLogic::nextOwner());
  {
    // Puts the controller under this dialog's owner number, the number closeOwnedBy is later given
    // to remove it.
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(Texts::tr(QStringLiteral("详情")),
                                     QDLogic::forward(logic, [](BuildDetailLogic* l) { l->closeDialog(); }), panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(15);

  // Selects between the two wordings below: false means the rows are named and filled for an
  // exercise.
  const bool open = d.isOpenOrder();
  auto money = [](const QString& text, const QString& currency, int decimals) {
    return QDUtils::getEndResultStr(text, currency, decimals);
  };
  addRow(QStringLiteral("订单编号"), d.orderNo);
  addRow(QStringLiteral("订单类型"), OptionOrderColumns::orderTypeText(d.orderType));
  addRow(QStringLiteral("标的"), d.stockName + u' ' + d.stockCode);
  addRow(QStringLiteral("风格"), Texts::serverWord(d.optionStyleStr));
  addRow(QStringLiteral("类型"), Texts::serverWord(d.optionCateStr));
  addRow(QStringLiteral("期限"), d.timeLimit);
  addRow(QStringLiteral("结构"), d.structs);
  addRow(QStringLiteral("交易账户币种"), d.accountCurrency);
  addRow(open ? QStringLiteral("名义本金") : QStringLiteral("行权名义本金"), money(d.principal, d.cny, 0));
  addRow(QStringLiteral("成交名义本金"), money(d.principalDeal, d.cny, 0));
  addRow(QStringLiteral("成交价"), money(d.orderPriceDeal, d.cny, 4));
  // The exercise form shows the option category a second time, as its direction.
  if (!open) addRow(QStringLiteral("方向"), Texts::serverWord(d.optionCateStr));
  addRow(QStringLiteral("交易日"), d.createDate);
  addRow(QStringLiteral("行权起始日"), d.exerciseDate);
  addRow(QStringLiteral("下单方式"), Texts::serverWord(d.priceTypeStr));
  // Price type 3 is the market way in the modification dialog, where no price is entered either.
  if (d.priceType != 3)
    addRow(open ? QStringLiteral("下单价格") : QStringLiteral("价格"), money(d.orderPrice, d.cny, 2));
  if (open) addRow(QStringLiteral("期权费率"), d.optionRate);
  // The amount changes with the label: the frozen fee for an open order, ykMoney for an exercise,
  // both in the account currency, unlike the amounts above, which use d.cny.
  addRow(open ? QStringLiteral("预冻结期权费") : QStringLiteral("预估行权收益"),
         money(open ? d.frozenFee : d.ykMoney, d.accountCurrency, 2));
  addRow(QStringLiteral("状态"), Texts::serverWord(d.orderStateStr));
  panelLayout()->addSpacing(15);

  // On an order that can't be changed modify_ stays null, and modifyButton() returns that null.
  if (d.changeable()) {
    modify_ = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("修改"), 80), panel());
    modify_->setFixedHeight(26);
    connect(modify_, &QPushButton::clicked, logic,
            QDLogic::forward(logic, [](BuildDetailLogic* l) { l->modifyOrder(); }));
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(modify_);
    line->addStretch(1);
    panelLayout()->addLayout(line);
    panelLayout()->addSpacing(30);
  }

  connect(logic, &BuildDetailLogic::closeRequested, this, [this] { close(); });
  // Window and services are captured by value, so the slot reads nothing from this page. The new
  // dialog is opened over the same window, not over this dialog, which is about to close.
  connect(logic, &BuildDetailLogic::modifyRequested, this,
          [window, services = services_](const UnderlyingDetail& order,
                                         const std::optional<OptionsPositionInfo>& contract) {
            OrderModifyOpener::open(window, order, contract, services);
          });
}

BuildDetailPage::~BuildDetailPage() {
  // Closed another way than through the controller: it leaves with the dialog.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

BuildDetailPage* BuildDetailPage::open(QWidget* window, const UnderlyingDetail& detail, OptionOrderServices services) {
  BuildDetailPage* page = Dialog::presentNew<BuildDetailPage>(window, detail, std::move(services));
  // The contract is looked up by optionUid, not by the order's own id. The pointer is tested
  // because it turns null once the controller is gone.
  if (BuildDetailLogic* logic = page->logic()) logic->onReady(detail.optionUid, detail.orderType);
  return page;
}

BuildDetailLogic* BuildDetailPage::logic() const { return logic_; }

// The row is found later by its untranslated key, so lookups do not depend on the display
// language.
void BuildDetailPage::addRow(const QString& labelKey, const QString& value) {
  auto* line = new QWidget(panel());
  line->setFixedSize(kWidth, kRowHeight);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(kLeading, 0, 0, 0);
  layout->setSpacing(0);
  // Created empty, because fitTitle below sets the translated text together with a size that fits.
  QLabel* label = OptionFormLook::label(QString(), line, false, kFontSize);
  QLabel* shown = OptionFormLook::label(value, line, false, kFontSize);
  // The label takes two shares of the row, the value three; a longer
  // translation of a label shrinks (onto two lines if need be) to fit.
  const int labelWidth = (kWidth - kLeading) * 2 / 5;
  label->setFixedWidth(labelWidth);
  MyAlertFieldPage::fitTitle(label, Texts::tr(labelKey), labelWidth, kRowHeight, kFontSize);
  shown->setFixedWidth(kWidth - kLeading - labelWidth);
  layout->addWidget(label);
  layout->addWidget(shown);
  panelLayout()->addWidget(line);
  // The list holds a plain pointer; the label itself belongs to its row widget and goes with it.
  rows_.append({labelKey, shown});
}

QStringList BuildDetailPage::labels() const {
  QStringList out;
  for (const auto& [key, label] : rows_) out << key;
  return out;
}

QString BuildDetailPage::valueOf(const QString& labelKey) const {
  // Returns the text as displayed, so translated or formatted; a key without a row gives a null
  // string.
  for (const auto& [key, label] : rows_)
    if (key == labelKey) return label->text();
  return QString();
}
