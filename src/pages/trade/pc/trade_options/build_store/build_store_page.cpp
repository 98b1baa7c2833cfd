/*
 * Builds the open order dialog and keeps its widgets in step with a BuildStoreLogic that it
 * creates and registers itself. The constructor hands over the quote, lays out the rows and then
 * connects the signals. From then on input goes to the controller, whose updateRequested leads
 * back to refresh(), which rewrites the changing labels from the state. Facts of the quote such as
 * style, term and dates are set once and not touched again. The controller can close the dialog,
 * and the destructor unregisters the controller if the dialog goes first.
 */
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextDocument>
#include <QVBoxLayout>

// The controller gets the quote before any field is built, since the field options and first texts
// below are read from its state.
BuildStorePage::BuildStorePage(QWidget* window, const InquiryInfo& quote, OptionServices services)
    : Dialog(window, Backdrop::IgnoreTaps), rows_(panel()) {
  auto* logic = new BuildStoreLogic(std::move(services));
  logic->setOwner(BuildStoreLogic::nextOwner());
  {
    // Puts the controller under this dialog's own owner id, by which it is later unregistered. The
    // braces end the scope at once, so later registrations are not affected.
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  BuildStoreState& s = *logic->state();
  // Runs before updateRequested is connected, so the update it causes cannot reach refresh() while
  // the widgets do not exist yet.
  logic->updatePrice(quote);
  const ThemeColors& colors = ThemeColors::current();
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(Texts::tr(QStringLiteral("订单申请")),
                                     QDLogic::forward(logic, [](BuildStoreLogic* l) { l->cancel(); }), panel());
  panelLayout()->addWidget(titleBar_);

  // Makes a label with a fixed text; labels that change later are kept as members and filled by
  // refresh().
  auto text = [this](const QString& value, bool highlighted = false) {
    QLabel* l = valueLabel(highlighted);
    l->setText(value);
    return l;
  };
  // The quote's own currency stands beside the amounts, while the currency frame shows the order
  // currency, so a CNY quote reads CNY here and CNH there.
  const QString cny = quote.cny;
  panelLayout()->addWidget(row(cell(QStringLiteral("订单类型"), text(Texts::tr(QStringLiteral("建仓")))),
                               cell(QStringLiteral("标的"), text(quote.stockName + u' ' + quote.stockCode))));
  panelLayout()->addWidget(row(cell(QStringLiteral("风格"), text(Texts::serverWord(quote.optionStyleStr))),
                               cell(QStringLiteral("类型"), text(Texts::serverWord(quote.optionCateStr)))));
  panelLayout()->addWidget(
      row(cell(QStringLiteral("期限"), text(quote.timeLimit)), cell(QStringLiteral("结构"), text(quote.structs))));

  // Row 4: the fee currency in a frame; the notional field.
  currency_ = valueLabel();
  currency_->setFixedSize(60, OptionFormLook::kRowHeight);
  currency_->setAlignment(Qt::AlignCenter);
  currency_->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"),
                                            {.border = colors.inputBorder, .radius = 3, .text = colors.textPrimary}));
  info_ = icon(QStringLiteral("assets/pc/images/option_icon_info.png"),
               QStringLiteral("该订单对应合约的期权费、行权收益币种"));
  MyAlertFieldOptions principal = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  principal.isNumber = true;
  // The principal is entered in whole units; the price field further down allows two decimals.
  principal.allowDecimal = false;
  principal.maxLength = 20;
  principal.enabled = s.principalEditable;
  // Each edit goes to the controller, which formats the text and works out the fee; the formatted
  // text comes back through textChanged below.
  principal.onChanged = QDLogic::forward(logic, [](BuildStoreLogic* l, const QString& t) { l->reloadOptionRate(t); });
  principal_ = new MyAlertFieldPage(principal, panel());
  connect(&s.principalController, &TextController::textChanged, principal_, [this](const QString& t) {
    // The comparison ends the round trip between field and controller: once both hold the same
    // text, the field is not set again.
    if (t != principal_->field()->text()) principal_->field()->setText(t);
  });
  // The controller's text was set by updatePrice before the connection above existed, so the first
  // value is copied by hand.
  principal_->field()->setText(s.principalController.text());
  auto* principalBox = new QWidget(panel());
  auto* principalRow = new QHBoxLayout(principalBox);
  principalRow->setContentsMargins(0, 0, 0, 0);
  principalRow->setSpacing(6);
  principalRow->addWidget(principal_);
  principalRow->addWidget(text(cny));
  principalRow->addStretch(1);
  panelLayout()->addWidget(
      row(cell(QStringLiteral("交易账户币种"), currency_, info_), cell(QStringLiteral("名义本金"), principalBox)));

  canApply_ = valueLabel();
  panelLayout()->addWidget(
      row(cell(QStringLiteral("可申请名义本金"), canApply_), cell(QStringLiteral("交易日"), text(quote.createDate))));

  way_ = new MyAlertButtonPage(OptionFormLook::chooser(QString(), 0, kWayWidth, QString()), panel());
  // The box shows the chosen way, which refresh() fills in; a tap opens the list of ways.
  way_->box()->setOnTap([this] { showWayChoices(); });
  panelLayout()->addWidget(
      row(cell(QStringLiteral("行权起始日"), text(quote.exerciseDate)), cell(QStringLiteral("下单方式"), way_)));

  // Row 7, one variant per way.
  MyAlertFieldOptions price = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  price.isNumber = true;
  price.allowDecimal = true;
  price.decimalDigits = 2;
  price.maxLength = 20;
  // Written straight into the state without a rebuild, since no other part of the form depends on
  // the price until the order is checked.
  price.onChanged = [text = &s.priceController](const QString& t) { text->setText(t); };
  price_ = new MyAlertFieldPage(price, panel());
  auto* priceBox = new QWidget(panel());
  auto* priceRow = new QHBoxLayout(priceBox);
  priceRow->setContentsMargins(0, 0, 0, 0);
  priceRow->setSpacing(6);
  priceRow->addWidget(price_);
  priceRow->addWidget(text(cny));
  priceRow->addStretch(1);
  rateLimit_ = text(quote.optionRate);
  // Stored under the constant of its way, because refresh() compares the position in wayRows_ with
  // orderWayIndex.
  wayRows_[BuildStoreState::kLimit] =
      row(cell(QStringLiteral("下单价格"), priceBox), cell(QStringLiteral("期权费率"), rateLimit_));

  start_ = valueLabel();
  end_ = valueLabel();
  // A QLabel has no click signal, so both times are watched through eventFilter().
  for (QLabel* t : {start_, end_}) {
    t->setCursor(Qt::PointingHandCursor);
    t->installEventFilter(this);
  }
  auto* window_ = new QWidget(panel());
  auto* windowRow = new QHBoxLayout(window_);
  windowRow->setContentsMargins(0, 0, 0, 0);
  windowRow->setSpacing(6);
  windowRow->addWidget(start_);
  windowRow->addWidget(text(QStringLiteral("-")));
  windowRow->addWidget(end_);
  windowRow->addStretch(1);
  help_ = icon(QStringLiteral("assets/pc/images/option_icon_help.png"), QStringLiteral("下单时间提示1"));
  // Each way's row has its own rate label, as a widget can sit in only one place.
  rateAverage_ = text(quote.optionRate);
  wayRows_[BuildStoreState::kAverage] =
      row(cell(QStringLiteral("下单起止时间"), window_, help_), cell(QStringLiteral("期权费率"), rateAverage_));

  rateMarket_ = text(quote.optionRate);
  // The market row carries its own available amount; refresh() hides the common cell below while
  // this row shows.
  availableMarket_ = valueLabel(true);
  wayRows_[BuildStoreState::kMarket] =
      row(cell(QStringLiteral("期权费率"), rateMarket_), cell(QStringLiteral("总可用本金"), availableMarket_));
  // All three rows are added to the layout once, and switching the way only changes which one is
  // visible.
  for (QWidget* w : wayRows_) panelLayout()->addWidget(w);

  fee_ = valueLabel(true);
  available_ = valueLabel(true);
  availableCell_ = cell(QStringLiteral("总可用本金"), available_);
  panelLayout()->addWidget(row(cell(QStringLiteral("预冻结期权费"), fee_), availableCell_));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 14, 0, 18);
  buttons->setSpacing(16);
  buttons->addStretch(1);
  cancel_ = new RuvoButtonPage(OptionFormLook::outlinedButton(QStringLiteral("取消"), kButtonWidth), panel());
  confirm_ = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("确定"), kButtonWidth), panel());
  // Cancelling goes through the controller, which asks the dialog to close and then unregisters
  // itself.
  connect(cancel_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](BuildStoreLogic* l) { l->cancel(); }));
  connect(confirm_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](BuildStoreLogic* l) { l->sure(); }));
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);

  // Connected only now that every widget refresh() touches has been created.
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  connect(logic, &BuildStoreLogic::closeRequested, this, [this] { close(); });
  // The request is captured by value, so confirming sends the order as it was checked and not what
  // the form holds by then.
  connect(logic, &BuildStoreLogic::feeConfirmRequested, this, [this](const ReqBuildUnderlyingOrder& request) {
    CustomRuvoDialog::ask(
        this, Texts::tr(QStringLiteral("期权费提示")),
        QDLogic::forward(logic_.data(), [request](BuildStoreLogic* l) { l->continueOrder(request); }));
  });
  // Fills the labels for the first time, since the controller's earlier update went unheard.
  refresh();
}

// The isClosed() test keeps a controller that already left through cancel() from being
// unregistered twice.
BuildStorePage::~BuildStorePage() {
  // Closed another way than through the controller: it leaves with the dialog.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

BuildStorePage* BuildStorePage::open(QWidget* window, const InquiryInfo& quote, OptionServices services) {
  return Dialog::presentNew<BuildStorePage>(window, quote, std::move(services));
}

BuildStoreLogic* BuildStorePage::logic() const { return logic_; }

QWidget* BuildStorePage::row(QWidget* left, QWidget* right) { return rows_.row(left, right); }

QWidget* BuildStorePage::cell(const QString& labelKey, QWidget* value, QLabel* iconLabel) {
  return rows_.cell(labelKey, value, iconLabel);
}

QLabel* BuildStorePage::valueLabel(bool highlighted) { return rows_.valueLabel(highlighted); }

QLabel* BuildStorePage::icon(const QString& picture, const QString& tipKey) { return rows_.icon(picture, tipKey); }

QString BuildStorePage::valueOf(const QString& labelKey) const { return rows_.valueOf(labelKey); }

// Copies the state into the widgets and changes nothing in it, so it may run as often as updates
// arrive. Without a controller it does nothing.
void BuildStorePage::refresh() {
  if (!logic_) return;
  const BuildStoreState& s = *logic_->state();
  principal_->field()->setEnabled(s.principalEditable);
  currency_->setText(s.orderCurrency);
  // Shown in the quote's currency, while the fee below carries the order currency.
  canApply_->setText(s.canApplyText + u' ' + (s.inquiryInfo ? s.inquiryInfo->cny : QString()));
  way_->setValue(Texts::tr(s.orderWays.value(s.orderWayIndex)));
  start_->setText(AlgoManager::formatTime(s.windowStart));
  end_->setText(AlgoManager::formatTime(s.windowEnd));
  fee_->setText(s.feeText + u' ' + s.orderCurrency);
  // The available principal is labelled HKD whatever the order currency is.
  const QString available = s.availableText + QStringLiteral(" HKD");
  available_->setText(available);
  availableMarket_->setText(available);
  // Exactly the row of the chosen way shows; with index 1, for example, rows 0 and 2 are hidden.
  for (int i = 0; i < 3; ++i) wayRows_[i]->setVisible(i == s.orderWayIndex);
  // The market row already shows this amount, so the common cell would repeat it.
  availableCell_->setVisible(s.orderWayIndex != BuildStoreState::kMarket);
  // Comes last, because the rows shown or hidden above can change the height of the panel.
  centrePanel();
}

void BuildStorePage::showWayChoices() {
  if (!logic_) return;
  // The position picked in the list is handed to selectOrderWay unchanged, so the list must show
  // orderWays in its own order.
  AlgoSelectPop::showBelow(way_->parentWidget(), logic_->state()->orderWays,
                           QDLogic::forward(logic_.data(), [](BuildStoreLogic* l, int i) { l->selectOrderWay(i); }),
                           {kLabelWidth + 4, kPopY, kPopWidth, kPopHeight});
}

// `which` is 0 for the start and 1 for the end, the same meaning as in setWindowTime, and the
// picker opens on the time now set.
void BuildStorePage::showTime(int which) {
  if (!logic_) return;
  const BuildStoreState& s = *logic_->state();
  const QTime current = AlgoManager::parse(which == 0 ? s.windowStart : s.windowEnd).time();
  TimePickerDialog::open(this, current, [logic = logic_, which](std::optional<QTime> time) {
    // The picker answers later, when the controller may be gone or closed, so both are tested. An
    // empty answer leaves the window as it was.
    if (time && logic && !logic->isClosed()) logic->setWindowTime(which, *time);
  });
}

bool BuildStorePage::eventFilter(QObject* watched, QEvent* event) {
  // Reacts to the release of any mouse button on one of the two time labels and consumes the
  // event; everything else goes on to the base dialog.
  if (event->type() == QEvent::MouseButtonRelease && (watched == start_ || watched == end_)) {
    showTime(watched == start_ ? 0 : 1);
    return true;
  }
  return Dialog::eventFilter(watched, event);
}
