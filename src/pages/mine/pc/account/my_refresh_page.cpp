/*
 * Lays out the header row: a painted bar, the title and a refresh button that hands its click to
 * the given callback. The constructor ends with restyle(), which puts in the title text and the
 * colours, so the same path serves the first display and later theme or language switches.
 */
#include "pages/mine/pc/account/my_refresh_page.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

BtnInfo refreshLook() {
  BtnInfo info;
  info.title = Texts::tr(QStringLiteral("刷新"));
  info.image = QStringLiteral("assets/pc/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/pc/images/list_icon_refresh_hover.png");
  return info;
}

}  // namespace

MyRefreshPage::MyRefreshPage(std::function<void()> onRefresh, QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  setFixedHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(this);
  // The bar is painted and not a widget, so the left margin has to keep its width and gap free
  // before the title.
  row->setContentsMargins(kHeaderLeading + kTitleBarWidth + kTitleGap, 0, kHeaderTrailing, 0);
  row->setSpacing(0);
  title_ = MineWidgets::label(QString(), kTitlePx, QColor(), this);
  row->addWidget(title_);
  row->addStretch(1);
  refresh_ = new QDIconButton(refreshLook(), this);
  refresh_->setFixedSize(kRefreshWidth, kRefreshWidth);
  refresh_->setObjectName(QStringLiteral("refreshButton"));
  // The connection owns the callback, which is called without a test and so must not be empty.
  connect(refresh_, &QAbstractButton::clicked, this, [onRefresh = std::move(onRefresh)] { onRefresh(); });
  row->addWidget(refresh_);
  restyle();
}

void MyRefreshPage::refresh(StockLogin loginType) { refresh_->setVisible(loginType == kStockLoggedIn); }

void MyRefreshPage::restyle() {
  title_->setText(Texts::tr(QStringLiteral("账户详情")));
  MineWidgets::setColor(title_, MineColors::current().text);
  // The look is built again because its title was translated when the old one was made.
  refresh_->setBtnInfo(refreshLook());
}

void MyRefreshPage::paintEvent(QPaintEvent*) {
  using namespace MineMetrics;
  QPainter painter(this);
  // Half the spare height goes above the bar: a height of 40 and a bar of 16 would put its top at
  // 12.
  painter.fillRect(QRect(kHeaderLeading, (height() - kTitleBarHeight) / 2, kTitleBarWidth, kTitleBarHeight),
                   MineColors::current().titleBar);
}
