/*
 * Builds the order form's widgets and keeps them in step with the controller's state: a scrolling
 * column of entry rows, the submit button below it and the order book to the right. User actions
 * go to TradeFormLogic, which works on the TradeFormState shared with the fields through text
 * controllers and focus nodes; its update requests lead back to refresh(), which re-reads that
 * state. The constructor lays out the frame but leaves the choosers and the trigger price field
 * out. restyle() creates them, so it has to run once before refresh() shows more than the submit
 * button, and it ends in a refresh() itself. The order book has its own dirty flag, so that other
 * updates do not redraw it.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_page.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/plain_styles.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The fallback when the caller passes no universe. The main controller's splash state is
// preferred; without it the splash controller's own state is used, and null comes back when
// neither is registered. The result points into that state and is not owned by the page.
const InsertionOrderedMap<StockRef>* registeredUniverse() {
  if (MainLogic* main = ControllerRegistry::find<MainLogic>())
    if (main->splashState()) return &main->splashState()->stockListMaps;
  if (SplashLogic* splash = ControllerRegistry::find<SplashLogic>()) return &splash->state()->stockListMaps;
  return nullptr;
}

// Plain text format keeps Qt from reading a currency, title or figure as rich text, which a label
// would otherwise detect by itself.
QLabel* plainLabel(QWidget* parent, int fontPx) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(StyleText::pixelFont(fontPx));
  return label;
}

// Gaps are widgets rather than layout spacing so that refresh() can change their height later.
QWidget* gapOf(QWidget* parent, int height) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(height);
  return gap;
}

// A place in the column whose one widget is replaced when it is rebuilt.
QWidget* slotOf(QWidget* parent) {
  // The holder keeps its position in the column while its content is deleted and recreated, so a
  // rebuild need not know the row's index. Hiding the holder hides whatever row it has at that
  // moment.
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return holder;
}

// The title is an untranslated UTF-8 key. placeChooser() translates it on each rebuild, so a
// restyle picks up a changed language.
struct ChooserLook {
  const char* title;
  int width;
};

// Gives the title key and box width of a chooser. Only the condition chooser has a width of its
// own, since it shares its line with the trigger price field.
ChooserLook chooserLook(TradeFormPage::Chooser which) {
  switch (which) {
    case TradeFormPage::Chooser::TradeType: return {"委托类别", TradeFormPage::kChooserWidth};
    case TradeFormPage::Chooser::Condition: return {"触发条件", TradeFormPage::kConditionWidth};
    case TradeFormPage::Chooser::PriceType: return {"价格类型", TradeFormPage::kChooserWidth};
    case TradeFormPage::Chooser::MarketType: return {"交易价格", TradeFormPage::kChooserWidth};
  }
  // Reached only by a value outside the enumerators, as the switch handles each of them.
  return {"", TradeFormPage::kChooserWidth};
}

}  // namespace

// The order matters: build() creates submit_ and the rows before the coalescer and the connections
// that touch them exist. Restyling is left to a later call, and until then refresh() stops after
// the button.
TradeFormPage::TradeFormPage(TradeFormLogic* logic, const InsertionOrderedMap<StockRef>* universe, QWidget* parent,
                             const TradeFormLayout& layout)
    : QWidget(parent), logic_(logic), layout_(layout) {
  setFocusPolicy(Qt::ClickFocus);
  build(universe ? universe : registeredUniverse());
  coalescer_ = new FrameCoalescer(
      logic, QString(), [this] { refresh(); }, this);
  // The button follows the customer's rights at once, not a frame later,
  // and goes with the controller: a button that nothing answers never shows.
  connect(logic, &QDLogic::updateRequested, submit_, [this] { followRights(); });
  // The button is the receiver here, so the connection goes away with it if the page is destroyed
  // before the controller.
  connect(logic, &QObject::destroyed, submit_, &QWidget::hide);
  connect(logic, &TradeFormLogic::bookChanged, this, [this] {
    // The flag is set before the refresh is requested, so the refresh that follows finds it and
    // redraws the book. An ordinary update request leaves it alone.
    bookDirty_ = true;
    coalescer_->markDirty();
  });
}

// Sets up the fixed frame: on the left the scrolling column with the button under it, then the
// divider's space, then the order book. The trailing stretch takes any spare width, so the parts
// keep their fixed widths in a wide window.
void TradeFormPage::build(const InsertionOrderedMap<StockRef>* universe) {
  TradeFormState* s = logic_->formState();
  FocusNodeBinding::bind(this, s->pageFocus.get());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* left = new QVBoxLayout();
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("tradeFormScroll"));
  scroll_->setFixedWidth(kColumnWidth);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The column is stretched to the viewport's size and scrolls vertically once its rows need more
  // height. The scroll area takes ownership of it, which is why buildColumn() creates it without a
  // parent.
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(buildColumn(universe));
  left->addWidget(scroll_, 1);

  // The button sits in a row of fixed height outside the scroll area. It stays in view while the
  // column scrolls, and hiding it for a user without the right to order does not move anything
  // else.
  buttonRow_ = new QWidget(this);
  buttonRow_->setFixedSize(kColumnWidth, kButtonHeight);
  submit_ = new QPushButton(buttonRow_);
  submit_->setObjectName(QStringLiteral("tradeFormSubmit"));
  submit_->setFixedSize(kButtonWidth, kButtonHeight);
  submit_->move((kColumnWidth - kButtonWidth) / 2, 0);
  // Inside a dialog, a default or auto-default button would react to Return by itself, while the
  // controller already handles Return as a submit.
  submit_->setAutoDefault(false);
  submit_->setDefault(false);
  submit_->setFocusPolicy(Qt::ClickFocus);
  submit_->setCursor(Qt::PointingHandCursor);
  FocusNodeBinding::bind(submit_, s->submitFocus.get());
  connect(submit_, &QPushButton::clicked, logic_,
          QDLogic::forward(logic_.data(), [](TradeFormLogic* l) { l->submit(); }));
  left->addWidget(buttonRow_);
  left->addSpacing(layout_.bottomGap);
  row->addLayout(left);

  // Only space is reserved here; paintEvent() draws the divider into it, so both must use the same
  // width.
  row->addSpacing(kDividerWidth);
  book_ = new TradeSharesView(
      QDLogic::forward(logic_.data(), [](TradeFormLogic* l, const QString& price) { l->takeBookPrice(price); }), this);
  book_->setFixedWidth(EntryMetrics::kBookWidth);
  row->addWidget(book_);
  row->addStretch(1);
}

// Creates the rows from top to bottom, including those that only some order types use; refresh()
// later decides which are visible. The slots for choosers and the trigger price stay empty until
// restyle() fills them.
QWidget* TradeFormPage::buildColumn(const InsertionOrderedMap<StockRef>* universe) {
  TradeFormState* s = logic_->formState();
  TradeFormLogic* logic = logic_;
  const bool buy = logic->side() == TradeFormLogic::Side::Buy;
  auto* column = new QWidget();
  column->setObjectName(QStringLiteral("tradeFormColumn"));
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);

  qfii_ = new TradeQFPage(s->isQfii, column);
  rows->addWidget(qfii_);
  // Each gap is also recorded in gaps_, because refresh() resizes them together when the order
  // type or the QFII mark changes. A gap added without this helper would keep its first height.
  const auto addGap = [this, column, rows] {
    gaps_.append(gapOf(column, layout_.rowGap));
    rows->addWidget(gaps_.last());
  };

  if (layout_.accountRow) {
    FieldDisableOptions account;
    account.title = Texts::tr(QStringLiteral("交易账号"));
    account.value = accountText();
    // A translated label too long for the label column widens it rather than being cut.
    constexpr int kSmallTitlePx = 12;
    account.titleWidth = std::max(EntryMetrics::kLabelWidth,
                                  QFontMetrics(StyleText::pixelFont(kSmallTitlePx)).horizontalAdvance(account.title));
    account.fieldWidth = EntryMetrics::kSearchFieldWidth;
    account.height = EntryMetrics::kRowHeight;
    account_ = new FieldDisablePage(account, column);
    rows->addWidget(account_);
    addGap();
  }

  // When the layout leaves this row out, its slot stays null. placeChooser() then creates no row
  // for it, and refresh() and tapChooser() skip the missing row.
  if (layout_.orderTypeRow) {
    chooserSlots_[size_t(Chooser::TradeType)] = slotOf(column);
    rows->addWidget(chooserSlots_[size_t(Chooser::TradeType)]);
    addGap();
  }

  SearchCodePopView::Params search;
  // The pop-up searches this map in place of a copy held by the page, so what was passed in or
  // found by registeredUniverse() matters for the whole life of the form.
  search.universe = universe;
  search.text = s->stockCodeVC.get();
  search.focus = s->stockCodeFocus.get();
  search.onList =
      QDLogic::forward(logic, [](TradeFormLogic* l, const QList<StockRef>& list) { l->setSearchList(list); });
  search.onSelect = QDLogic::forward(logic, [](TradeFormLogic* l, const StockRef& stock) { l->getStockData(stock); });
  search.onChanged = QDLogic::forward(logic, [](TradeFormLogic* l) { l->codeAndNameChange(); });
  search_ = new SearchCodePopView(search, column);
  rows->addWidget(search_);
  addGap();

  TradeTimeSelect::Params window;
  window.onTap = QDLogic::forward(logic, [](TradeFormLogic* l, int which) { l->showTime(which); });
  times_ = new TradeTimeSelect(window, column);
  rows->addWidget(times_);

  triggerRow_ = new QWidget(column);
  auto* trigger = new QHBoxLayout(triggerRow_);
  trigger->setContentsMargins(0, 0, 0, 0);
  trigger->setSpacing(0);
  chooserSlots_[size_t(Chooser::Condition)] = slotOf(triggerRow_);
  // The width is the sum of the leading gap, label and box that placeChooser() gives this row. A
  // change to one of those widths has to be made in both places, or the trigger price field beside
  // it no longer lines up.
  chooserSlots_[size_t(Chooser::Condition)]->setFixedWidth(EntryMetrics::kGap + EntryMetrics::kLabelWidth +
                                                           kConditionWidth);
  trigger->addWidget(chooserSlots_[size_t(Chooser::Condition)]);
  trigger->addSpacing(kTriggerGap);
  triggerSlot_ = slotOf(triggerRow_);
  trigger->addWidget(triggerSlot_);
  trigger->addStretch(1);
  rows->addWidget(triggerRow_);

  // Shown for algorithmic types; always, fixed at "限价", on a limit-only form.
  chooserSlots_[size_t(Chooser::PriceType)] = slotOf(column);
  rows->addWidget(chooserSlots_[size_t(Chooser::PriceType)]);
  if (layout_.fixedPriceTypeRow) addGap();

  priceLine_ = new QWidget(column);
  auto* priceLine = new QHBoxLayout(priceLine_);
  priceLine->setContentsMargins(0, 0, 0, 0);
  priceLine->setSpacing(0);
  // No change callback is given here, unlike for the quantity below: the controller follows the
  // price through its text controller, whatever changed it. A callback would handle typed prices a
  // second time.
  AddSubButtonPage::Params price;
  price.fieldWidth = EntryMetrics::kPriceFieldWidth;
  price.text = s->tradePriceVC.get();
  price.focus = s->tradePriceFocus.get();
  price.decimals = s->scaleCount;
  price.onStep = QDLogic::forward(logic, [](TradeFormLogic* l, bool up) { l->pricePlusOrReduce(up); });
  price_ = new AddSubButtonPage(price, priceLine_);
  price_->setFixedWidth(EntryMetrics::kGap + EntryMetrics::kLabelWidth + EntryMetrics::kPriceFieldWidth);
  priceLine->addWidget(price_);
  priceLine->addSpacing(kCurrencyGap);
  currency_ = plainLabel(priceLine_, EntryMetrics::kFontPx);
  priceLine->addWidget(currency_);
  priceLine->addStretch(1);
  rows->addWidget(priceLine_);
  chooserSlots_[size_t(Chooser::MarketType)] = slotOf(column);
  rows->addWidget(chooserSlots_[size_t(Chooser::MarketType)]);
  addGap();

  AddSubButtonPage::Params num;
  num.fieldWidth = EntryMetrics::kQuantityFieldWidth;
  num.text = s->tradeNumVC.get();
  num.focus = s->tradeNumFocus.get();
  // Typed quantities are reported separately, because the controller has an entry point for the
  // quantity as typed.
  num.onChanged = QDLogic::forward(logic, [](TradeFormLogic* l, const QString& text) { l->numberChange(text); });
  num.onStep = QDLogic::forward(logic, [](TradeFormLogic* l, bool up) { l->numberPlusOrReduce(up); });
  num_ = new AddSubButtonPage(num, column);
  rows->addWidget(num_);

  auto* countLine = new QHBoxLayout();
  countLine->setContentsMargins(kFigureIndent, 0, 0, 0);
  countLine->setSpacing(0);
  countTitle_ = plainLabel(column, kFigureFontPx);
  countValue_ = plainLabel(column, kFigureFontPx);
  countLine->addWidget(countTitle_);
  countLine->addWidget(countValue_);
  countLine->addStretch(1);
  rows->addSpacing(EntryMetrics::kGap / 2);
  rows->addLayout(countLine);

  fractions_ = new TradeQuickNumPage(
      TradeQuickNumPage::Params{s->partFocusList(), s->partList, s->partIndex,
                                QDLogic::forward(logic, [](TradeFormLogic* l, int i) { l->switchPartIndex(i); })},
      column);
  auto* fractionLine = new QHBoxLayout();
  fractionLine->setContentsMargins(EntryMetrics::kGap, 0, EntryMetrics::kGap, 0);
  fractionLine->addWidget(fractions_);
  rows->addLayout(fractionLine);
  fractionGap_ = gapOf(column, kFractionGap);
  rows->addWidget(fractionGap_);

  // The buy form has two figure lines and the sell form one. refreshFigures() runs over the labels
  // made here, so further lines supplied by figures() would not be shown.
  const int lines = buy ? 2 : 1;
  for (int i = 0; i < lines; ++i) {
    auto* line = new QHBoxLayout();
    line->setContentsMargins(EntryMetrics::kGap, 0, 0, 0);
    line->setSpacing(0);
    figureTitles_.append(plainLabel(column, EntryMetrics::kFontPx));
    figureValues_.append(plainLabel(column, EntryMetrics::kFontPx));
    line->addWidget(figureTitles_.last());
    line->addWidget(figureValues_.last());
    line->addStretch(1);
    if (i > 0) rows->addSpacing(EntryMetrics::kGap / 2);
    rows->addLayout(line);
  }
  // The column is stretched to the viewport, and this takes up the spare height; without it the
  // rows would be spread apart.
  rows->addStretch(1);
  return column;
}

QString TradeFormPage::accountText() const {
  return Texts::tr(QStringLiteral("证券")) + u' ' + logic_->formState()->accountNo;
}

// An index outside the lines gives null, because QList::value() returns a default instead of
// asserting.
QLabel* TradeFormPage::figureLine(int index) const { return figureValues_.value(index); }

// Null stands for "this user cannot order here", although the widget itself exists from build()
// on. Callers have to check the result.
QPushButton* TradeFormPage::submitButton() const { return logic_ && logic_->showsSubmit() ? submit_ : nullptr; }

int TradeFormPage::fractionGap() const { return fractionGap_->height(); }

// Replaces the chooser's row with a new one in the current colours and language, since the options
// are handed over at construction. The new row has no value yet, so a refresh() must follow, as it
// does at the end of restyle().
void TradeFormPage::placeChooser(Chooser which) {
  const TradeFormState* s = logic_->formState();
  const ChooserLook look = chooserLook(which);
  const ThemeColors& colors = ThemeColors::current();
  MyAlertButtonOptions options;
  options.titleWidth = EntryMetrics::kLabelWidth;
  options.leadingWidth = EntryMetrics::kGap;
  options.fieldWidth = look.width;
  options.height = EntryMetrics::kRowHeight;
  options.fontSize = EntryMetrics::kFontPx;
  options.title = Texts::tr(QString::fromUtf8(look.title));
  options.titleColor = colors.textSecondary;
  options.valueColor = colors.textPrimary;
  options.hintColor = colors.textMuted;
  options.borderColor = colors.inputBorder;
  // The callback captures which chooser it is, not the row, because the row is deleted at the next
  // rebuild.
  options.onTap = [this, which] { tapChooser(which); };
  // A reference into the array: assigning the new row below also updates what chooser() finds.
  MyAlertButtonPage*& row = choosers_[size_t(which)];
  QWidget* holder = chooserSlots_[size_t(which)];
  if (!holder) return;  // a row the layout leaves out
  // Read before the delete, since the focus is lost with the old row. It is given back only to the
  // order-type row, the one chooser bound to a focus node.
  const bool focused = row && row->hasFocus();
  delete row;
  row = new MyAlertButtonPage(options, holder);
  holder->layout()->addWidget(row);
  if (which == Chooser::TradeType) {
    // The row, not its box, holds the focus: the box is disabled for most users.
    row->setFocusPolicy(Qt::ClickFocus);
    FocusNodeBinding::bind(row, s->tradeTypeFocus.get());
    if (focused) row->setFocus();
  }
}

// Looks up the row at the moment of the tap and passes it as the anchor under which the controller
// places its list. Nothing happens once the controller is gone or when the row was never created.
void TradeFormPage::tapChooser(Chooser which) {
  TradeFormLogic* logic = logic_;
  MyAlertButtonPage* row = chooser(which);
  if (!logic || !row) return;
  switch (which) {
    case Chooser::TradeType: return logic->selectTradeType(row);
    case Chooser::Condition: return logic->selectConditionType(row);
    case Chooser::PriceType: return logic->selectPriceType(row);
    case Chooser::MarketType: return logic->selectMarketType(row);
  }
}

// Rebuilds the trigger price field, whose number of decimals is set at construction. The text
// survives because it lives in the state's controller and is handed to the new field; the focus is
// noted before the delete and restored at the end.
void TradeFormPage::placeTriggerField() {
  const TradeFormState* s = logic_->formState();
  MyAlertFieldOptions options;
  options.leadingWidth = 0;
  options.titleWidth = 0;
  options.fieldWidth = kTriggerFieldWidth;
  options.height = EntryMetrics::kRowHeight;
  options.textFontSize = EntryMetrics::kFontPx;
  options.hintText = Texts::tr(QStringLiteral("触发价"));
  const ThemeColors& colors = ThemeColors::current();
  options.titleColor = colors.textSecondary;
  options.textColor = colors.textPrimary;
  options.hintColor = colors.textMuted;
  options.borderColor = colors.inputBorder;
  options.text = s->cfPriceVC->text();
  options.isNumber = true;
  options.allowDecimal = true;
  options.decimalDigits = s->scaleCount;
  options.maxLength = EntryMetrics::kMaxFieldCharacters;
  TextController* text = s->cfPriceVC.get();
  // Typed text goes into the controller, and the connection below brings changes made elsewhere
  // back into the field.
  options.onChanged = [text](const QString& typed) { text->setText(typed); };
  const bool focused = triggerPrice_ && triggerPrice_->field()->hasFocus();
  delete triggerPrice_;
  triggerPrice_ = new MyAlertFieldPage(options, triggerSlot_);
  triggerSlot_->layout()->addWidget(triggerPrice_);
  // Remembers the decimals this field was built with, so that refresh() rebuilds it only when the
  // security's scale differs.
  triggerDecimals_ = s->scaleCount;
  InputFilterLineEdit* field = triggerPrice_->field();
  // The comparison stops the echo of typing. If the user types "12.5", the controller takes it and
  // signals "12.5", the field already reads that, and nothing is set; setting it anyway would move
  // the cursor to the end. With the field as receiver, the connection ends when the field is
  // replaced.
  connect(text, &TextController::textChanged, field, [field](const QString& t) {
    if (t != field->text()) field->setText(t);
  });
  FocusNodeBinding::bind(field, s->cfPriceFocus.get());
  if (focused) field->setFocus();
}

QList<int> TradeFormPage::rowGaps() const {
  QList<int> heights;
  for (const QWidget* gap : gaps_) heights.append(gap->height());
  return heights;
}

// The button shows only while the controller exists, is not closed and grants the right to order.
// The null test has to come first, as this also runs from refresh() after the controller may have
// gone.
void TradeFormPage::followRights() { submit_->setVisible(logic_ && !logic_->isClosed() && logic_->showsSubmit()); }

void TradeFormPage::refresh() {
  followRights();
  // Nothing else to show before the first restyle placed the choosers.
  if (!logic_ || !chooser(Chooser::Condition)) return;
  const TradeFormState* s = logic_->formState();
  qfii_->setShow(s->isQfii);
  // An algorithmic type outranks the QFII mark. With tradeTypeIndex 1 and isQfii set the gap is
  // kAlgoRowGap; with index 0 and isQfii set it is the layout's qfiiRowGap; with neither it is
  // rowGap.
  const int gap = s->tradeTypeIndex != 0 ? kAlgoRowGap : s->isQfii ? layout_.qfiiRowGap : layout_.rowGap;
  for (QWidget* g : gaps_) g->setFixedHeight(gap);
  const int type = s->tradeTypeIndex;
  const bool algo = type != 0;
  const bool trigger = type == TradeFormLogic::kTrigger;
  // Decides which of two rows is visible: the price line or the market-type chooser, never both.
  // With type 1 and priceIndex 1 the chooser replaces the price line; with type 0 the price line
  // stays whatever priceIndex holds.
  const bool market = algo && s->priceIndex != 0;
  const bool fixedPrice = layout_.fixedPriceTypeRow;
  const auto show = [this](Chooser which, const QString& key, bool enabled) {
    MyAlertButtonPage* row = chooser(which);
    if (!row) return;
    row->setValue(Texts::tr(key));
    // Only the box is disabled, not the row, because a disabled widget cannot hold the focus and
    // the order-type row has to.
    row->box()->setEnabled(enabled);
    row->box()->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  };
  show(Chooser::TradeType, s->tradeTypeList.value(type), s->algorithmEnabled);
  show(Chooser::Condition, s->conditionList.value(s->conditionIndex), true);
  // A Trigger order (and a limit-only form) is limit-priced: the chooser
  // reads "限价" and does not open.
  const bool limitOnly = trigger || fixedPrice;
  // Index 0 is forced for display only; the state's priceIndex is left as it is.
  show(Chooser::PriceType, s->priceTypeList.value(limitOnly ? 0 : s->priceIndex), !limitOnly);
  show(Chooser::MarketType, s->marketTypeList.value(s->marketIndex), true);
  times_->setVisible(algo);
  times_->setTimes(AlgoManager::formatTime(s->startTime), AlgoManager::formatTime(s->endTime));
  triggerRow_->setVisible(trigger);
  // Rebuilding on each refresh would throw away the cursor position and selection while the user
  // types, so it happens only when the number of decimals has changed.
  if (triggerDecimals_ != s->scaleCount) placeTriggerField();
  chooserSlots_[size_t(Chooser::PriceType)]->setVisible(algo || fixedPrice);
  priceLine_->setVisible(!market);
  chooserSlots_[size_t(Chooser::MarketType)]->setVisible(market);
  fractionGap_->setFixedHeight(algo ? 0 : kFractionGap);
  if (account_) account_->setValue(accountText());
  search_->setSuffix(s->stockInfo ? s->stockInfo->code : QString(), s->showStockCode);
  price_->setDecimals(s->scaleCount);
  currency_->setText(s->currency);
  fractions_->setSelectedIndex(s->partIndex);
  refreshFigures();
  if (bookDirty_) {
    // The flag is cleared before the book is set, so a change reported during the redraw stays
    // marked for the next refresh.
    bookDirty_ = false;
    ++bookRefreshes_;
    // The pointer is null while no security is chosen.
    book_->setBook(TradeSharesView::Book::of(s->stockInfo.get(), s->scaleCount));
  }
}

// Titles are text keys and get translated; values are shown as they come. If figures() supplies
// fewer lines than there are labels, QList::value() yields an empty pair and the leftover labels
// are blanked instead of keeping old figures.
void TradeFormPage::refreshFigures() {
  const Figures shown = figures();
  countTitle_->setText(Texts::tr(shown.countTitle));
  countValue_->setText(shown.countValue);
  for (int i = 0; i < figureTitles_.size(); ++i) {
    const QPair<QString, QString> line = shown.lines.value(i);
    figureTitles_[i]->setText(Texts::tr(line.first));
    figureValues_[i]->setText(line.second);
  }
}

// Applies the current theme and language to the parts, so it has to run again after either
// changes. The choosers and the trigger field are recreated, the other widgets are updated in
// place, and the closing refresh() fills in the values.
void TradeFormPage::restyle() {
  if (!logic_) return;
  const ThemeColors& colors = ThemeColors::current();
  const bool buy = logic_->side() == TradeFormLogic::Side::Buy;
  const EntryFieldLook look = EntryFieldLook::ofTheme();
  price_->setLook(look);
  price_->setLabel(Texts::tr(QStringLiteral("交易价格")));
  price_->setHint(Texts::tr(buy ? QStringLiteral("买入价") : QStringLiteral("卖出价")));
  num_->setLook(look);
  num_->setLabel(Texts::tr(QStringLiteral("交易数量")));
  num_->setHint(Texts::tr(buy ? QStringLiteral("买入量") : QStringLiteral("卖出量")));
  search_->setLook(look);
  search_->retranslate();
  for (Chooser which : {Chooser::TradeType, Chooser::Condition, Chooser::PriceType, Chooser::MarketType})
    placeChooser(which);
  placeTriggerField();
  times_->setLabel(Texts::tr(QStringLiteral("起止时间")));
  fractions_->refresh();
  book_->refresh();
  currency_->setStyleSheet(PlainStyles::textOverParent(colors.textPrimary));
  countTitle_->setStyleSheet(PlainStyles::textOverParent(colors.textSecondary));
  countValue_->setStyleSheet(PlainStyles::textOverParent(colors.accent));
  for (QLabel* title : figureTitles_) title->setStyleSheet(PlainStyles::textOverParent(colors.textSecondary));
  for (QLabel* value : figureValues_) value->setStyleSheet(PlainStyles::textOverParent(colors.textPrimary));
  if (account_) account_->setColors(colors.textSecondary, colors.textPrimary, colors.inputBorder);
  scroll_->setStyleSheet(PlainStyles::transparent("QScrollArea, #tradeFormColumn"));
  restyleButton();
  // Forces the book to be set again even though no level has changed.
  bookDirty_ = true;
  refresh();
}

// The ground colour and text depend on the side and come from the controller. It is used here
// without a null test, so callers must have made one, as restyle() does.
void TradeFormPage::restyleButton() {
  ButtonStyles::Filled look;
  look.ground = logic_->sideColor();
  look.text = QColor::fromRgba(FixedColors::kTextOnDark);
  look.radius = kButtonRadius;
  look.fontPixels = kButtonFontPx;
  submit_->setStyleSheet(ButtonStyles::filled(look));
  submit_->setText(Texts::tr(logic_->submitTitle()));
}

bool TradeFormPage::event(QEvent* event) {
  // A Tab that the fields leave unhandled stops here, before the window
  // would move the focus along its own chain.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

// QWidget's own version passes the request from child to parent, so a Tab in a field also ends up
// here. Returning false leaves the focus where it is and the key unhandled; it then travels up to
// event(), which accepts it.
bool TradeFormPage::focusNextPrevChild(bool) {
  // Tab belongs to the controller's order of the fields.
  return false;
}

void TradeFormPage::mousePressEvent(QMouseEvent* event) {
  // A tap on nothing that takes the focus puts it on the form itself.
  if (logic_) logic_->formState()->pageFocus->requestFocus();
  // Accepting the press keeps it from going on to the parent widgets.
  event->accept();
}

void TradeFormPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // QRect::right() is the last column inside the rectangle, hence the added 1: a scroll area at 0
  // that is 300 wide has right() 299, and the divider starts at 300, where build() reserved its
  // space.
  const int x = scroll_->geometry().right() + 1;
  painter.fillRect(QRect(x, 0, kDividerWidth, height()), ThemeColors::current().divider);
}
