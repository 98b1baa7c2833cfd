/*
 * Builds the early-termination letter as a titled dialog of five text paragraphs. The constructor
 * sends each paragraph through one local helper, which creates the label, names it, places it and
 * records it in paragraphs_. The dialog only displays what it is given and has no request of its
 * own.
 */
#include "pages/mine/pc/finance/finance_over_confirm.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QLabel>
#include <QVBoxLayout>

int FinanceOverConfirm::widthForLocale() {
  return Texts::isChineseLocale() ? FinanceMetrics::kDialogWidth : FinanceMetrics::kLetterWidthOther;
}

FinanceOverConfirm::FinanceOverConfirm(QWidget* window, const QString& realName, const QString& stopDate,
                                       double currentMoney, const QString& penaltyInterest, double drawTotal,
                                       bool closeOnTapOutside)
    : Dialog(window, closeOnTapOutside ? Backdrop::CloseOnTapOutside : Backdrop::IgnoreTaps) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceOverConfirm"));
  const FinanceColors& colors = FinanceColors::current();
  // Only the width is fixed; the height is left to the text, which varies with language and
  // values.
  panel()->setFixedWidth(widthForLocale());
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("融资提前终止确认书")), [this] { close(); }, panel()));
  panelLayout()->addWidget(FinanceWidgets::divider(colors.divider, panel()));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(M::kDialogSide, M::kDialogSide, M::kDialogSide, M::kDialogSide);
  body->setSpacing(M::kLetterGap);
  const QString indent = QStringLiteral("    ");
  const auto add = [&](const QString& text, const QStringList& values, double lineHeight) {
    QLabel* p = FinanceWidgets::paragraph(text, values, lineHeight, M::kDialogPx, colors.text, panel());
    // The number is taken before the label is appended, so the names run from paragraph1 to
    // paragraph5 while the list indexes run from 0 to 4.
    p->setObjectName(QStringLiteral("paragraph%1").arg(paragraphs_.size() + 1));
    body->addWidget(p);
    paragraphs_ << p;
  };
  add(Texts::tr(QStringLiteral("尊敬的%s客户")), {realName}, 1.0);
  add(indent + Texts::tr(QStringLiteral("您好!")), {}, 1.0);
  add(indent + Texts::tr(QStringLiteral("融资终止时间说明")), {stopDate}, M::kLetterLine);
  // The values go in as principal, penalty, withdrawable funds, the same order as the rows of the
  // application dialog.
  add(indent + Texts::tr(QStringLiteral("融资终止罚息说明")),
      {FinanceWidgets::money(currentMoney), FinanceWidgets::money(penaltyInterest), FinanceWidgets::money(drawTotal)},
      M::kLetterLine);
  add(indent + Texts::tr(QStringLiteral("请您确认以上信息, 谢谢")), {}, M::kLetterLine);
  panelLayout()->addLayout(body);
}
