#include "widgets/market/qd_stock_gear_market.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"

#include <QFontMetricsF>
#include <QPainter>

QDStockGearMarket::QDStockGearMarket(GearBook book, QWidget* parent) : QWidget(parent) {
  const ThemeColors& colors = ThemeColors::current();
  labelColor_ = colors.iconSecondary;
  separatorColor_ = colors.divider;
  neutralColor_ = colors.textPrimary;
  QFont font = this->font();
  font.setPixelSize(kFontSize);
  setFont(font);
  setFixedSize(kWidth, kHeight);
  rows_ = book.rows(neutralColor_, Texts::localeName());
}

qreal QDStockGearMarket::rowHeight() const { return QFontMetricsF(font()).height() + 2 * kVerticalPadding; }

qreal QDStockGearMarket::rowTop(int index) const {
  const qreal block = 2 * GearBook::kLevels * rowHeight() + 2 * kMiddleGap + kSeparator;
  const qreal flexible = (kHeight - kSeparator - block) / 2;  // the same share above and below
  const qreal sellTop = kSeparator + flexible;
  if (index < GearBook::kLevels) return sellTop + index * rowHeight();
  return sellTop + GearBook::kLevels * rowHeight() + 2 * kMiddleGap + kSeparator +
         (index - GearBook::kLevels) * rowHeight();
}

void QDStockGearMarket::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, width(), kSeparator), separatorColor_);
  const qreal middle = rowTop(GearBook::kLevels - 1) + rowHeight() + kMiddleGap;
  painter.fillRect(QRectF(0, middle, width(), kSeparator), separatorColor_);

  const qreal inner = width() - 2 * kHorizontalPadding;
  const qreal share = inner / (kLabelShares + kPriceShares + kQuantityShares);
  for (int i = 0; i < rows_.size(); ++i) {
    const GearRow& row = rows_[i];
    const qreal top = rowTop(i) + kVerticalPadding;
    const qreal textHeight = rowHeight() - 2 * kVerticalPadding;
    qreal x = kHorizontalPadding;
    painter.setPen(labelColor_);
    painter.drawText(QRectF(x, top, kLabelShares * share, textHeight), Qt::AlignLeft | Qt::AlignVCenter, row.label);
    x += kLabelShares * share;
    painter.setPen(row.priceColor);
    painter.drawText(QRectF(x, top, kPriceShares * share, textHeight), Qt::AlignCenter, row.price);
    x += kPriceShares * share;
    painter.setPen(neutralColor_);
    painter.drawText(QRectF(x, top, kQuantityShares * share, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                     row.quantity);
  }
}
