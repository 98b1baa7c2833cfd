/*
 * Shows a terminated-contracts list as a filter bar above a table and passes input on to a
 * controller held in the registry. Building waits until the page is first shown or ensureBuilt is
 * called; the controller is then found or created, and the table's model reads its rows from the
 * controller's state. Updates come back with a group name: the rows group reloads the model, and
 * the bar is refreshed whatever the group. The Kind given by a subclass supplies the structure
 * column's title, the controller lookup and the detail dialog, so the rest is shared.
 */
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_history/ended_contract_columns.h"
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_delegate.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/dialog/date_range_dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// The registry owner is taken at construction and kept, because the controller is looked up later,
// on the first show, when another owner may be current.
EndedContractsPage::EndedContractsPage(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(std::move(kind)), owner_(ControllerRegistry::owner()) {
  // Without this a child widget does not paint the Window colour that restyleBar puts into its
  // palette.
  setAutoFillBackground(true);
}

void EndedContractsPage::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
}

// Out of line: the controller's type is only declared in the header.
EndedContractsLogic* EndedContractsPage::logic() const { return logic_; }

// Null until the page has been built.
OptionContractModel* EndedContractsPage::model() const { return table_ ? table_->contracts() : nullptr; }

void EndedContractsPage::ensureBuilt() {
  // The controller pointer doubles as the mark of a built page: while it is set, showing the page
  // again adds no second layout or connections.
  if (logic_) return;
  {
    // The block ends the scope right after the lookup, so the stored owner applies to the
    // controller's registration and not to the widgets built below.
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = kind_.findOrPut();
  }
  EndedContractsLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 0, 5, 10);
  column->setSpacing(0);
  bar_ = new WrappingRow(kBarHeight, this);
  column->addWidget(bar_);

  // The getter returns a reference, so it needs a list that outlives the call even when the
  // controller is gone: the static empty one. The QPointer turns null on the controller's
  // destruction and selects that list.
  auto* model = new OptionContractModel(
      [logic = QPointer<EndedContractsLogic>(logic)]() -> const QList<OptionsPositionInfo>& {
        static const QList<OptionsPositionInfo> none;
        return logic ? logic->state()->historyList : none;
      },
      EndedContractColumns::options(kind_.structureTitleKey), this);
  table_ = new OptionContractTable(model, this);
  column->addWidget(table_, 1);

  // A filter change arrives under another group and leaves the table's rows alone; a query's reply
  // reloads them and refreshes the bar too.
  connect(logic, &QDLogic::updateRequested, this, [this, model](const QString& group) {
    if (group == QLatin1String(EndedContractsLogic::kRowsGroup)) model->reload();
    refreshBar();
  });
  // The row number is resolved to a contract at the click; a row that no longer exists is ignored,
  // and a contract without an id is requested as 0.
  connect(table_->links(), &OptionContractDelegate::detailClicked, logic,
          QDLogic::forward(logic, [model](EndedContractsLogic* l, int row) {
            if (const OptionsPositionInfo* c = model->contractAt(row)) l->optionDetail(c->id ? qint64(*c->id) : 0);
          }));
  connect(logic, &EndedContractsLogic::detailArrived, this,
          [this](const OptionsPositionInfo& record, qint64 status) { kind_.openDetail(window(), record, status); });
  buildBar();
  // Registered after buildBar because the handler uses the labels, buttons and table without null
  // checks.
  DisplayChanges::onThemeOrLanguage(this, [this] {
    restyleBar();
    table_->restyle();
  });
}

void EndedContractsPage::buildBar() {
  EndedContractsLogic* logic = logic_;
  OptionHistoryState& s = *logic->state();
  const OptionFormLook::ContractFilterStart start =
      OptionFormLook::contractFilterStart(bar_, &s.nameTextController, &s.bdController);
  QHBoxLayout* row = start.row;
  contractNo_ = start.contractNo;
  codeOrName_ = start.codeOrName;

  // Both labels start empty; restyleBar, called at the end of this method, fills in their texts.
  rangeTitle_ = OptionFormLook::label(QString(), bar_);
  row->addWidget(rangeTitle_);
  row->addSpacing(8);
  dateBox_ = OptionFormLook::label(QString(), bar_);
  dateBox_->setFixedSize(kDateBoxWidth, kDateBoxHeight);
  dateBox_->setAlignment(Qt::AlignCenter);
  dateBox_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches the box for mouse releases.
  dateBox_->installEventFilter(this);
  row->addWidget(dateBox_);
  row->addSpacing(20);

  query_ = OptionFormLook::filterButton(QStringLiteral("查询"), bar_);
  connect(query_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](EndedContractsLogic* l) { l->queryHistoryOptionList(); }));
  row->addWidget(query_);
  row->addSpacing(10);
  reset_ = OptionFormLook::filterButton(QStringLiteral("重置"), bar_);
  connect(reset_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](EndedContractsLogic* l) { l->resetCondition(); }));
  row->addWidget(reset_);
  row->addStretch(1);
  restyleBar();
}

// Serves both the first build and later theme or language changes, so the bar's translated texts
// are set here and not where the widgets are made.
void EndedContractsPage::restyleBar() {
  const ThemeColors& colors = ThemeColors::current();
  PaletteColors::set(this, QPalette::Window, colors.background);
  OptionFormLook::restyleContractFilter(contractNo_, codeOrName_);
  rangeTitle_->setText(Texts::tr(QStringLiteral("交易日范围")));
  OptionFormLook::restyleLabel(rangeTitle_);
  OptionFormLook::restyleLabel(dateBox_);
  dateBox_->setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"),
                                           {.border = colors.inputBorder, .radius = 2, .text = colors.textPrimary}));
  OptionFormLook::restyleFilterButton(query_, QStringLiteral("查询"));
  OptionFormLook::restyleFilterButton(reset_, QStringLiteral("重置"));
  refreshBar();  // the range box's text is translated too
}

void EndedContractsPage::refreshBar() {
  if (!logic_ || !bar_) return;
  const OptionHistoryState& s = *logic_->state();
  // Setting a line edit's text moves its cursor to the end, so a field is written just when it
  // differs from the state; otherwise an update during typing would disturb the user.
  if (contractNo_->field()->text() != s.nameTextController.text())
    contractNo_->field()->setText(s.nameTextController.text());
  if (codeOrName_->field()->text() != s.bdController.text()) codeOrName_->field()->setText(s.bdController.text());
  dateBox_->setText(logic_->rangeText());
}

void EndedContractsPage::showDataRangeDialog() {
  if (!logic_) return;
  const auto [start, end] = logic_->pickerRange();
  DateRangeDialog::open(
      window(), DateRangeDialog::forHistory(start, end),
      QDLogic::forward(logic_.data(), [](EndedContractsLogic* l, const std::optional<DateRangeDialog::Range>& range) {
        // Closing the picker without a range yields an empty optional and keeps the dates. An
        // accepted range changes the box's text, while the rows wait for "查询".
        if (range) l->chooseRange(range->first, range->second);
      }));
}

// Consumes the left button's release on the date box; other buttons and events take the base
// class's path.
bool EndedContractsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dateBox_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    showDataRangeDialog();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

OptionHistoryPage::OptionHistoryPage(QWidget* parent)
    : EndedContractsPage(Kind{QStringLiteral("结构"),
                              [] {
                                // A controller that is already registered is reused along with its
                                // filters and rows, so a page built anew continues from that
                                // state.
                                auto* logic = ControllerRegistry::find<OptionHistoryLogic>();
                                return logic ? logic : ControllerRegistry::put(new OptionHistoryLogic());
                              },
                              [](QWidget* window, const OptionsPositionInfo& record, qint64 status) {
                                OptionPopDetailPage::open(window, record, status, 1);
                              }},
                         parent) {}
