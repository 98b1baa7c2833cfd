/*
 * Shows a dialog that explains the fund figures, one grid row for each pair in a constant table.
 * The constructor does all the work: it sets the panel width by language, adds the title bar and a
 * divider, then fills three columns with name, colon and explanation. Texts, widths and colours
 * are read once, so an open dialog keeps them when the language or theme changes.
 */
#include "pages/mine/pc/account/fund_page.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Row 13 explains with the full-width minus "总入金－总出金", unlike the
// currency column's tooltip.
constexpr std::pair<const char*, const char*> kFundRows[FundPage::kRows] = {
    {"总当前本金", "交易账户的当前本金按照汇率换算后汇总得出的估值数据"},
    {"总可用本金", "总当前本金-总维持保证金"},
    {"总持仓市值", "交易账户的持仓市值按照汇率换算后汇总得出的估值数据"},
    {"总维持保证金", "交易账户的维持保证金按照汇率换算后汇总得出的估值数据"},
    {"总风险率", "总维持保证金/总当前本金"},
    {"当前本金", "等同净资产"},
    {"可用本金", "当前本金-维持保证金"},
    {"持仓市值", "所有持仓股票的市值之和"},
    {"维持保证金", "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例"},
    {"持仓盈亏", "剩余持仓的未实现盈亏部分，不含交易费用"},
    {"今日盈亏", "今日的当前本金与昨日的差，包含今日整体的盈亏情况"},
    {"总盈亏", "包含所有的盈亏部分，涵盖实现盈亏（已确认）和未实现盈亏（未确认，仅供估值）"},
    {"净入金", "总入金－总出金"},
    {"净转入", "机构内转净转入+换汇净换入"},
};

}  // namespace

FundPage::FundPage(QWidget* window) : Dialog(window, Backdrop::CloseOnTapOutside) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("FundPage"));
  const bool chinese = Texts::isChineseLocale();
  // Other languages get their own panel and name widths, and the choice must be the same for both.
  panel()->setFixedWidth(chinese ? kFundWidth : kFundWidthOther);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("资金字段说明")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addWidget(new MineDivider(Qt::Horizontal, panel()));

  const MineColors& colors = MineColors::current();
  auto* grid = new QGridLayout();
  grid->setContentsMargins(kFundPadding, kFundPadding, kFundPadding, kFundPadding);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(kFundRowGap);
  for (int row = 0; row < kRows; ++row) {
    QLabel* label =
        MineWidgets::label(Texts::tr(QString::fromUtf8(kFundRows[row].first)), kFundPx, colors.highlight, panel());
    // One fixed width for all names lines up the colons below each other; a longer name wraps
    // inside it.
    label->setFixedWidth(chinese ? kFundLabelWidth : kFundLabelWidthOther);
    label->setWordWrap(true);
    // Top alignment keeps the name and colon beside the first line of an explanation that wraps.
    grid->addWidget(label, row, 0, Qt::AlignTop);
    grid->addWidget(MineWidgets::label(QStringLiteral("："), kFundPx, colors.text, panel()), row, 1, Qt::AlignTop);
    QLabel* text =
        MineWidgets::label(Texts::tr(QString::fromUtf8(kFundRows[row].second)), kFundPx, colors.text, panel());
    text->setWordWrap(true);
    grid->addWidget(text, row, 2);
    // Both lists grow in row order, so label(4) and explanation(4) belong to the same pair, the
    // fifth.
    labels_ << label;
    explanations_ << text;
  }
  // The explanations take the width left by the names and colons.
  grid->setColumnStretch(2, 1);
  panelLayout()->addLayout(grid);
}
