/*
 * Keeps ten prepared rows and draws them between two separators. setBook rewrites the rows and
 * schedules a repaint; paintEvent only reads them, taking positions from rowTop and rowHeight,
 * which follow the font. Price colours are stored by setBook while the others are read from the
 * theme when painting, so a theme change needs another setBook to renew neutral prices.
 */
#include "widgets/market/qd_stock_gear_market.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Room for the usual texts, so that later quotes write into it.
constexpr int kTextRoom = 32;

}  // namespace

QDStockGearMarket::QDStockGearMarket(const GearBook& book, QWidget* parent) : QWidget(parent) {
  QFont font = this->font();
  font.setPixelSize(kFontSize);
  setFont(font);
  setFixedSize(kWidth, kHeight);
  for (GearRow& row : rows_) {
    row.price.reserve(kTextRoom);
    row.quantity.reserve(kTextRoom);
  }
  setBook(book);
}

void QDStockGearMarket::setBook(const GearBook& book) {
  const QString locale = Texts::localeName();
  // The empty-label test covers the first call; after that, labels are rebuilt only when the
  // language changes.
  if (locale != labelLocale_ || rows_[0].label.isEmpty()) {
    GearBook::label(rows_);
    labelLocale_ = locale;
  }
  book.fill(rows_, ThemeColors::current().textPrimary, locale == QLatin1String("zh_CN"));
  update();
}

qreal QDStockGearMarket::rowHeight() const { return QFontMetricsF(font()).height() + 2 * kVerticalPadding; }

qreal QDStockGearMarket::rowTop(int index) const {
  // For a 17 px line a row is 22 high, so the block is 220 + 10 + 1 = 231 and each flexible share
  // is (270 - 1 - 231) / 2 = 19. Sell rows then start at 20 and buy rows at 141.
  const qreal block = 2 * GearBook::kLevels * rowHeight() + 2 * kMiddleGap + kSeparator;
  const qreal flexible = (kHeight - kSeparator - block) / 2;  // the same share above and below
  const qreal sellTop = kSeparator + flexible;
  if (index < GearBook::kLevels) return sellTop + index * rowHeight();
  return sellTop + GearBook::kLevels * rowHeight() + 2 * kMiddleGap + kSeparator +
         (index - GearBook::kLevels) * rowHeight();
}

void QDStockGearMarket::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, width(), kSeparator), colors.divider);
  // One gap below the last sell row; rowTop leaves the second gap between this line and the first
  // buy row.
  const qreal middle = rowTop(GearBook::kLevels - 1) + rowHeight() + kMiddleGap;
  painter.fillRect(QRectF(0, middle, width(), kSeparator), colors.divider);

  const qreal inner = width() - 2 * kHorizontalPadding;
  // At width 320 the inner 296 is split into seven shares, two for the label, three for the price
  // and two for the quantity.
  const qreal share = inner / (kLabelShares + kPriceShares + kQuantityShares);
  for (int i = 0; i < GearBook::kRows; ++i) {
    const GearRow& row = rows_[i];
    const qreal top = rowTop(i) + kVerticalPadding;
    const qreal textHeight = rowHeight() - 2 * kVerticalPadding;
    qreal x = kHorizontalPadding;
    painter.setPen(colors.iconSecondary);
    painter.drawText(QRectF(x, top, kLabelShares * share, textHeight), Qt::AlignLeft | Qt::AlignVCenter, row.label);
    x += kLabelShares * share;
    painter.setPen(row.priceColor);
    painter.drawText(QRectF(x, top, kPriceShares * share, textHeight), Qt::AlignCenter, row.price);
    x += kPriceShares * share;
    painter.setPen(colors.textPrimary);
    painter.drawText(QRectF(x, top, kQuantityShares * share, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                     row.quantity);
  }
}
