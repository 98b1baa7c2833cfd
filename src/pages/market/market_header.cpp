/*
 * Paints the market list's column titles and the strip below the list, both following one
 * horizontal scrollbar. Its value is the shared scroll offset: each change repaints both widgets,
 * which draw their content shifted left by it. Columns and widths come from MarketColumns, so
 * setShowLimits() needs the same value on both for them to line up.
 */
#include "pages/market/market_header.h"

#include "common/theme_colors.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace MarketM = MarketMetrics;
namespace MarketC = MarketColumns;

MarketHeader::MarketHeader(QScrollBar* horizontal, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {
  setFixedHeight(MarketM::kHeaderHeight);
  // The titles scroll with the rows: the edge cuts a title as it cuts the cells under it.
  Eliding::markScrolledStrip(this);
  connect(horizontal_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void MarketHeader::setShowLimits(bool show) {
  showLimits_ = show;
  update();
}

QStringList MarketHeader::titles() const {
  QStringList out;
  for (int c = 0; c < MarketC::kCount; ++c)
    if (MarketC::shown(c, showLimits_)) out.append(Texts::tr(MarketC::titleKey(c)));
  return out;
}

void MarketHeader::setOnTap(std::function<void(int column)> onTap) {
  onTap_ = std::move(onTap);
  // An empty function switches tapping off and brings back the arrow cursor.
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Turns a widget position into a layout position: scrolled by 100, x 50 becomes 150, which falls
// in the name column (130 to 241).
int MarketHeader::columnAt(int x) const { return MarketC::columnAt(x + horizontal_->value(), showLimits_); }

void MarketHeader::mouseReleaseEvent(QMouseEvent* event) {
  const int column = columnAt(int(event->position().x()));
  // A release also arrives here when the pointer has left the header since the press, so the
  // position is checked; -1 means the space right of the last column.
  if (onTap_ && column >= 0 && rect().contains(event->position().toPoint())) onTap_(column);
  event->accept();
}

void MarketHeader::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  QFont font = painter.font();
  font.setPixelSize(MarketM::kHeaderFontSize);
  painter.setFont(font);
  painter.setPen(colors.textColumnTitle);
  const QFontMetrics metrics(font);
  int x = -horizontal_->value();
  for (int c = 0; c < MarketC::kCount; ++c) {
    if (!MarketC::shown(c, showLimits_)) continue;
    const MarketC::Definition& column = MarketC::kTable[size_t(c)];
    const QRect cell(x, 0, MarketC::width(c), height());
    // Advanced before the visibility test, because columns scrolled out of view still take up
    // their width.
    x += cell.width();
    if (cell.right() < 0 || cell.left() > width()) continue;
    const bool left = column.alignment & Qt::AlignLeft;
    // The inset goes on the side the text is aligned to. Centred titles take the right-hand branch
    // too and so sit half an inset left of the middle.
    const QRect text =
        left ? cell.adjusted(MarketM::kCellInset, 0, 0, 0) : cell.adjusted(0, 0, -MarketM::kCellInset, 0);
    painter.drawText(text, column.alignment,
                     metrics.elidedText(Texts::tr(MarketC::titleKey(c)), Qt::ElideRight, text.width()));
  }
}

MarketStrip::MarketStrip(QScrollBar* horizontal, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {
  setFixedHeight(MarketM::kStripHeight);
  // The strip becomes the scrollbar's parent and deletes it, while the header only keeps a pointer
  // to it.
  horizontal_->setParent(this);
  horizontal_->setOrientation(Qt::Horizontal);
  connect(horizontal_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  restyle();
}

void MarketStrip::setShowLimits(bool show) {
  showLimits_ = show;
  update();
}

void MarketStrip::restyle() {
  horizontal_->setStyleSheet(
      PlainStyles::scrollStrip(MarketM::kThumbThickness, ThemeColors::current().scrollThumb, MarketM::kThumbRadius));
  update();
}

void MarketStrip::resizeEvent(QResizeEvent*) {
  // The scrollbar is in no layout, so every resize has to stretch it to the full width and centre
  // it vertically.
  horizontal_->setGeometry(0, (height() - MarketM::kThumbThickness) / 2, width(), MarketM::kThumbThickness);
}

void MarketStrip::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  const int total = MarketC::totalWidth(showLimits_);
  // The track is as wide as the columns, not the widget: in Chinese 1872 with the limit columns
  // and 1676 without. Beyond its end the plain background stays visible.
  painter.fillRect(QRect(-horizontal_->value(), 0, total, height()), colors.scrollTrack);
}
