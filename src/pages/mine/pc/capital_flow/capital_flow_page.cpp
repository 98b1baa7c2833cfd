/*
 * Builds the tab's widgets once and keeps them in step with the controller's state. Clicks go to
 * the controller; its signals then make the refresh methods read the state again and write it to
 * the boxes, the model and the header. The page keeps no copy of the range or the chosen type, so
 * a change in the state shows only after a signal or a restyle. A theme or language change runs
 * through restyle, and a language change also lays out the listed rows again.
 */
#include "pages/mine/pc/capital_flow/capital_flow_page.h"

#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/flow_header.h"
#include "pages/mine/pc/capital_flow/flow_list_model.h"
#include "pages/mine/pc/capital_flow/flow_option_page.h"
#include "pages/mine/pc/capital_flow/flow_row_delegate.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/eliding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {

const QString kArrowOpen = QStringLiteral("assets/pc/images/quotationlist_icon_retract.png");
const QString kArrowClosed = QStringLiteral("assets/pc/images/quotationlist_icon_dropdown.png");

}  // namespace

CapitalFlowPage::CapitalFlowPage(QWidget* parent, CapitalFlowLogic* logic) : QWidget(parent) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("CapitalFlowPage"));
  // The tab is built once; a controller already registered is kept.
  if (!ControllerRegistry::isRegistered<CapitalFlowLogic>())
    ControllerRegistry::put<CapitalFlowLogic>(logic ? logic : new CapitalFlowLogic());
  // Read back from the registry and not taken from `logic`: when a controller was registered
  // before, the argument is ignored and the page must follow the registered one.
  logic_ = ControllerRegistry::find<CapitalFlowLogic>();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kFlowMargin, 0, kFlowMargin, kFlowMargin);
  column->setSpacing(0);
  auto* head = new QHBoxLayout();
  head->setSpacing(kFlowItemGap);
  head->addStretch(1);
  typeLabel_ = MineWidgets::label(QString(), kFlowPx, QColor(), this);
  head->addWidget(typeLabel_);
  typeBox_ = new MineBox(kTypeBoxWidth, kBoxHeight, Qt::AlignLeft,
                         QDLogic::forward(logic_, [](CapitalFlowLogic* l) { l->showFlowRecord(); }), this);
  typeBox_->setObjectName(QStringLiteral("typeBox"));
  head->addWidget(typeBox_);
  // The layout already puts kFlowItemGap between the type box and the date label, so only the
  // difference is added and the whole gap comes to kFlowTypeGap.
  head->addSpacing(kFlowTypeGap - kFlowItemGap);
  dateLabel_ = MineWidgets::label(QString(), kFlowPx, QColor(), this);
  head->addWidget(dateLabel_);
  dateBox_ = new MineBox(
      kFlowDateWidth, kBoxHeight, Qt::AlignCenter, [this] { showDataRangeDialog(); }, this);
  dateBox_->setObjectName(QStringLiteral("dateBox"));
  head->addWidget(dateBox_);
  query_ = new OutlineButton(QString(), kQueryWidth, kBoxHeight, this);
  query_->setObjectName(QStringLiteral("queryButton"));
  connect(query_, &QAbstractButton::clicked, logic_, [this] { logic_->queryFlow(); });
  head->addWidget(query_);
  auto* headBox = new QWidget(this);
  headBox->setFixedHeight(kFlowHeadHeight);
  headBox->setLayout(head);
  // As the top layout of headBox it would otherwise take the style's default margins, which would
  // shrink the room inside the fixed height.
  head->setContentsMargins(0, 0, 0, 0);
  column->addWidget(headBox);

  header_ = new FlowHeader(this);
  column->addWidget(header_);
  model_ = new FlowListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("flowList"));
  list_->setModel(model_);
  list_->setItemDelegate(new FlowRowDelegate(model_, list_));
  // Its rows are one column: the remark is cut with an ellipsis, whole on hover.
  Eliding::markColumn(list_, 0);
  // Lets the view measure one row for all; this holds because the delegate gives each row the same
  // height.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setMouseTracking(true);
  column->addWidget(list_, 1);

  connect(logic_, &CapitalFlowLogic::headChanged, this, [this] { refreshHead(); });
  connect(logic_, &CapitalFlowLogic::rowsChanged, this, [this] { refreshRows(); });
  connect(logic_, &CapitalFlowLogic::typeListOpened, this, [this] { openTypeList(); });
  connect(logic_, &CapitalFlowLogic::typeListClosed, this, [] { PopToastManager::instance().dismiss(); });
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });
  // The rows already listed show the server's words in the language chosen
  // at once, not from the next query on.
  DisplayChanges::onLanguage(this, [this] {
    model_->retranslate(logic_->state()->modelList);
    header_->setColumns(model_->columns());
  });
  // Both run without waiting for a signal: a controller registered earlier may already hold rows,
  // and the header needs its columns before any reply.
  restyle();
  refreshRows();
}

void CapitalFlowPage::refreshHead() {
  const CapitalFlowState* state = logic_->state();
  typeBox_->setText(Texts::tr(FlowRecordTypes::textKey(state->chosenType)));
  typeBox_->setArrow(state->dropDown ? kArrowOpen : kArrowClosed);
  dateBox_->setText(logic_->dateText());
}

void CapitalFlowPage::refreshRows() {
  const CapitalFlowState* state = logic_->state();
  // The rows go with listedType, not chosenType: after another type is picked, the box names the
  // new one while the old rows keep their own columns. The model is filled first because the
  // header takes its columns from it.
  model_->setRows(state->listedType, state->modelList);
  header_->setColumns(model_->columns());
}

void CapitalFlowPage::openTypeList() {
  using namespace MineMetrics;
  const CapitalFlowState* state = logic_->state();
  QStringList texts;
  // The texts keep the order of typeList, since a tapped row is turned back into a type by its
  // index in that list.
  for (FlowKind kind : state->typeList) texts << Texts::tr(FlowRecordTypes::textKey(kind));
  // This is -1 when the chosen type is not in the list; no row has that number, so the pop-up
  // ticks none.
  const int chosen = int(state->typeList.indexOf(state->chosenType));
  auto* list = new FlowOptionPage(texts, chosen, nullptr);
  // Under the type box, in the window's coordinates.
  const QPoint corner = typeBox_->mapTo(window(), QPoint(0, 0));
  PopToastManager::instance().buildUI(list, window(), corner.x(), corner.y(), kTypeListHeight, 0, kBoxHeight,
                                      kTypeBoxWidth,
                                      QDLogic::forward(logic_, [](CapitalFlowLogic* l) { l->dismissFlowRecord(); }));
}

void CapitalFlowPage::showDataRangeDialog() {
  const CapitalFlowState* state = logic_->state();
  DateRangeDialog::open(
      this, DateRangeDialog::forHistory(state->startDate, state->endDate),
      QDLogic::forward(logic_, [](CapitalFlowLogic* l, const std::optional<DateRangeDialog::Range>& range) {
        // Without a range the controller is not called and the state stays. The answer of
        // updateTime can be dropped, because a refusal shows its own toast.
        if (range) l->updateTime(range->first, range->second);
      }));
}

// Sets again what the widgets hold as fixed text or colour. The constructor relies on it too: the
// labels and the button are made with empty texts and get their words here.
void CapitalFlowPage::restyle() {
  const MineColors& colors = MineColors::current();
  typeLabel_->setText(Texts::tr(QStringLiteral("类型")));
  dateLabel_->setText(Texts::tr(QStringLiteral("日期范围")));
  MineWidgets::setColor(typeLabel_, colors.text);
  MineWidgets::setColor(dateLabel_, colors.text);
  query_->setText(Texts::tr(QStringLiteral("查询")));
  query_->setColors(colors.highlight, colors.highlightMuted);
  MineWidgets::fillBackground(this);
  MineWidgets::fillBackground(list_->viewport());
  refreshHead();
  // The header and the row delegate look up their colours while painting, so a repaint is enough
  // for them.
  header_->update();
  list_->viewport()->update();
}
