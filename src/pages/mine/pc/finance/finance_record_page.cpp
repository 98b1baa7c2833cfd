/*
 * Lays out the records tab and keeps it in step with its controller. Clicks on buttons and rows go
 * to the controller, which changes the state and emits rowsChanged or barChanged; the page then
 * refills the table model or rebuilds the bar. Theme and language changes run through restyle(),
 * which also refreshes the bar. Column widths follow the table's viewport and are shared with the
 * separate header widget, so titles and cells stay aligned.
 */
#include "pages/mine/pc/finance/finance_record_page.h"

#include "pages/mine/pc/finance/finance_action_button.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_columns.h"
#include "pages/mine/pc/finance/finance_record_delegate.h"
#include "pages/mine/pc/finance/finance_record_header.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/style/eliding.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// A logic passed in is given away: it is registered, or deleted if a controller is already
// registered. Callers should not use their pointer afterwards.
FinanceRecordPage::FinanceRecordPage(QWidget* parent, FinanceRecordLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("FinanceRecordPage"));
  // The tab is built once; a controller already registered is kept.
  if (!ControllerRegistry::isRegistered<FinanceRecordLogic>())
    ControllerRegistry::put<FinanceRecordLogic>(logic ? logic : new FinanceRecordLogic());
  else
    delete logic;
  // Looked up again because the registered controller may not be the one passed in.
  logic_ = ControllerRegistry::find<FinanceRecordLogic>();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(FinanceMetrics::kBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, FinanceMetrics::kBarGap, 0);
  row->setSpacing(FinanceMetrics::kBarGap);
  // The leading stretch pushes the note and the buttons to the right edge.
  row->addStretch(1);
  leadGap_ = new QWidget(bar);
  leadGap_->setFixedWidth(FinanceMetrics::kBarLeadGap);
  row->addWidget(leadGap_);
  note_ = MineWidgets::label(QString(), FinanceMetrics::kNotePx, FinanceColors::current().note, bar);
  note_->setObjectName(QStringLiteral("financeNote"));
  row->addWidget(note_);
  refresh_ = new QDIconButton(logic_->state()->refreshBtn, bar);
  refresh_->setObjectName(QStringLiteral("financeRefresh"));
  refresh_->setFixedSize(FinanceMetrics::kRefreshWidth, FinanceMetrics::kRefreshWidth);
  connect(refresh_, &QAbstractButton::clicked, logic_, [this] { logic_->queryFinanceRecord(true); });
  row->addWidget(refresh_);
  // Creates one action button and ties it to a controller method through a member pointer, so the
  // four buttons differ only in name and target.
  const auto button = [&](const char* name, void (FinanceRecordLogic::*press)()) {
    auto* b = new FinanceActionButton(QString(), bar);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QAbstractButton::clicked, logic_, [this, press] { (logic_->*press)(); });
    row->addWidget(b);
    return b;
  };
  first_ = button("financeFirstButton", &FinanceRecordLogic::pressFirst);
  ratio_ = button("financeRatioButton", &FinanceRecordLogic::pressRatioChange);
  expire_ = button("financeExpireButton", &FinanceRecordLogic::pressExpireWay);
  letter_ = button("financeLetterButton", &FinanceRecordLogic::pressLetter);
  letter_->setAlwaysEnabledLook(true);
  column->addWidget(bar);

  auto* tableBox = new QVBoxLayout();
  tableBox->setContentsMargins(FinanceMetrics::kTableInset, 0, FinanceMetrics::kTableInset,
                               FinanceMetrics::kTableInset);
  tableBox->setSpacing(0);
  header_ = new FinanceRecordHeader(this);
  tableBox->addWidget(header_);
  model_ = new FinanceRecordTableModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("financeRecordTable"));
  table_->setModel(model_);
  // The view does not take ownership of a delegate, so the table is given as its parent to have it
  // deleted with the table.
  table_->setItemDelegate(new FinanceRecordDelegate(table_));
  // The delegate cuts long words ("Automatic renewal") with an ellipsis; the model's tooltip holds them whole.
  for (int column : FinanceRecordTableModel::kElidingColumns) Eliding::markColumn(table_, column);
  // The built-in header is hidden because FinanceRecordHeader draws the titles above the table.
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(FinanceMetrics::kRowHeight);
  // The delegate draws the lines itself; the view's grid would double them.
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  // The highlight comes from the isSelected mark in the records, set by onClickModel(), so the
  // view's own selection is off. Clicks still arrive through the clicked signal.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setWordWrap(false);
  connect(table_, &QTableView::clicked, logic_,
          [this](const QModelIndex& index) { logic_->onClickModel(index.row()); });
  // The viewport can change width while the page does not, for example when the vertical scroll
  // bar appears, so its resizes are watched separately.
  table_->viewport()->installEventFilter(this);
  tableBox->addWidget(table_, 1);
  column->addLayout(tableBox, 1);

  connect(logic_, &FinanceRecordLogic::rowsChanged, this, [this] { refreshRows(); });
  connect(logic_, &FinanceRecordLogic::barChanged, this, [this] { refreshBar(); });
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });
  // Must come after all the widgets are built, since it touches the bar, the header and the table.
  restyle();
  // A controller that was already registered may hold records whose signal went out before this
  // page connected, so the rows are filled once here.
  refreshRows();
}

void FinanceRecordPage::refreshRows() { model_->setRecords(logic_->state()->modelList); }

void FinanceRecordPage::refreshBar() {
  // The bar is worked out at this moment from the status, the trading date and the clock. Its kind
  // decides which group shows: the action buttons, the note or the letter button.
  const FinanceActionBar bar = logic_->actionBar();
  const bool buttons = bar.kind == FinanceActionBar::Kind::kButtons;
  leadGap_->setVisible(buttons);
  note_->setVisible(bar.kind == FinanceActionBar::Kind::kNote);
  first_->setVisible(buttons);
  ratio_->setVisible(buttons);
  expire_->setVisible(buttons);
  letter_->setVisible(bar.kind == FinanceActionBar::Kind::kLetter);
  // An empty label falls back to the early-termination text, so the button has a text to take its
  // size from even while hidden.
  first_->setText(Texts::tr(bar.firstLabel.isEmpty() ? QStringLiteral("融资提前终止") : bar.firstLabel));
  // The size is fixed after the text is set, because the hint has to reflect the new label.
  first_->setFixedSize(first_->sizeHint());
  first_->setEnabled(bar.firstEnabled);
  ratio_->setEnabled(bar.ratioEnabled);
  expire_->setEnabled(bar.expireEnabled);
}

void FinanceRecordPage::restyle() {
  MineWidgets::fillBackground(this);
  MineWidgets::fillBackground(table_->viewport());
  note_->setText(Texts::tr(QStringLiteral("*提前终止完成后，需经过资金清算，次日才可发起提现")));
  const auto label = [](FinanceActionButton* b, const char* key) {
    b->setText(Texts::tr(QString::fromUtf8(key)));
    b->setFixedSize(b->sizeHint());
  };
  label(ratio_, "融资比例变更");
  label(expire_, "到期方式");
  label(letter_, "查看确认书");
  refresh_->setToolTip(Texts::tr(logic_->state()->refreshBtn.title));
  // The first button's label depends on the selected status, so it is translated in refreshBar()
  // and not with the fixed labels above.
  refreshBar();
  // The header and the cells read colours and titles while painting, so a repaint is enough to
  // show the new theme or language.
  header_->update();
  table_->viewport()->update();
}

void FinanceRecordPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutColumns();
}

bool FinanceRecordPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) layoutColumns();
  // The event is only observed and passed on, so the table still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void FinanceRecordPage::layoutColumns() {
  // The viewport's width is used instead of the page's, because it leaves out the insets and a
  // visible scroll bar.
  const QList<int> widths = FinanceRecordColumns::widths(table_->viewport()->width());
  for (int i = 0; i < widths.size(); ++i) table_->setColumnWidth(i, widths[i]);
  header_->setWidths(widths);
}
