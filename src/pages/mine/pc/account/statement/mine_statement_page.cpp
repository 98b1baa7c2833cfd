/*
 * Builds the statements dialog from top to bottom and ties it to its controller. A click on the
 * date box opens the range dialog, whose answer goes to updateTime; a click on a row's button
 * reaches sendModel through the delegate. The way back is by signal: rangeChanged renews the date
 * text and listChanged the rows. The controller lives until the dialog closes, so the later entry
 * points check for null first.
 */
#include "pages/mine/pc/account/statement/mine_statement_page.h"

#include "pages/mine/pc/account/statement/mine_statement_logic.h"
#include "pages/mine/pc/account/statement/statement_list_model.h"
#include "pages/mine/pc/account/statement/statement_row_delegate.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

MineStatementPage::MineStatementPage(QWidget* window, MineStatementLogic* logic) : Dialog(window) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("MineStatementPage"));
  logic_ = logic ? logic : new MineStatementLogic();
  // Passed in or made here, the controller becomes the dialog's child, so it is deleted at the
  // latest together with the dialog.
  logic_->setParent(this);
  panel()->setFixedSize(kStatementWidth, kStatementHeight);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("结单")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addWidget(new MineDivider(Qt::Horizontal, panel()));
  panelLayout()->addSpacing(kStatementGap);

  const MineColors& colors = MineColors::current();
  note_ =
      MineWidgets::label(Texts::tr(QStringLiteral("注：结单查看密码为证件号码后4位")), kFlowPx, colors.text, panel());
  note_->setWordWrap(true);
  note_->setFixedSize(kNoteWidth, Texts::isChineseLocale() ? kNoteHeightChinese : kNoteHeight);
  auto* noteRow = new QHBoxLayout();
  noteRow->setContentsMargins(kStatementSide, 0, 0, 0);
  noteRow->addWidget(note_);
  noteRow->addStretch(1);
  panelLayout()->addLayout(noteRow);

  auto* rangeRow = new QHBoxLayout();
  rangeRow->setContentsMargins(kStatementSide, 0, 0, 0);
  rangeRow->setSpacing(0);
  QLabel* rangeLabel = MineWidgets::label(Texts::tr(QStringLiteral("日期范围")), kFlowPx, colors.text, panel());
  rangeLabel->setFixedWidth(kRangeLabelWidth);
  rangeRow->addWidget(rangeLabel);
  dateBox_ = new MineBox(
      kStatementDateWidth, kBoxHeight, Qt::AlignCenter, [this] { showDataRangeDialog(); }, panel());
  dateBox_->setObjectName(QStringLiteral("dateBox"));
  rangeRow->addWidget(dateBox_);
  rangeRow->addStretch(1);
  panelLayout()->addLayout(rangeRow);
  panelLayout()->addSpacing(kStatementGap);

  auto* listColumn = new QVBoxLayout();
  listColumn->setContentsMargins(kStatementSide, 0, kStatementSide, 0);
  listColumn->setSpacing(0);
  separator_ = new MineDivider(Qt::Horizontal, panel());
  listColumn->addWidget(separator_);
  model_ = new StatementListModel(this);
  list_ = new QListView(panel());
  list_->setObjectName(QStringLiteral("statementList"));
  list_->setModel(model_);
  // A view does not own its delegate, so the list is made its parent as well. The row handed to
  // sendModel is a position in modelList, which holds because refreshList gives the model that
  // same list in the same order.
  list_->setItemDelegate(new StatementRowDelegate(
      QDLogic::forward(logic_.data(), [](MineStatementLogic* l, int row) { l->sendModel(row); }), list_));
  // Holds because the delegate answers one fixed height for each row; rows of differing height
  // would be laid out wrongly.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setFixedHeight(kStatementListHeight);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PaletteColors::set(list_, QPalette::Base, colors.background);
  listColumn->addWidget(list_);
  panelLayout()->addLayout(listColumn);
  panelLayout()->addStretch(1);

  // Connected before onInit starts the first query, so its reply cannot be missed. The date text
  // and the empty list are set by hand, as the range was filled in the controller's constructor,
  // before anything could listen.
  connect(logic_, &MineStatementLogic::listChanged, this, [this] { refreshList(); });
  connect(logic_, &MineStatementLogic::rangeChanged, this, [this] { dateBox_->setText(logic_->dateText()); });
  dateBox_->setText(logic_->dateText());
  refreshList();
  logic_->onInit();
}

void MineStatementPage::refreshList() {
  using namespace MineMetrics;
  // The controller is gone once the dialog has closed.
  if (!logic_) return;
  model_->setRows(logic_->state()->modelList);
  // The line above the list only when it has rows.
  separator_->setFixedHeight(logic_->state()->modelList.isEmpty() ? 0 : kLine);
}

void MineStatementPage::showDataRangeDialog() {
  if (!logic_) return;
  DateRangeDialog::open(
      this, DateRangeDialog::forHistory(logic_->state()->startDate, logic_->state()->endDate),
      QDLogic::forward(logic_.data(), [](MineStatementLogic* l, const std::optional<DateRangeDialog::Range>& range) {
        // An empty answer keeps the current range and starts no query.
        if (range) l->updateTime(range->first, range->second);
      }));
}

void MineStatementPage::closeEvent(QCloseEvent* event) {
  // Deleting the controller clears the QPointer, so a second close deletes null, which does
  // nothing.
  delete logic_.data();
  Dialog::closeEvent(event);
}

MineStatementLogic* MineStatementPage::logic() const { return logic_.data(); }
