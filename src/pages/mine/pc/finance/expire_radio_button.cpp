/*
 * Shows the two expiry ways as radio rows with explanations, and reports a pick to the owner.
 * Nothing here stores the chosen way: the owner receives it through the callback and calls
 * setShownWay() to move the mark.
 */
#include "pages/mine/pc/finance/expire_radio_button.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QLabel>
#include <QVBoxLayout>

ExpireRadioButton::ExpireRadioButton(int shownWay, std::function<void(int way)> onPick, QWidget* parent)
    : QWidget(parent) {
  namespace M = FinanceMetrics;
  const FinanceColors& colors = FinanceColors::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The radio's value arrives as a QVariant and is passed on as the way's number; without a
  // callback the pick is dropped.
  const auto pick = [onPick](const QVariant& value) {
    if (onPick) onPick(value.toInt());
  };
  // Builds one way, with the explanation added right after its radio row, so the order of the
  // calls is the order on screen.
  const auto way = [&](int value, const char* titleKey, const char* explainKey, int top, int bottom) {
    auto* radio = new RadioListTileSuper(value, shownWay, Texts::tr(QString::fromUtf8(titleKey)), colors.text, pick,
                                         RadioListTileSuper::ControlAffinity::Leading, this);
    QFont bold = radio->font();
    bold.setBold(true);
    radio->setFont(bold);
    auto* holder = new QVBoxLayout();
    holder->setContentsMargins(M::kExpireRadioLeft, top, 0, 0);
    holder->addWidget(radio);
    column->addLayout(holder);
    QLabel* explain = MineWidgets::label(Texts::tr(QString::fromUtf8(explainKey)), M::kDialogPx, colors.label, this);
    // Lets a long explanation or translation run over several lines.
    explain->setWordWrap(true);
    column->addLayout(FinanceWidgets::inset(explain, M::kExpireExplainLeft, 0, M::kExpireExplainRight, bottom));
    return radio;
  };
  renew_ = way(1, "到期后自动续期", "到期方式1", M::kExpireFirstTop, 0);
  renew_->setObjectName(QStringLiteral("renewRow"));
  end_ = way(2, "到期后终止融资", "到期方式2", M::kExpireSecondTop, M::kExpireBottom);
  end_->setObjectName(QStringLiteral("endRow"));
}

// Both rows need the same value, or the old one would keep its mark.
void ExpireRadioButton::setShownWay(int way) {
  renew_->setGroupValue(way);
  end_->setGroupValue(way);
}
