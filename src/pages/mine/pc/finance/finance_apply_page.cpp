/*
 * Lays out the financing application form and keeps it in step with a controller from the
 * registry. The constructor builds the rows without their translated texts, connects the signals
 * and then calls restyle(), which fills texts and colours and ends in refresh() for the values.
 * Later a theme or language change runs restyle() again, while changed() from the controller runs
 * refresh() alone. A click on a field asks the controller, whose signal comes back to openList();
 * the pick reaches the controller by the event bus, and listClosed then dismisses the popup.
 */
#include "pages/mine/pc/finance/finance_apply_page.h"

#include "customers/customer_config_manager.h"
#include "pages/mine/pc/finance/finance_apply_logic.h"
#include "pages/mine/pc/finance/finance_choice_list.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/finance/my_pop_period_page.h"
#include "pages/mine/pc/finance/my_pop_ratio_page.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/text_fitting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The small accent bar before the panel's title.
class FinanceTitleBar final : public QWidget {
 public:
  explicit FinanceTitleBar(QWidget* parent) : QWidget(parent) {
    setFixedSize(FinanceMetrics::kApplyBarWidth, FinanceMetrics::kApplyBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), FinanceColors::current().accent); }
};

}  // namespace

FinanceApplyPage::FinanceApplyPage(QWidget* parent, FinanceApplyLogic* logic) : QWidget(parent) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceApplyPage"));
  // With a controller already registered, the passed one is deleted and the registered one is
  // used, so a caller must not go on using its own pointer.
  if (!ControllerRegistry::isRegistered<FinanceApplyLogic>())
    ControllerRegistry::put<FinanceApplyLogic>(logic ? logic : new FinanceApplyLogic());
  else
    delete logic;
  logic_ = ControllerRegistry::find<FinanceApplyLogic>();
  const FinanceColors& colors = FinanceColors::current();
  // The same setting decides the popup width in the controller's onInit(), so the fields here and
  // the lists opened for them are given the same width.
  const bool showUsd = !CustomerConfigManager::customerConfig().hideUsdAccount();
  const int lead = showUsd ? M::kApplyLeadUsd : M::kApplyLeadNoUsd;
  const int popupWidth = showUsd ? M::kApplyPopupUsd : M::kApplyPopupNoUsd;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* titleRow = new QWidget(this);
  titleRow->setFixedHeight(M::kApplyTitleHeight);
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(M::kApplyTitleGap, 0, 0, 0);
  titleLayout->setSpacing(M::kApplyTitleGap);
  titleLayout->addWidget(new FinanceTitleBar(titleRow));
  title_ = MineWidgets::label(QString(), M::kApplyTitlePx, colors.text, titleRow);
  titleLayout->addWidget(title_);
  titleLayout->addStretch(1);
  column->addWidget(titleRow);
  column->addWidget(new MineDivider(Qt::Horizontal, this));

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  auto* form = new QWidget(scroll);
  auto* rows = new QVBoxLayout(form);
  rows->setContentsMargins(0, M::kApplyFormTop, 0, 0);
  rows->setSpacing(0);
  // `fill`: the value takes the rest of the row, so that a text wraps only where the row is narrower than it.
  const auto row = [&](const char* key, QWidget* value, int gapAfter, bool fill = false) {
    auto* line = new QHBoxLayout();
    line->setContentsMargins(lead, 0, 0, 0);
    line->setSpacing(0);
    QLabel* label = MineWidgets::label(QString(), M::kApplyLabelPx, colors.text, form);
    label->setFixedWidth(M::kApplyLabelWidth);
    // A longer translation wraps inside the label's width rather than being
    // cut, clear of the value beside it.
    label->setWordWrap(true);
    label->setContentsMargins(0, 0, TextFitting::kLabelGap, 0);
    // Only the pointer to the key is kept, so keys must be string literals or live as long as the
    // page.
    labels_.append({label, key});
    line->addWidget(label);
    line->addWidget(value, fill ? 1 : 0);
    // The stretch takes up the spare width, keeping a fixed value at the left; a filling value
    // takes that width itself.
    if (!fill) line->addStretch(1);
    rows->addLayout(line);
    rows->addSpacing(gapAfter);
  };
  // The empty callback makes this field display only; refresh() writes the account number into it.
  account_ = new FinanceDropField(popupWidth, M::kFieldHeight, M::kApplyLabelPx, {}, form);
  account_->setObjectName(QStringLiteral("accountBox"));
  currency_ = MineWidgets::label(QStringLiteral("HKD"), M::kApplyLabelPx, colors.text, form);
  // The click goes to the controller, which refuses it in read-only mode and otherwise asks for
  // the list by signal.
  period_ = new FinanceDropField(popupWidth, M::kFieldHeight, M::kApplyLabelPx,
                                 QDLogic::forward(logic_, [](FinanceApplyLogic* l) { l->showPeriodList(); }), form);
  period_->setObjectName(QStringLiteral("periodField"));
  ratio_ = new FinanceDropField(popupWidth, M::kFieldHeight, M::kApplyLabelPx,
                                QDLogic::forward(logic_, [](FinanceApplyLogic* l) { l->showRatioList(); }), form);
  ratio_->setObjectName(QStringLiteral("ratioField"));
  yearRate_ = MineWidgets::label(QString(), M::kApplyLabelPx, colors.text, form);
  // "Subject to the actual approved amount" wraps in a narrow panel, as the titles beside it do.
  yearRate_->setWordWrap(true);
  warnLine_ = MineWidgets::label(QString(), M::kApplyLabelPx, colors.text, form);
  closeLine_ = MineWidgets::label(QString(), M::kApplyLabelPx, colors.text, form);
  row("账户", account_, M::kApplyGapNarrow);
  row("交易账户币种", currency_, M::kApplyGapNarrow);
  row("有效周期", period_, M::kApplyGapWide);
  row("融资比例", ratio_, M::kApplyGapWide);
  row("年化利率", yearRate_, M::kApplyGapWide, true);
  row("预警线", warnLine_, M::kApplyGapWide);
  row("平仓线", closeLine_, M::kApplyGapWide);

  // A widget of its own, so that refresh() can hide the note, spacing included, in read-only mode;
  // the same goes for the button row below.
  noteRow_ = new QWidget(form);
  auto* noteLayout = new QHBoxLayout(noteRow_);
  noteLayout->setContentsMargins(lead, M::kApplyGapWide, 0, 0);
  note_ = MineWidgets::label(QString(), M::kNotePx, colors.note, noteRow_);
  note_->setObjectName(QStringLiteral("penaltyNote"));
  note_->setWordWrap(true);
  note_->setFixedWidth(showUsd ? M::kApplyNoteUsd : M::kApplyNoteNoUsd);
  noteLayout->addWidget(note_);
  noteLayout->addStretch(1);
  rows->addWidget(noteRow_);

  buttonRow_ = new QWidget(form);
  auto* buttonLayout = new QHBoxLayout(buttonRow_);
  buttonLayout->setContentsMargins(M::kApplyButtonLead, M::kApplyGapWide, 0, M::kApplyGapWide);
  // The button is built with the look that fits now, and `applyLookAllowed_` remembers which one
  // so that refresh() can tell when it must change.
  const bool allowed = logic_->applyAllowed();
  apply_ = FinanceWidgets::filledButton(QString(), allowed ? colors.accent : colors.applyDisabled, colors.onAccent,
                                        M::kApplyButtonWidth, M::kApplyButtonHeight, buttonRow_);
  apply_->setObjectName(QStringLiteral("applyButton"));
  applyLookAllowed_ = allowed;
  // With the controller as context the connection ends when it is destroyed, so the handler cannot
  // run on a dead `logic_`.
  connect(apply_, &QPushButton::clicked, logic_, [this] { logic_->replyFinance(); });
  buttonLayout->addWidget(apply_);
  buttonLayout->addStretch(1);
  rows->addWidget(buttonRow_);
  rows->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  connect(logic_, &FinanceApplyLogic::changed, this, [this] { refresh(); });
  connect(logic_, &FinanceApplyLogic::periodListRequested, this, [this] { openList(period_, true); });
  connect(logic_, &FinanceApplyLogic::ratioListRequested, this, [this] { openList(ratio_, false); });
  connect(logic_, &FinanceApplyLogic::listClosed, this, [] { PopToastManager::instance().dismiss(); });
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });
  // restyle() reaches the viewport and the form through this, so it has to be set first.
  scroll_ = scroll;
  restyle();
}

void FinanceApplyPage::restyle() {
  const FinanceColors& colors = FinanceColors::current();
  MineWidgets::fillBackground(this);
  MineWidgets::fillBackground(scroll_->viewport());
  MineWidgets::fillBackground(scroll_->widget());
  title_->setText(Texts::tr(QStringLiteral("融资申请")));
  for (const auto& [label, key] : labels_) {
    label->setText(Texts::tr(QString::fromUtf8(key)));
    MineWidgets::setColor(label, colors.text);
  }
  for (QLabel* value : {title_, currency_, yearRate_, warnLine_, closeLine_}) MineWidgets::setColor(value, colors.text);
  note_->setText(Texts::tr(QStringLiteral("罚息说明")));
  apply_->setText(Texts::tr(QStringLiteral("申请")));
  // The look is set before refresh(), which then finds `applyLookAllowed_` current and does not
  // set it twice.
  applyLook();
  refresh();
}

void FinanceApplyPage::refresh() {
  const FinanceApplyState* s = logic_->state();
  const bool readOnly = s->readOnly();
  const QString accountNo = logic_->accountNo();
  account_->setText(Texts::tr(QStringLiteral("证券")) + QStringLiteral("  ") + accountNo);
  // Without the arrow the fields read as plain values in read-only mode.
  const auto arrow = readOnly ? FinanceDropField::Arrow::kNone : FinanceDropField::Arrow::kChevron;
  period_->setArrow(arrow, FinanceMetrics::kApplyFieldRightInset);
  ratio_->setArrow(arrow, FinanceMetrics::kApplyFieldRightInset);
  if (readOnly) {
    // The query by id may still be pending or have failed; then there is no record and the
    // fallback "--" is used for the fields. Only the first record is shown.
    const FinanceRecordModel* c = s->modelList.isEmpty() ? nullptr : &s->modelList.first();
    // Taking a member pointer lets one lambda serve the five text fields with the same fallback.
    const auto field = [c](QString FinanceRecordModel::*member) {
      return c ? FinanceRecordTableModel::dashWhenEmpty(c->*member) : QStringLiteral("--");
    };
    period_->setText(FinanceRecordTableModel::termText(field(&FinanceRecordModel::effectMonth)));
    ratio_->setText(field(&FinanceRecordModel::leverRate));
    MineWidgets::setTextIfChanged(yearRate_, field(&FinanceRecordModel::yearRate));
    MineWidgets::setTextIfChanged(warnLine_, field(&FinanceRecordModel::warnLine));
    MineWidgets::setTextIfChanged(closeLine_, field(&FinanceRecordModel::closeLine));
  } else {
    const QString hint = Texts::tr(QStringLiteral("请选择"));
    // The second argument of setText() is true just while the hint stands in for a missing pick.
    period_->setText(s->periodStr.isEmpty() ? hint : FinanceRecordTableModel::termText(s->periodStr),
                     s->periodStr.isEmpty());
    ratio_->setText(s->ratioStr.isEmpty() ? hint : s->ratioStr, s->ratioStr.isEmpty());
    MineWidgets::setTextIfChanged(yearRate_, Texts::tr(QStringLiteral("以实际审批额度为准")));
    // Both lines follow from the chosen ratio, so they are dashes until one is picked or when the
    // configuration has no line for it.
    MineWidgets::setTextIfChanged(warnLine_, FinanceRecordTableModel::dashWhenEmpty(s->warnLineStr));
    MineWidgets::setTextIfChanged(closeLine_, FinanceRecordTableModel::dashWhenEmpty(s->closeLineStr));
  }
  period_->setCursor(readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
  ratio_->setCursor(readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
  noteRow_->setVisible(!readOnly);
  buttonRow_->setVisible(!readOnly);
  // Compared on each refresh, so the button is recoloured only when the permission has changed
  // since the last time.
  if (applyLookAllowed_ != logic_->applyAllowed()) applyLook();
  // The institution's button stays inert in its muted colour; the
  // controller refuses its press.
  apply_->setEnabled(!logic_->isSending());
}

void FinanceApplyPage::applyLook() {
  const FinanceColors& colors = FinanceColors::current();
  applyLookAllowed_ = logic_->applyAllowed();
  FinanceWidgets::setFilledLook(apply_, applyLookAllowed_ ? colors.accent : colors.applyDisabled, colors.onAccent);
  apply_->setCursor(applyLookAllowed_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Shows the choices of period or ratio over the window; `field` gives the place and `periods`
// picks both the items and the page type.
void FinanceApplyPage::openList(FinanceDropField* field, bool periods) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const FinanceApplyState* s = logic_->state();
  const QList<ConfigurationItem>& items = periods ? s->effectMonthList : s->levelRateList;
  // The cast gives both branches of the conditional a common type, QWidget*; without it the two
  // page types do not match.
  QWidget* list = periods ? static_cast<QWidget*>(new MyPopPeriodPage(items)) : new MyPopRatioPage(items);
  // The popup is placed in window coordinates, so the field's own origin is mapped to them; a
  // field 120 right and 300 down gives (120, 300).
  const QPoint corner = field->mapTo(window(), QPoint(0, 0));
  // The height is worked out from the number of items and kApplyListRows, while the width comes
  // from the controller.
  PopToastManager::instance().buildUI(list, window(), corner.x(), corner.y(),
                                      FinanceChoiceList::popupHeight(items.size(), FinanceMetrics::kApplyListRows), 0,
                                      FinanceMetrics::kFieldHeight, logic_->popupWidth());
}
