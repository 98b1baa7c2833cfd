/*
 * Paints the whole box by hand, with no child widgets: a border, a first row with logo and notice,
 * and a line below it that takes taps. openAccountRect() gives the place of that line to both the
 * painting and the mouse handling, so the text and its tap area move together.
 */
#include "pages/mine/pc/account/no_account_box.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

NoAccountBox::NoAccountBox(std::function<void()> onOpenAccount, QWidget* parent)
    : QWidget(parent), onOpenAccount_(std::move(onOpenAccount)) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("noAccountBox"));
  setFixedSize(kNoAccountWidth, kNoAccountHeight);
}

QRect NoAccountBox::openAccountRect() const {
  using namespace MineMetrics;
  // The 1 steps over the border at the top and left, and the 2 taken off the width covers both
  // sides.
  return QRect(1, 1 + kNoAccountRowHeight, width() - 2, kNoAccountLineHeight);
}

void NoAccountBox::paintEvent(QPaintEvent*) {
  using namespace MineMetrics;
  const MineColors& colors = MineColors::current();
  QPainter painter(this);
  painter.setPen(colors.noAccountBorder);
  // A 1 px outline covers one pixel more than the rectangle's size, so without the -1 its right
  // and bottom edges would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int logoTop = 1 + (kNoAccountRowHeight - kNoAccountLogo) / 2;
  const QRect logo(1 + kNoAccountLeading, logoTop, kNoAccountLogo, kNoAccountLogo);
  painter.drawPixmap(logo, QPixmap(FileUtil::assetPath(BaseDialogTitleBar::logoPath())));
  painter.setPen(colors.noAccountText);
  painter.setFont(MineWidgets::pixelFont(kNoAccountTextPx));
  // QRect::right() is the last pixel inside the logo, hence the + 1 before the gap.
  const QRect text(logo.right() + 1 + kNoAccountLogoGap, 1, width(), kNoAccountRowHeight);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Texts::tr(QStringLiteral("您当前未开通交易账户")));
  painter.setPen(colors.openAccount);
  painter.setFont(MineWidgets::pixelFont(kOpenAccountPx));
  painter.drawText(openAccountRect(), Qt::AlignCenter, Texts::tr(QStringLiteral("立即开户")));
}

void NoAccountBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && openAccountRect().contains(event->position().toPoint()) && onOpenAccount_)
    onOpenAccount_();
}
