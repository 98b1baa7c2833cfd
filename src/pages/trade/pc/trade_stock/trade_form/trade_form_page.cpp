#include "pages/trade/pc/trade_stock/trade_form/trade_form_page.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/my_alert_button_page.h"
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

const InsertionOrderedMap<StockRef>* registeredUniverse() {
  if (MainLogic* main = ControllerRegistry::find<MainLogic>())
    if (main->splashState()) return &main->splashState()->stockListMaps;
  if (SplashLogic* splash = ControllerRegistry::find<SplashLogic>()) return &splash->state()->stockListMaps;
  return nullptr;
}

QLabel* plainLabel(QWidget* parent, int fontPx) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(StyleText::pixelFont(fontPx));
  return label;
}

QWidget* gapOf(QWidget* parent, int height) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(height);
  return gap;
}

}  // namespace

TradeFormPage::TradeFormPage(TradeFormLogic* logic, const InsertionOrderedMap<StockRef>* universe, QWidget* parent,
                             const TradeFormLayout& layout)
    : QWidget(parent), logic_(logic), layout_(layout) {
  setFocusPolicy(Qt::ClickFocus);
  build(universe ? universe : registeredUniverse());
  coalescer_ = new FrameCoalescer(logic, QString(), [this] { refresh(); }, this);
  connect(logic, &TradeFormLogic::bookChanged, this, [this] {
    bookDirty_ = true;
    coalescer_->markDirty();
  });
}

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
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(buildColumn(universe));
  left->addWidget(scroll_, 1);

  buttonRow_ = new QWidget(this);
  buttonRow_->setFixedSize(kColumnWidth, kButtonHeight);
  submit_ = new QPushButton(buttonRow_);
  submit_->setObjectName(QStringLiteral("tradeFormSubmit"));
  submit_->setFixedSize(kButtonWidth, kButtonHeight);
  submit_->move((kColumnWidth - kButtonWidth) / 2, 0);
  submit_->setAutoDefault(false);
  submit_->setDefault(false);
  submit_->setFocusPolicy(Qt::ClickFocus);
  submit_->setCursor(Qt::PointingHandCursor);
  FocusNodeBinding::bind(submit_, s->submitFocus.get());
  connect(submit_, &QPushButton::clicked, logic_, QDLogic::forward(logic_.data(), [](TradeFormLogic* l) { l->submit(); }));
  left->addWidget(buttonRow_);
  left->addSpacing(layout_.bottomGap);
  row->addLayout(left);

  row->addSpacing(kDividerWidth);
  book_ = new TradeSharesView(QDLogic::forward(logic_.data(), [](TradeFormLogic* l, const QString& price) {
                                l->takeBookPrice(price);
                              }),
                              this);
  book_->setFixedWidth(EntryMetrics::kBookWidth);
  row->addWidget(book_);
  row->addStretch(1);
}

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
  const auto addGap = [this, column, rows] {
    gaps_.append(gapOf(column, layout_.rowGap));
    rows->addWidget(gaps_.last());
  };

  const ThemeColors& colors = ThemeColors::current();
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

  MyAlertButtonOptions chooser;
  chooser.titleWidth = EntryMetrics::kLabelWidth;
  chooser.leadingWidth = EntryMetrics::kGap;
  chooser.fieldWidth = kChooserWidth;
  chooser.height = EntryMetrics::kRowHeight;
  chooser.fontSize = EntryMetrics::kFontPx;
  chooser.titleColor = colors.textSecondary;
  chooser.valueColor = colors.textPrimary;
  chooser.hintColor = colors.textMuted;
  chooser.borderColor = colors.inputBorder;
  if (layout_.orderTypeRow) {
    MyAlertButtonOptions type = chooser;
    type.title = Texts::tr(QStringLiteral("委托类别"));
    type.value = Texts::tr(s->tradeTypeList.value(s->tradeTypeIndex));
    type.enabled = s->algorithmEnabled;
    tradeType_ = new MyAlertButtonPage(type, column);
    // The row, not its box, holds the focus: the box is disabled for most users.
    tradeType_->setFocusPolicy(Qt::ClickFocus);
    FocusNodeBinding::bind(tradeType_, s->tradeTypeFocus.get());
    rows->addWidget(tradeType_);
    addGap();
  }

  SearchCodePopView::Params search;
  search.universe = universe;
  search.text = s->stockCodeVC.get();
  search.focus = s->stockCodeFocus.get();
  search.onList = QDLogic::forward(logic, [](TradeFormLogic* l, const QList<StockRef>& list) { l->setSearchList(list); });
  search.onSelect = QDLogic::forward(logic, [](TradeFormLogic* l, const StockRef& stock) { l->getStockData(stock); });
  search.onChanged = QDLogic::forward(logic, [](TradeFormLogic* l) { l->codeAndNameChange(); });
  search_ = new SearchCodePopView(search, column);
  rows->addWidget(search_);
  addGap();

  if (layout_.fixedPriceTypeRow) {
    MyAlertButtonOptions priceType = chooser;
    priceType.title = Texts::tr(QStringLiteral("价格类型"));
    priceType.value = Texts::tr(s->priceTypeList.value(0));
    priceType.enabled = false;
    priceType_ = new MyAlertButtonPage(priceType, column);
    rows->addWidget(priceType_);
    addGap();
  }

  auto* priceLine = new QHBoxLayout();
  priceLine->setContentsMargins(0, 0, 0, 0);
  priceLine->setSpacing(0);
  AddSubButtonPage::Params price;
  price.fieldWidth = EntryMetrics::kPriceFieldWidth;
  price.text = s->tradePriceVC.get();
  price.focus = s->tradePriceFocus.get();
  price.decimals = s->scaleCount;
  price.onChanged = QDLogic::forward(logic, [](TradeFormLogic* l, const QString& text) { l->priceChange(text); });
  price.onStep = QDLogic::forward(logic, [](TradeFormLogic* l, bool up) { l->pricePlusOrReduce(up); });
  price_ = new AddSubButtonPage(price, column);
  price_->setFixedWidth(EntryMetrics::kGap + EntryMetrics::kLabelWidth + EntryMetrics::kPriceFieldWidth);
  priceLine->addWidget(price_);
  priceLine->addSpacing(kCurrencyGap);
  currency_ = plainLabel(column, EntryMetrics::kFontPx);
  priceLine->addWidget(currency_);
  priceLine->addStretch(1);
  rows->addLayout(priceLine);
  addGap();

  AddSubButtonPage::Params num;
  num.fieldWidth = EntryMetrics::kQuantityFieldWidth;
  num.text = s->tradeNumVC.get();
  num.focus = s->tradeNumFocus.get();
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
  rows->addSpacing(kBottomGap);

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
  rows->addStretch(1);
  return column;
}

QString TradeFormPage::accountText() const {
  return Texts::tr(QStringLiteral("证券")) + u' ' + logic_->formState()->accountNo;
}

QLabel* TradeFormPage::figureLine(int index) const { return figureValues_.value(index); }

QPushButton* TradeFormPage::submitButton() const { return logic_ && logic_->showsSubmit() ? submit_ : nullptr; }

QList<int> TradeFormPage::rowGaps() const {
  QList<int> heights;
  for (const QWidget* gap : gaps_) heights.append(gap->height());
  return heights;
}

void TradeFormPage::refresh() {
  if (!logic_) return;
  const TradeFormState* s = logic_->formState();
  qfii_->setShow(s->isQfii);
  const int gap = s->tradeTypeIndex != 0 ? kAlgoRowGap : s->isQfii ? layout_.qfiiRowGap : layout_.rowGap;
  for (QWidget* g : gaps_) g->setFixedHeight(gap);
  if (tradeType_) {
    tradeType_->setValue(Texts::tr(s->tradeTypeList.value(s->tradeTypeIndex)));
    tradeType_->box()->setEnabled(s->algorithmEnabled);
  }
  if (account_) account_->setValue(accountText());
  search_->setSuffix(s->stockInfo ? s->stockInfo->code : QString(), s->showStockCode);
  price_->setDecimals(s->scaleCount);
  currency_->setText(s->currency);
  fractions_->setSelectedIndex(s->partIndex);
  refreshFigures();
  submit_->setVisible(logic_->showsSubmit());
  if (bookDirty_) {
    bookDirty_ = false;
    ++bookRefreshes_;
    book_->setBook(TradeSharesView::Book::of(s->stockInfo.get(), s->scaleCount));
  }
}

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
  fractions_->refresh();
  book_->refresh();
  currency_->setStyleSheet(PlainStyles::textOverParent(colors.textPrimary));
  countTitle_->setStyleSheet(PlainStyles::textOverParent(colors.textSecondary));
  countValue_->setStyleSheet(PlainStyles::textOverParent(colors.accent));
  for (QLabel* title : figureTitles_) title->setStyleSheet(PlainStyles::textOverParent(colors.textSecondary));
  for (QLabel* value : figureValues_) value->setStyleSheet(PlainStyles::textOverParent(colors.textPrimary));
  if (account_) account_->setColors(colors.textSecondary, colors.textPrimary, colors.inputBorder);
  if (priceType_) priceType_->setValue(Texts::tr(logic_->formState()->priceTypeList.value(0)));
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, #tradeFormColumn { background: transparent; }"));
  restyleButton();
  bookDirty_ = true;
  refresh();
}

void TradeFormPage::restyleButton() {
  ButtonStyles::Filled look;
  look.ground = logic_->sideColor();
  look.text = Qt::white;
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

bool TradeFormPage::focusNextPrevChild(bool) {
  // Tab belongs to the controller's order of the fields.
  return false;
}

void TradeFormPage::mousePressEvent(QMouseEvent* event) {
  // A tap on nothing that takes the focus puts it on the form itself.
  if (logic_) logic_->formState()->pageFocus->requestFocus();
  event->accept();
}

void TradeFormPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int x = scroll_->geometry().right() + 1;
  painter.fillRect(QRect(x, 0, kDividerWidth, height()), ThemeColors::current().divider);
}
