/*
 * Builds a contract list tab the first time it is shown and wires its three parts together: the
 * controller, the table model and the filter bar. Clicks go to the controller, whose signals then
 * reset or reprice the model, refresh the bar or open a dialog. The page reads filters and rows
 * from the controller's state and keeps no copy of them. What differs between kinds of list, such
 * as the controller and the detail dialog, comes in through Kind.
 */
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_delegate.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/option_trade/option_detail_opener.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The registry's owner is taken now and used in ensureBuilt, because by the first show another
// owner may be the current one.
ContractListPage::ContractListPage(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(std::move(kind)), owner_(ControllerRegistry::owner()) {
  // Needed for the Window palette colour set in restyleBar to be painted as the page's ground.
  setAutoFillBackground(true);
}

OptionTradePage::OptionTradePage(QWidget* parent)
    : ContractListPage(Kind{QStringLiteral("结构"), true,
                            [] {
                              // An already registered controller is shared, so its filters and
                              // rows carry over to this page.
                              auto* logic = ControllerRegistry::find<OptionTradeLogic>();
                              return logic ? logic : ControllerRegistry::put(new OptionTradeLogic());
                            },
                            [](QWidget* window, const OptionsPositionInfo& record, qint64 status) {
                              OptionDetailOpener::open(window, record, status, 0);
                            }},
                       parent) {}

void ContractListPage::showEvent(QShowEvent* event) {
  // Building here rather than in the constructor means that a page that is never shown needn't
  // create a controller.
  ensureBuilt();
  QWidget::showEvent(event);
}

void ContractListPage::ensureBuilt() {
  // `logic_` doubles as the mark that the page is built, so later shows return at once and don't
  // add a second layout or a second set of connections.
  if (logic_) return;
  {
    // The inner block ends the scope right after the lookup, so the owner applies to the
    // controller alone.
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = kind_.findOrPut();
  }
  ContractListLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 0, 5, 10);
  column->setSpacing(0);
  bar_ = new WrappingRow(kBarHeight, this);
  column->addWidget(bar_);

  // The model reads the rows by reference, so the lambda names its return type; without it the
  // list would be returned by value. Once the controller is gone, the QPointer is null and the
  // static empty list gives a reference that stays valid.
  auto* model = new OptionContractModel(
      [logic = QPointer<ContractListLogic>(logic)]() -> const QList<OptionsPositionInfo>& {
        static const QList<OptionsPositionInfo> none;
        return logic ? logic->state()->positionList : none;
      },
      OptionContractColumns::Options{kind_.structureTitleKey, kind_.exerciseLink}, this);
  // A Qt view doesn't own its model, which is why the model has the page as its parent.
  table_ = new OptionContractTable(model, this);
  column->addWidget(table_, 1);

  // These two links keep the table in step with the list: a query resets the whole model, while a
  // quote marks one row for the next frame.
  connect(logic, &ContractListLogic::rowsReplaced, model, &OptionContractModel::reload);
  connect(logic, &ContractListLogic::rowPriced, model, &OptionContractModel::markPriced);
  connect(logic, &QDLogic::updateRequested, this, [this] { refreshBar(); });
  connect(table_->links(), &OptionContractDelegate::detailClicked, logic,
          QDLogic::forward(logic, [model](ContractListLogic* l, int row) {
            // The row is looked up again at click time and skipped if it no longer exists. A
            // contract without an id asks for id 0.
            if (const OptionsPositionInfo* c = model->contractAt(row)) l->optionDetail(c->id ? qint64(*c->id) : 0);
          }));
  connect(table_->links(), &OptionContractDelegate::exerciseClicked, logic,
          QDLogic::forward(logic, [model](ContractListLogic* l, int row) {
            // The record goes whole, live price included.
            if (const OptionsPositionInfo* c = model->contractAt(row)) l->exciseOrder(*c);
          }));
  connect(logic, &ContractListLogic::exerciseRequested, this,
          [this](const OptionsPositionInfo& contract) { openExercise(contract); });
  connect(logic, &ContractListLogic::detailReady, this,
          [this](const OptionsPositionInfo& record, qint64 status) { kind_.openDetail(window(), record, status); });
  // Comes before the theme and language hook, whose restyleBar call needs the bar's widgets to
  // exist.
  buildBar();
  DisplayChanges::onThemeOrLanguage(this, [this] {
    restyleBar();
    table_->restyle();
  });
}

void ContractListPage::buildBar() {
  ContractListLogic* logic = logic_;
  OptionTradeState& s = *logic->state();
  // The fields are given the state's own text controllers, the same ones queryBody reads.
  const OptionFormLook::ContractFilterStart start =
      OptionFormLook::contractFilterStart(bar_, &s.contractNoController, &s.codeOrNameController);
  QHBoxLayout* row = start.row;
  contractNo_ = start.contractNo;
  codeOrName_ = start.codeOrName;

  // The width and the empty value are placeholders until restyleBar, at the end of this method,
  // measures the title and fills in the chosen status.
  MyAlertButtonOptions chooser =
      OptionFormLook::chooser(QStringLiteral("状态"), statusTitleWidth_, kChooserWidth, QString());
  chooser.height = kChooserHeight;
  status_ = new MyAlertButtonPage(chooser, bar_);
  status_->box()->setOnTap([this] { showStatusChoices(); });
  row->addWidget(status_);
  row->addSpacing(20);

  query_ = OptionFormLook::filterButton(QStringLiteral("查询"), bar_);
  connect(query_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](ContractListLogic* l) { l->getOptionList(); }));
  row->addWidget(query_);
  row->addSpacing(10);
  reset_ = OptionFormLook::filterButton(QStringLiteral("重置"), bar_);
  connect(reset_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](ContractListLogic* l) { l->resetCondition(); }));
  row->addWidget(reset_);
  row->addStretch(1);
  restyleBar();
}

void ContractListPage::restyleBar() {
  const OptionTradeState& s = *logic_->state();
  PaletteColors::set(this, QPalette::Window, ThemeColors::current().background);
  OptionFormLook::restyleContractFilter(contractNo_, codeOrName_);

  // Measured again because the translated title's length changes with the language. The result is
  // kept in a member since showStatusChoices needs the same width to place its list.
  statusTitleWidth_ =
      OptionFormLook::fittedWidth(QStringLiteral("状态"), kStatusTitleWidth, OptionFormLook::kTitleRoom);
  status_->setLook(OptionFormLook::chooser(QStringLiteral("状态"), statusTitleWidth_, kChooserWidth,
                                           Texts::tr(s.statusList.value(s.statusIndex))));
  OptionFormLook::restyleFilterButton(query_, QStringLiteral("查询"));
  OptionFormLook::restyleFilterButton(reset_, QStringLiteral("重置"));
}

void ContractListPage::refreshBar() {
  if (!logic_) return;
  const OptionTradeState& s = *logic_->state();
  // Written only when the text differs, since setting a line edit's text moves the cursor to the
  // end and would disturb someone typing.
  if (contractNo_->field()->text() != s.contractNoController.text())
    contractNo_->field()->setText(s.contractNoController.text());
  if (codeOrName_->field()->text() != s.codeOrNameController.text())
    codeOrName_->field()->setText(s.codeOrNameController.text());
  status_->setValue(Texts::tr(s.statusList.value(s.statusIndex)));
}

void ContractListPage::showStatusChoices() {
  if (!logic_) return;
  // A choice comes back as an index to selectStatusType, whose update brings refreshBar to show
  // it. The rows stay as they are until the next query.
  AlgoSelectPop::showBelow(status_, logic_->state()->statusList,
                           QDLogic::forward(logic_.data(), [](ContractListLogic* l, int i) { l->selectStatusType(i); }),
                           {statusTitleWidth_, kChooserHeight, kPopWidth, kPopHeight});
}

void ContractListPage::openExercise(const OptionsPositionInfo& contract) {
  // The top-level window is passed rather than this tab, so the dialog belongs to the whole
  // window.
  ExerciseOrderPage::open(window(), contract);
}

// Out of line: the controller's and model's types are only declared in the header.
ContractListLogic* ContractListPage::logic() const { return logic_; }
// Null until ensureBuilt has made the table, so callers must build or show the page first.
OptionContractModel* ContractListPage::model() const { return table_ ? table_->contracts() : nullptr; }
