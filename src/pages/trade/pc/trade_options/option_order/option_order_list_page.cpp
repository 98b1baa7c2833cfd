/*
 * Builds the option order tab and keeps its widgets in step with the controller. Clicks and
 * choices go to the controller, while typed text is written straight into the text controllers of
 * its state. The controller's update signal then makes refreshBar and refreshPager copy the state
 * back into the widgets; the rows travel separately, through the model. The widget pointers stay
 * null until ensureBuilt has run, which the first show sees to. A theme or language change
 * restyles the existing widgets instead of building them again.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_delegate.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_options/widget/option_cell_text.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_options/widget/sideways_rows.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/seams/clock.h"
#include "utils/translation/texts.h"
#include "widgets/controls/pager.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/eliding.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The column titles over the order rows, scrolling sideways with them.
class OptionOrderHeader final : public QWidget {
 public:
  explicit OptionOrderHeader(QWidget* parent) : QWidget(parent) {
    setFixedHeight(OptionOrderColumns::kRowHeight);
    // A title cut all the same (a font narrower than the one measured) shows whole on hover.
    Eliding::mark(this);
  }
  // Until this is called, row() falls back to the header's own rectangle, so the titles would not
  // move with the rows. The pointer is only borrowed.
  void follow(const SidewaysRows* rows) { rows_ = rows; }

 protected:
  // Measures with the same font, row and cell boxes as paintEvent, so the title found under the
  // pointer is the one drawn there. If that title fits, or the pointer is over no cell, the text
  // handed on stays empty. Other events keep the default handling.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<const QHelpEvent*>(event);
    const QFontMetrics metrics(titleFont());
    const auto& columns = OptionOrderColumns::columns();
    // The rectangles are matched to the columns by index, so both lists have to stay in the same
    // order.
    const QList<QRect> cells = OptionOrderColumns::cellRects(row());
    QString whole;
    for (int i = 0; i < cells.size(); ++i) {
      const QString title = Texts::tr(QString::fromUtf8(columns[i].titleKey));
      const QRect box = OptionOrderColumns::cellBox(cells[i]);
      if (cells[i].contains(help->pos()) && OptionCellText::fit(metrics, box, title) == OptionCellText::Fit::kCut)
        whole = title;
    }
    Eliding::showWholeText(*help, whole, this);
    return true;
  }

  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = ThemeColors::current();
    QPainter painter(this);
    painter.fillRect(rect(), colors.background);
    painter.setFont(titleFont());
    painter.setPen(colors.textColumnTitle);
    const auto& columns = OptionOrderColumns::columns();
    const QList<QRect> cells = OptionOrderColumns::cellRects(row());
    for (int i = 0; i < cells.size(); ++i) {
      // The first title is left-aligned, the others are centred in their cells.
      OptionCellText::draw(&painter, OptionOrderColumns::cellBox(cells[i]), i == 0 ? Qt::AlignLeft : Qt::AlignHCenter,
                           Texts::tr(QString::fromUtf8(columns[i].titleKey)));
    }
    painter.setPen(QPen(colors.divider, 0.4));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
  }

 private:
  QRect row() const { return rows_ ? rows_->titleRow() : rect(); }
  QFont titleFont() const {
    QFont made = font();
    made.setPixelSize(OptionOrderColumns::titleFontSize());
    return made;
  }

  const SidewaysRows* rows_ = nullptr;
};

// Today in local time, taken from the replaceable clock rather than from the system directly, so a
// substituted clock also decides the date offered in the range dialog.
QDate todayDate() { return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()).date(); }

}  // namespace

// Creates no widgets and no controller yet. The registry's current owner is kept here because the
// controller may be registered much later, at the first show, when another owner could be current.
OptionOrderListPage::OptionOrderListPage(QWidget* parent, OptionOrderServices services)
    : QWidget(parent), services_(std::move(services)), owner_(ControllerRegistry::owner()) {
  setAutoFillBackground(true);
}

// Builds before the base class handles the event, so the page already has its layout and widgets
// when it appears.
void OptionOrderListPage::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
}

void OptionOrderListPage::ensureBuilt() {
  // A set logic_ marks the page as built, so later shows end here and add no second set of widgets
  // or connections.
  if (logic_) return;
  // A controller that is already registered is taken as it is, with the services it was created
  // with; services_ reaches only a controller created here.
  logic_ = ControllerRegistry::find<OptionOrderListLogic>();
  if (!logic_) {
    // Puts the owner remembered by the constructor in force for the registration below, in place
    // of whichever owner is current now.
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = ControllerRegistry::put(new OptionOrderListLogic(services_));
  }
  OptionOrderListLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 0, 10, 10);
  column->setSpacing(0);
  bar_ = new WrappingRow(kBarHeight, this);
  column->addWidget(bar_);
  // The concrete type is needed for follow() further down; the member is a plain QWidget because
  // this class is local to the .cpp.
  auto* header = new OptionOrderHeader(this);
  header_ = header;
  column->addWidget(header_);

  model_ = new OptionOrderModel(logic, this);
  delegate_ = new OptionOrderDelegate(model_, this);
  list_ = new QTreeView(this);
  list_->setRootIsDecorated(false);
  list_->setIndentation(0);
  list_->setItemsExpandable(false);
  // The view may then take one row's height for the whole list, so the delegate has to give the
  // rows equal heights.
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  // A text too long for its cell even on two lines (a longer order number
  // than expected) is cut; it shows whole on hover.
  Eliding::markColumn(list_, 0);
  column->addWidget(list_, 1);
  // Every column readable: a lists area narrower than the columns need scrolls sideways.
  rows_ = new SidewaysRows(list_, header_, OptionOrderColumns::kRowHeight, OptionOrderColumns::leastRowWidth);
  header->follow(rows_);
  pagerRow_ = new QWidget(this);
  column->addWidget(pagerRow_);

  // The controller is the context object of both delegate connections, so they end when it is
  // destroyed.
  connect(delegate_, &OptionOrderDelegate::detailClicked, logic,
          QDLogic::forward(logic, [](OptionOrderListLogic* l, const UnderlyingOrderInfo& o) { l->orderDetail(o); }));
  connect(delegate_, &OptionOrderDelegate::revokeClicked, logic,
          QDLogic::forward(logic, [](OptionOrderListLogic* l, qint64 id) { l->revokeOrder(id); }));
  // Second step of a revoke: revokeOrder has emitted the id, the question is asked here, and only
  // a confirmation carries the same id on to confirmRevoke.
  connect(logic, &OptionOrderListLogic::revokeConfirmRequested, this, [this](qint64 id) {
    CustomRuvoDialog::ask(window(), Texts::tr(QStringLiteral("确定要撤销此订单吗?")),
                          QDLogic::forward(logic_.data(), [id](OptionOrderListLogic* l) { l->confirmRevoke(id); }));
  });
  connect(logic, &OptionOrderListLogic::detailReady, this, [this](const UnderlyingDetail& d) { openDetail(d); });
  // These slots can be reached before the bar exists, which is why refreshBar checks orderNo_
  // first.
  connect(logic, &QDLogic::updateRequested, this, [this] {
    refreshBar();
    refreshPager();
  });
  // The expansion belongs to the trade page and not to this controller's state, so the update
  // signal above does not cover it. The hook is optional and may be left empty.
  if (services_.onExpansionChanged) services_.onExpansionChanged(this, [this] { refreshPager(); });
  buildBar();
  buildPager();
  // The pager is refreshed after its restyling because restylePager leaves the count text alone.
  // The rows are painted by the delegate, so they need a viewport repaint to pick up new colours
  // and texts.
  DisplayChanges::onThemeOrLanguage(this, [this] {
    restyleBar();
    restylePager();
    refreshPager();
    rows_->refit();
    list_->viewport()->update();
  });
}

namespace {

// The bar's two entry fields and its buttons.
struct OrderBarField {
  // The Chinese text is also the key that the translation is looked up by.
  const char* key;
  int labelWidth;
};
constexpr OrderBarField kOrderNoField{"订单编号", 60};
constexpr OrderBarField kCodeOrNameField{"名称/代码", 70};

// Used for building and for restyling, so both give the same look: 100 wide in Chinese, 120 in
// other languages, and at most 20 characters of input.
MyAlertFieldOptions orderBarFieldLook(const OrderBarField& field) {
  const int width = Texts::isChineseLocale() ? OptionOrderListPage::kFieldWidth : OptionOrderListPage::kFieldWidthOther;
  MyAlertFieldOptions o =
      OptionFormLook::field(QString::fromUtf8(field.key), field.labelWidth, width, QStringLiteral("请输入"));
  o.height = OptionOrderListPage::kFieldHeight;
  o.maxLength = 20;
  return o;
}

// value() yields an empty string for an index outside the list, where operator[] would require a
// valid one.
MyAlertButtonOptions orderTypeLook(const OptionOrderListState& s) {
  MyAlertButtonOptions type = OptionFormLook::chooser(
      QStringLiteral("订单类型"), OptionOrderListPage::chooserTitleWidth(QStringLiteral("订单类型")),
      OptionOrderListPage::kChooserWidth, Texts::tr(s.orderList.value(s.orderTypeIndex)));
  type.fontSize = Texts::isChineseLocale() ? 14 : 13;
  return type;
}

MyAlertButtonOptions statusLook(const OptionOrderListState& s) {
  return OptionFormLook::chooser(QStringLiteral("状态"), OptionOrderListPage::chooserTitleWidth(QStringLiteral("状态")),
                                 OptionOrderListPage::kChooserWidth, Texts::tr(s.statusList.value(s.statusIndex)));
}

}  // namespace

// Any key other than "状态" counts as the order type, so the starting width is 35 or 65. In Chinese
// it is returned unchanged; otherwise fittedWidth adapts it to the translated title. The choice
// popups use the same width, which keeps them in line with their choosers.
int OptionOrderListPage::chooserTitleWidth(const QString& titleKey) {
  const int width = titleKey == QStringLiteral("状态") ? kStatusLabel : kOrderTypeLabel;
  if (Texts::isChineseLocale()) return width;
  return OptionFormLook::fittedWidth(titleKey, width, OptionFormLook::kTitleRoom);
}

void OptionOrderListPage::buildBar() {
  OptionOrderListLogic* logic = logic_;
  OptionOrderListState& s = *logic->state();
  // Three parts, side by side where the lists area has room, else one under
  // another: the two fields, the two choosers, the dates and buttons.
  QHBoxLayout* row = bar_->addRow({}, 10);

  // row is captured by reference, so the field lands in whichever row is current at the call. Both
  // fields must therefore be made before row is reassigned below.
  auto field = [&](const OrderBarField& look, TextController* text) {
    MyAlertFieldOptions o = orderBarFieldLook(look);
    o.text = text->text();
    // Typing only stores the text in the state; no method of the controller is called, so a filter
    // takes effect with a later query.
    o.onChanged = [text](const QString& t) { text->setText(t); };
    auto* page = new MyAlertFieldPage(o, bar_);
    row->addWidget(page);
    return page;
  };
  orderNo_ = field(kOrderNoField, &s.orderNoController);
  codeOrName_ = field(kCodeOrNameField, &s.codeOrNameController);
  row->addStretch(1);

  row = bar_->addRow(QMargins(10, 0, 0, 0), 10);

  orderType_ = new MyAlertButtonPage(orderTypeLook(s), bar_);
  orderType_->box()->setOnTap([this] { showOrderTypeChoices(); });
  row->addWidget(orderType_);
  status_ = new MyAlertButtonPage(statusLook(s), bar_);
  status_->box()->setOnTap([this] { showStatusChoices(); });
  row->addWidget(status_);
  row->addStretch(1);

  row = bar_->addRow(QMargins(10, 0, 0, 0), 10, 1);

  auto* dateBox = new QWidget(bar_);
  auto* dateRow = new QHBoxLayout(dateBox);
  dateRow->setContentsMargins(0, 0, 0, 0);
  dateRow->setSpacing(5);
  // Both date labels start empty; restyleBar, at the end of this method, gives them their texts.
  dateTitle_ = OptionFormLook::label(QString(), dateBox);
  dateTitle_->setMinimumWidth(60);
  dateRow->addWidget(dateTitle_);
  date_ = OptionFormLook::label(QString(), dateBox);
  date_->setFixedSize(kDateWidth, OptionFormLook::kRowHeight);
  date_->setAlignment(Qt::AlignCenter);
  date_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
  date_->installEventFilter(this);
  dateRow->addWidget(date_);
  row->addWidget(dateBox);

  // Takes a controller method without arguments and keeps the member pointer by value, because the
  // click comes long after this function has returned.
  auto button = [&](const char* key, void (OptionOrderListLogic::*step)()) {
    RuvoButtonPage* b = OptionFormLook::filterButton(QString::fromUtf8(key), bar_);
    connect(b, &QPushButton::clicked, logic,
            QDLogic::forward(logic, [step](OptionOrderListLogic* l) { (l->*step)(); }));
    row->addWidget(b);
    return b;
  };
  lookUp_ = button("查询", &OptionOrderListLogic::lookUp);
  reset_ = button("重置", &OptionOrderListLogic::resetCondition);
  row->addStretch(1);
  // Has to come last, since it touches every widget of the bar. It also styles list_, which
  // ensureBuilt has created before calling buildBar.
  restyleBar();
}

void OptionOrderListPage::restyleBar() {
  const OptionOrderListState& s = *logic_->state();
  const ThemeColors& colors = ThemeColors::current();
  // This colour becomes visible through the auto-fill switched on in the constructor.
  PaletteColors::set(this, QPalette::Window, colors.background);
  list_->setStyleSheet(PlainStyles::ground("QListView", colors.background));
  for (auto [field, look] : {std::pair{orderNo_, kOrderNoField}, std::pair{codeOrName_, kCodeOrNameField}}) {
    const MyAlertFieldOptions o = orderBarFieldLook(look);
    field->setLook(o);
    // The width depends on the language, so a switch has to resize the inner field as well as
    // replace the look.
    field->field()->setFixedWidth(o.fieldWidth);
  }
  orderType_->setLook(orderTypeLook(s));
  status_->setLook(statusLook(s));
  dateTitle_->setText(Texts::tr(QStringLiteral("日期范围")));
  OptionFormLook::restyleLabel(dateTitle_);
  OptionFormLook::restyleLabel(date_);
  date_->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"), {.border = colors.inputBorder, .radius = 2}));
  OptionFormLook::restyleFilterButton(lookUp_, QStringLiteral("查询"));
  OptionFormLook::restyleFilterButton(reset_, QStringLiteral("重置"));
  refreshBar();  // the date box's text is translated too
}

void OptionOrderListPage::refreshBar() {
  if (!logic_ || !orderNo_) return;
  const OptionOrderListState& s = *logic_->state();
  // Written only when different: after typing, the state already holds the same text, and setting
  // it again would move the cursor to the end. A difference means the text was changed from the
  // controller's side.
  if (orderNo_->field()->text() != s.orderNoController.text()) orderNo_->field()->setText(s.orderNoController.text());
  if (codeOrName_->field()->text() != s.codeOrNameController.text())
    codeOrName_->field()->setText(s.codeOrNameController.text());
  orderType_->setValue(Texts::tr(s.orderList.value(s.orderTypeIndex)));
  status_->setValue(Texts::tr(s.statusList.value(s.statusIndex)));
  // Only the start date is tested, so the two dates are expected to be set and cleared together.
  date_->setText(s.startDate.isEmpty() ? Texts::tr(QStringLiteral("请选择日期")) : s.startDate + u'~' + s.endDate);
}

void OptionOrderListPage::buildPager() {
  const OptionOrderListState& s = *logic_->state();
  auto* row = new QHBoxLayout(pagerRow_);
  row->setContentsMargins(0, 0, 0, 0);
  count_ = OptionFormLook::label(QString(), pagerRow_, false, 16);
  row->addWidget(count_);
  row->addStretch(1);
  // The pager is created even if it is not to be seen yet; refreshPager decides that and later
  // updates this same object.
  pager_ = new Pager(s.currentPage, QColor::fromRgba(FixedColors::kConfirmText), ThemeColors::current().textPrimary,
                     QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int page) { l->choosePage(page); }),
                     ThemeColors::current().textSecondary, int(s.pageCount), pagerRow_);
  row->addWidget(pager_);
  row->addStretch(1);
  refreshPager();
}

// Needs both an expanded list and at least two pages: expanded with pageCount 2 makes the row 44
// high, while pageCount 1 or a collapsed list makes it 0. A missing optionListExpanded hook counts
// as collapsed.
void OptionOrderListPage::refreshPager() {
  if (!logic_) return;
  const OptionOrderListState& s = *logic_->state();
  const bool expanded = services_.optionListExpanded && services_.optionListExpanded();
  // The public accessors countLabel() and pager() also go by this flag and return null while it is
  // false.
  pagerShown_ = expanded && s.pageCount >= 2;
  pagerRow_->setFixedHeight(pagerShown_ ? kPagerHeight : 0);
  count_->setVisible(pagerShown_);
  pager_->setVisible(pagerShown_);
  // The hidden widgets may keep old values, as they are filled again in the same call that next
  // shows them.
  if (!pagerShown_) return;
  count_->setText(Texts::tr(QStringLiteral("共")) + QString::number(s.totalCount) + Texts::tr(QStringLiteral("条")));
  pager_->setPosition(int(s.currentPage), int(s.pageCount));
}

void OptionOrderListPage::restylePager() {
  const ThemeColors& colors = ThemeColors::current();
  OptionFormLook::restyleLabel(count_);
  pager_->setColors(QColor::fromRgba(FixedColors::kConfirmText), colors.textPrimary, colors.textSecondary);
  pager_->retranslate();
}

// The popup works with positions in statusList, and the chosen position goes unchanged to
// selectStatusType, so the list must not be filtered or sorted on the way.
void OptionOrderListPage::showStatusChoices() {
  if (!logic_) return;
  AlgoSelectPop::showBelow(
      status_, logic_->state()->statusList,
      QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int i) { l->selectStatusType(i); }),
      {chooserTitleWidth(QStringLiteral("状态")), OptionFormLook::kRowHeight, kChooserWidth, 120});
}

// The last number allows 30 for each choice, so the three order types give 90. The eight statuses
// would come to 240 by that measure but are given a fixed 120.
void OptionOrderListPage::showOrderTypeChoices() {
  if (!logic_) return;
  const QStringList& types = logic_->state()->orderList;
  AlgoSelectPop::showBelow(
      orderType_, types, QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int i) { l->selectOrderType(i); }),
      {chooserTitleWidth(QStringLiteral("订单类型")), OptionFormLook::kRowHeight, kChooserWidth,
       int(types.size()) * 30});
}

void OptionOrderListPage::showDateRangeDialog() {
  if (!logic_) return;
  const OptionOrderListState& s = *logic_->state();
  const QDate today = todayDate();
  DateRangeDialog::Options options = DateRangeDialog::forHistory(QDate::fromString(s.startDate, Qt::ISODate),
                                                                 QDate::fromString(s.endDate, Qt::ISODate));
  // An empty or unreadable date string parses to an invalid QDate. Each end is replaced by today
  // on its own, so a valid other end is kept.
  if (!options.start.isValid()) options.start = today;
  if (!options.end.isValid()) options.end = today;
  // The answer comes later, when the controller may be gone or closed. The captured QPointer turns
  // null in the first case and isClosed covers the second; a dialog that returns no range changes
  // nothing.
  DateRangeDialog::open(window(), options, [logic = logic_](const std::optional<DateRangeDialog::Range>& range) {
    if (range && logic && !logic->isClosed()) logic->updateTime(range->first, range->second);
  });
}

bool OptionOrderListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == date_ && event->type() == QEvent::MouseButtonRelease) {
    showDateRangeDialog();
    // Returning true stops the release here, so the label does not handle it as well.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Hands on the page's own services, so the detail dialog works with the same set, including a
// substituted one.
void OptionOrderListPage::openDetail(const UnderlyingDetail& detail) {
  BuildDetailPage::open(window(), detail, services_);
}

// Out of line: the controller's type is only declared in the header.
OptionOrderListLogic* OptionOrderListPage::logic() const { return logic_; }
