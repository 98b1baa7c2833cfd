#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_delegate.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/seams/clock.h"
#include "utils/translation/texts.h"
#include "widgets/controls/pager.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QRgb kQueryBorder = 0xFF1E6FAF;

// The column titles over the order rows.
class OptionOrderHeader final : public QWidget {
 public:
  explicit OptionOrderHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(OptionOrderColumns::kRowHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = ThemeColors::current();
    QPainter painter(this);
    painter.fillRect(rect(), colors.background);
    QFont font = painter.font();
    font.setPixelSize(OptionOrderColumns::titleFontSize());
    painter.setFont(font);
    painter.setPen(colors.textColumnTitle);
    const auto& columns = OptionOrderColumns::columns();
    const QList<QRect> cells = OptionOrderColumns::cellRects(rect());
    for (int i = 0; i < cells.size(); ++i) {
      const QRect box = cells[i].adjusted(2, 0, -2, 0);
      const QString title = Texts::tr(QString::fromUtf8(columns[i].titleKey));
      painter.drawText(box, (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                       painter.fontMetrics().elidedText(title, Qt::ElideRight, box.width()));
    }
    painter.setPen(QPen(colors.divider, 0.4));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
  }
};

RuvoButtonPage::Look queryButtonLook(const QString& key, int width) {
  RuvoButtonPage::Look look = OptionFormLook::outlinedButton(key, width);
  look.textColor = QColor::fromRgba(FixedColors::kLink);
  look.borderColor = QColor::fromRgba(kQueryBorder);
  return look;
}

QDate todayDate() { return QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()).date(); }

}  // namespace

OptionOrderListPage::OptionOrderListPage(QWidget* parent, OptionOrderServices services)
    : QWidget(parent), services_(std::move(services)), owner_(ControllerRegistry::owner()) {
  setAutoFillBackground(true);
}

void OptionOrderListPage::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
}

void OptionOrderListPage::ensureBuilt() {
  if (logic_) return;
  logic_ = ControllerRegistry::find<OptionOrderListLogic>();
  if (!logic_) {
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = ControllerRegistry::put(new OptionOrderListLogic(services_));
  }
  OptionOrderListLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 0, 10, 10);
  column->setSpacing(0);
  bar_ = new QWidget(this);
  bar_->setFixedHeight(kBarHeight);
  column->addWidget(bar_);
  header_ = new OptionOrderHeader(this);
  column->addWidget(header_);

  model_ = new OptionOrderModel(logic, this);
  delegate_ = new OptionOrderDelegate(model_, this);
  list_ = new QListView(this);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  column->addWidget(list_, 1);
  pagerRow_ = new QWidget(this);
  column->addWidget(pagerRow_);

  connect(delegate_, &OptionOrderDelegate::detailClicked, logic,
          QDLogic::forward(logic, [](OptionOrderListLogic* l, const UnderlyingOrderInfo& o) { l->orderDetail(o); }));
  connect(delegate_, &OptionOrderDelegate::revokeClicked, logic,
          QDLogic::forward(logic, [](OptionOrderListLogic* l, qint64 id) { l->revokeOrder(id); }));
  connect(logic, &OptionOrderListLogic::revokeConfirmRequested, this, [this](qint64 id) {
    CustomRuvoDialog::ask(window(), Texts::tr(QStringLiteral("确定要撤销此订单吗?")),
                          QDLogic::forward(logic_.data(), [id](OptionOrderListLogic* l) { l->confirmRevoke(id); }));
  });
  connect(logic, &OptionOrderListLogic::detailReady, this, [this](const UnderlyingDetail& d) { openDetail(d); });
  connect(logic, &QDLogic::updateRequested, this, [this] {
    refreshBar();
    rebuildPager();
  });
  if (services_.onExpansionChanged) services_.onExpansionChanged(this, [this] { rebuildPager(); });
  buildBar();
  rebuildPager();
  DisplayChanges::onThemeOrLanguage(this, [this] {
    buildBar();
    rebuildPager();
    header_->update();
    list_->viewport()->update();
  });
}

void OptionOrderListPage::buildBar() {
  OptionOrderListLogic* logic = logic_;
  OptionOrderListState& s = *logic->state();
  const ThemeColors& colors = ThemeColors::current();
  QPalette ground = palette();
  ground.setColor(QPalette::Window, colors.background);
  setPalette(ground);
  list_->setStyleSheet(QStringLiteral("QListView { background: %1; border: none; }").arg(colors.background.name()));
  qDeleteAll(bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete bar_->layout();
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);

  auto field = [&](const char* key, int labelWidth, TextController* text) {
    MyAlertFieldOptions o = OptionFormLook::field(QString::fromUtf8(key), labelWidth, 100, QStringLiteral("请输入"));
    o.height = kFieldHeight;
    o.maxLength = 20;
    o.text = text->text();
    o.onChanged = [text](const QString& t) { text->setText(t); };
    auto* page = new MyAlertFieldPage(o, bar_);
    row->addWidget(page);
    return page;
  };
  orderNo_ = field("订单编号", 60, &s.orderNoController);
  codeOrName_ = field("名称/代码", 70, &s.codeOrNameController);

  MyAlertButtonOptions type = OptionFormLook::chooser(QStringLiteral("订单类型"), kOrderTypeLabel, kChooserWidth,
                                                      Texts::tr(s.orderList.value(s.orderTypeIndex)));
  type.fontSize = Texts::isChineseLocale() ? 14 : 13;
  orderType_ = new MyAlertButtonPage(type, bar_);
  orderType_->box()->setOnTap([this] { showOrderTypeChoices(); });
  row->addWidget(orderType_);
  status_ = new MyAlertButtonPage(OptionFormLook::chooser(QStringLiteral("状态"), kStatusLabel, kChooserWidth,
                                                          Texts::tr(s.statusList.value(s.statusIndex))),
                                  bar_);
  status_->box()->setOnTap([this] { showStatusChoices(); });
  row->addWidget(status_);

  auto* dateBox = new QWidget(bar_);
  auto* dateRow = new QHBoxLayout(dateBox);
  dateRow->setContentsMargins(0, 0, 0, 0);
  dateRow->setSpacing(5);
  QLabel* dateTitle = OptionFormLook::label(Texts::tr(QStringLiteral("日期范围")), dateBox);
  dateTitle->setMinimumWidth(60);
  dateRow->addWidget(dateTitle);
  date_ = OptionFormLook::label(QString(), dateBox);
  date_->setFixedSize(kDateWidth, OptionFormLook::kRowHeight);
  date_->setAlignment(Qt::AlignCenter);
  date_->setCursor(Qt::PointingHandCursor);
  date_->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 2px; }")
                           .arg(colors.inputBorder.name()));
  date_->installEventFilter(this);
  dateRow->addWidget(date_);
  row->addWidget(dateBox);

  QFont font;
  font.setPixelSize(OptionFormLook::kFontSize);
  const QFontMetrics metrics(font);
  auto button = [&](const char* key, void (OptionOrderListLogic::*step)()) {
    const QString text = Texts::tr(QString::fromUtf8(key));
    auto* b = new RuvoButtonPage(queryButtonLook(QString::fromUtf8(key), std::max(50, metrics.horizontalAdvance(text) + 16)),
                                 bar_);
    connect(b, &QPushButton::clicked, logic, QDLogic::forward(logic, [step](OptionOrderListLogic* l) { (l->*step)(); }));
    row->addWidget(b);
    return b;
  };
  lookUp_ = button("查询", &OptionOrderListLogic::lookUp);
  reset_ = button("重置", &OptionOrderListLogic::resetCondition);
  row->addStretch(1);
  refreshBar();
}

void OptionOrderListPage::refreshBar() {
  if (!logic_ || !orderNo_) return;
  const OptionOrderListState& s = *logic_->state();
  if (orderNo_->field()->text() != s.orderNoController.text()) orderNo_->field()->setText(s.orderNoController.text());
  if (codeOrName_->field()->text() != s.codeOrNameController.text())
    codeOrName_->field()->setText(s.codeOrNameController.text());
  orderType_->setValue(Texts::tr(s.orderList.value(s.orderTypeIndex)));
  status_->setValue(Texts::tr(s.statusList.value(s.statusIndex)));
  date_->setText(s.startDate.isEmpty() ? Texts::tr(QStringLiteral("请选择日期"))
                                       : s.startDate + u'~' + s.endDate);
}

void OptionOrderListPage::rebuildPager() {
  if (!logic_) return;
  const OptionOrderListState& s = *logic_->state();
  qDeleteAll(pagerRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete pagerRow_->layout();
  count_ = nullptr;
  pager_ = nullptr;
  const bool expanded = services_.optionListExpanded && services_.optionListExpanded();
  if (!expanded || s.pageCount < 2) {
    pagerRow_->setFixedHeight(0);
    return;
  }
  pagerRow_->setFixedHeight(kPagerHeight);
  const ThemeColors& colors = ThemeColors::current();
  auto* row = new QHBoxLayout(pagerRow_);
  row->setContentsMargins(0, 0, 0, 0);
  count_ = OptionFormLook::label(Texts::tr(QStringLiteral("共")) + QString::number(s.totalCount) +
                                     Texts::tr(QStringLiteral("条")),
                                 pagerRow_, false, 16);
  row->addWidget(count_);
  row->addStretch(1);
  pager_ = new Pager(s.currentPage, QColor(Qt::black), colors.textPrimary,
                     QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int page) { l->choosePage(page); }),
                     colors.textSecondary, int(s.pageCount), pagerRow_);
  row->addWidget(pager_);
  row->addStretch(1);
}

void OptionOrderListPage::showStatusChoices() {
  if (!logic_) return;
  AlgoSelectPop::showBelow(
      status_, logic_->state()->statusList,
      QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int i) { l->selectStatusType(i); }),
      {kStatusLabel, OptionFormLook::kRowHeight, kChooserWidth, 120});
}

void OptionOrderListPage::showOrderTypeChoices() {
  if (!logic_) return;
  const QStringList& types = logic_->state()->orderList;
  AlgoSelectPop::showBelow(
      orderType_, types,
      QDLogic::forward(logic_.data(), [](OptionOrderListLogic* l, int i) { l->selectOrderType(i); }),
      {kOrderTypeLabel, OptionFormLook::kRowHeight, kChooserWidth, int(types.size()) * 30});
}

void OptionOrderListPage::showDateRangeDialog() {
  if (!logic_) return;
  const OptionOrderListState& s = *logic_->state();
  const QDate today = todayDate();
  DateRangeDialog::Options options = DateRangeDialog::forHistory(
      QDate::fromString(s.startDate, Qt::ISODate), QDate::fromString(s.endDate, Qt::ISODate));
  if (!options.start.isValid()) options.start = today;
  if (!options.end.isValid()) options.end = today;
  options.locale = QLocale(QLocale::Chinese, QLocale::China);
  DateRangeDialog::open(window(), options,
                        [logic = logic_](const std::optional<DateRangeDialog::Range>& range) {
                          if (range && logic && !logic->isClosed()) logic->updateTime(range->first, range->second);
                        });
}

bool OptionOrderListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == date_ && event->type() == QEvent::MouseButtonRelease) {
    showDateRangeDialog();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OptionOrderListPage::openDetail(const UnderlyingDetail& detail) {
  BuildDetailPage::open(window(), detail, services_);
}

// Out of line: the controller's type is only declared in the header.
OptionOrderListLogic* OptionOrderListPage::logic() const { return logic_; }
