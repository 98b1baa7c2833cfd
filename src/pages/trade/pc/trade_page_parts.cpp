/*
 * Paints the small frame pieces of the trade page directly with QPainter. The rule and the titled
 * pane read the theme's divider colour on each paint, so a repaint is enough to follow a theme
 * change. The pane splits its work: the constructor's layout reserves room for the title row, rule
 * and right border, and paintEvent draws them into that room. The expand button only remembers its
 * direction; its owner sets it.
 */
#include "pages/trade/pc/trade_page_parts.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_page_metrics.h"
#include "utils/translation/texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kPaneTitleGap = 8;
constexpr int kPaneTitlePx = 14;

}  // namespace

TradeRule::TradeRule(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
  if (orientation == Qt::Horizontal)
    setFixedHeight(1);
  else
    setFixedWidth(1);
}

void TradeRule::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), ThemeColors::current().divider); }

TradeTitledPane::TradeTitledPane(QString titleKey, QWidget* content, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)) {
  // The extra pixel holds the right border, so the content keeps its full 590 of the 591 px.
  setFixedWidth(kWidth + 1);
  auto* column = new QVBoxLayout(this);
  // The top margin is the 32 px title row plus 1 px for the rule. With the 433 px content this
  // makes 466, the height of TradePage::kOrderAreaHeight, so these sizes must change together.
  column->setContentsMargins(0, kTitleHeight + 1, 1, 0);
  column->setSpacing(0);
  content->setParent(this);
  content->setFixedHeight(kContentHeight);
  column->addWidget(content);
  column->addStretch(1);
}

QString TradeTitledPane::title() const { return Texts::tr(titleKey_); }

void TradeTitledPane::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  // Centred in the title row: (32 - 14) / 2 puts the bar's top at y = 9.
  painter.fillRect(QRect(TradePageMetrics::kLeading, (kTitleHeight - TradePageMetrics::kTitleBarHeight) / 2,
                         TradePageMetrics::kTitleBarWidth, TradePageMetrics::kTitleBarHeight),
                   QColor::fromRgba(FixedColors::kAccent));
  painter.setFont(StyleText::pixelFont(kPaneTitlePx));
  painter.setPen(colors.textPrimary);
  painter.drawText(
      QRect(TradePageMetrics::kLeading + TradePageMetrics::kTitleBarWidth + kPaneTitleGap, 0, width(), kTitleHeight),
      Qt::AlignLeft | Qt::AlignVCenter, title());
  painter.fillRect(QRectF(0, kTitleHeight, width() - 1, TradePageMetrics::kThinRule), colors.divider);
  painter.fillRect(QRect(width() - 1, 0, 1, height()), colors.divider);
}

TradeExpandButton::TradeExpandButton(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
}

void TradeExpandButton::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  update();
}

void TradeExpandButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(QColor::fromRgba(FixedColors::kExpandIcon), 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  // Two chevrons: up while the lists can grow, down once they fill the page.
  const qreal w = width(), h = height();
  // Widget y grows downwards, so dir = 1 puts the middle point below the ends. At 20 px the first
  // chevron has y = 7.6: expanded, its ends lie at 5.6 and its tip at 9.6; collapsed, the two
  // swap.
  const qreal dir = expanded_ ? 1 : -1;
  for (qreal y : {h * 0.38, h * 0.62}) {
    QPainterPath path;
    path.moveTo(w * 0.25, y - dir * h * 0.1);
    path.lineTo(w * 0.5, y + dir * h * 0.1);
    path.lineTo(w * 0.75, y - dir * h * 0.1);
    painter.drawPath(path);
  }
}
