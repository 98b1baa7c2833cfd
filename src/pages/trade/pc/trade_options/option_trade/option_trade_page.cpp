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
#include "widgets/form/input_filter_line_edit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

constexpr QRgb kContractQueryBorder = 0xFF1E6FAF;
constexpr QRgb kContractQueryText = 0xFF2992E4;

RuvoButtonPage::Look contractQueryButton(const QString& key, int width) {
  RuvoButtonPage::Look look = OptionFormLook::outlinedButton(key, width);
  look.textColor = QColor::fromRgba(kContractQueryText);
  look.borderColor = QColor::fromRgba(kContractQueryBorder);
  return look;
}

}  // namespace

OptionTradePage::OptionTradePage(QWidget* parent) : QWidget(parent), owner_(ControllerRegistry::owner()) {
  setAutoFillBackground(true);
}

void OptionTradePage::showEvent(QShowEvent* event) {
  ensureBuilt();
  QWidget::showEvent(event);
}

void OptionTradePage::ensureBuilt() {
  if (logic_) return;
  logic_ = ControllerRegistry::find<OptionTradeLogic>();
  if (!logic_) {
    ControllerRegistry::OwnerScope scope(owner_);
    logic_ = ControllerRegistry::put(new OptionTradeLogic());
  }
  OptionTradeLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 0, 5, 10);
  column->setSpacing(0);
  bar_ = new QWidget(this);
  bar_->setFixedHeight(kBarHeight);
  column->addWidget(bar_);

  auto* model = new OptionContractModel([logic = QPointer<OptionTradeLogic>(logic)]() -> const QList<OptionsPositionInfo>& {
    static const QList<OptionsPositionInfo> none;
    return logic ? logic->state()->positionList : none;
  }, OptionContractColumns::Options{}, this);
  table_ = new OptionContractTable(model, this);
  column->addWidget(table_, 1);

  connect(logic, &OptionTradeLogic::rowsReplaced, model, &OptionContractModel::reload);
  connect(logic, &OptionTradeLogic::rowPriced, model, &OptionContractModel::markPriced);
  connect(logic, &QDLogic::updateRequested, this, [this] { refreshBar(); });
  connect(table_->links(), &OptionContractDelegate::detailClicked, logic,
          QDLogic::forward(logic, [model](OptionTradeLogic* l, int row) {
            if (const OptionsPositionInfo* c = model->contractAt(row)) l->optionDetail(c->id ? qint64(*c->id) : 0);
          }));
  connect(table_->links(), &OptionContractDelegate::exerciseClicked, logic,
          QDLogic::forward(logic, [model](OptionTradeLogic* l, int row) {
            // The record goes whole, live price included.
            if (const OptionsPositionInfo* c = model->contractAt(row)) l->exciseOrder(*c);
          }));
  connect(logic, &OptionTradeLogic::exerciseRequested, this,
          [this](const OptionsPositionInfo& contract) { openExercise(contract); });
  connect(logic, &OptionTradeLogic::detailReady, this, [this](const OptionsPositionInfo& record, qint64 status) {
    OptionDetailOpener::open(window(), record, status, 0);
  });
  buildBar();
  DisplayChanges::onThemeOrLanguage(this, [this] {
    buildBar();
    table_->applyTheme();
    table_->horizontalHeader()->viewport()->update();
  });
}

void OptionTradePage::buildBar() {
  OptionTradeLogic* logic = logic_;
  OptionTradeState& s = *logic->state();
  const ThemeColors& colors = ThemeColors::current();
  QPalette ground = palette();
  ground.setColor(QPalette::Window, colors.background);
  setPalette(ground);
  qDeleteAll(bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete bar_->layout();
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(5, 0, 0, 0);
  row->setSpacing(0);

  const auto field = [this](const char* title, int titleWidth, const char* hint, TextController* text) {
    MyAlertFieldOptions o = OptionFormLook::field(QString::fromUtf8(title), titleWidth, kFieldWidth,
                                                  QString::fromUtf8(hint));
    o.height = kFieldHeight;
    o.maxLength = 20;
    o.text = text->text();
    o.onChanged = [text](const QString& t) { text->setText(t); };
    return new MyAlertFieldPage(o, bar_);
  };
  contractNo_ = field("合约编号", 70, "请输入合约编号", &s.contractNoController);
  row->addWidget(contractNo_);
  row->addSpacing(30);
  codeOrName_ = field("名称/代码", 80, "请输入名称/代码", &s.codeOrNameController);
  row->addWidget(codeOrName_);
  row->addSpacing(30);

  QFont font;
  font.setPixelSize(OptionFormLook::kFontSize);
  const QFontMetrics metrics(font);
  // A longer translation widens the title instead of being cut.
  statusTitleWidth_ = std::max(50, metrics.horizontalAdvance(Texts::tr(QStringLiteral("状态"))) + 8);
  MyAlertButtonOptions chooser = OptionFormLook::chooser(QStringLiteral("状态"), statusTitleWidth_, kChooserWidth,
                                                         Texts::tr(s.statusList.value(s.statusIndex)));
  chooser.height = kChooserHeight;
  status_ = new MyAlertButtonPage(chooser, bar_);
  status_->box()->setOnTap([this] { showStatusChoices(); });
  row->addWidget(status_);
  row->addSpacing(20);

  const auto button = [&](const char* key) {
    const QString text = Texts::tr(QString::fromUtf8(key));
    const int width = std::max(kButtonWidth, metrics.horizontalAdvance(text) + 16);
    return new RuvoButtonPage(contractQueryButton(QString::fromUtf8(key), width), bar_);
  };
  query_ = button("查询");
  connect(query_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](OptionTradeLogic* l) { l->getOptionList(); }));
  row->addWidget(query_);
  row->addSpacing(10);
  reset_ = button("重置");
  connect(reset_, &QPushButton::clicked, logic,
          QDLogic::forward(logic, [](OptionTradeLogic* l) { l->resetCondition(); }));
  row->addWidget(reset_);
  row->addStretch(1);
}

void OptionTradePage::refreshBar() {
  if (!logic_) return;
  const OptionTradeState& s = *logic_->state();
  if (contractNo_->field()->text() != s.contractNoController.text())
    contractNo_->field()->setText(s.contractNoController.text());
  if (codeOrName_->field()->text() != s.codeOrNameController.text())
    codeOrName_->field()->setText(s.codeOrNameController.text());
  status_->setValue(Texts::tr(s.statusList.value(s.statusIndex)));
}

void OptionTradePage::showStatusChoices() {
  if (!logic_) return;
  AlgoSelectPop::showBelow(status_, logic_->state()->statusList,
                           QDLogic::forward(logic_.data(), [](OptionTradeLogic* l, int i) { l->selectStatusType(i); }),
                           {statusTitleWidth_, kChooserHeight, kPopWidth, kPopHeight});
}

void OptionTradePage::openExercise(const OptionsPositionInfo& contract) { ExerciseOrderPage::open(window(), contract); }

// Out of line: the controller's and model's types are only declared in the header.
OptionTradeLogic* OptionTradePage::logic() const { return logic_; }
OptionContractModel* OptionTradePage::model() const { return table_ ? table_->contracts() : nullptr; }
