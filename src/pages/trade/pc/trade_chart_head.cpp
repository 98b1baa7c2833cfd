/*
 * Lays out five text pieces in one row and paints them from left to right. setTexts() and
 * restyle() prepare the pieces, painting only places them, and the colours are looked up while
 * painting.
 */
#include "pages/trade/pc/trade_chart_head.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_page_metrics.h"

#include <QPainter>

namespace {

constexpr int kTradeHeadGap = 10;

// The direction is compared too: it sets the figures' colour even where the texts are equal.
bool sameHead(const TradeLogic::HeadTexts& a, const TradeLogic::HeadTexts& b) {
  return a.code == b.code && a.name == b.name && a.price == b.price && a.change == b.change && a.percent == b.percent &&
         a.direction == b.direction;
}

}  // namespace

TradeChartHead::TradeChartHead(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradeChartHead"));
  setFixedHeight(kHeight);
  setTexts({QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--"),
            QStringLiteral("--%"), 0});
}

void TradeChartHead::setTexts(const TradeLogic::HeadTexts& texts) {
  // hasTexts_ lets the first call through even if its texts equal the initial ones, so that the
  // pieces get laid out.
  if (hasTexts_ && sameHead(texts, texts_)) return;
  texts_ = texts;
  hasTexts_ = true;
  layoutTexts();
  update();
}

void TradeChartHead::restyle() {
  layoutTexts();
  update();
}

QColor TradeChartHead::figureColor() const {
  const ThemeColors& colors = ThemeColors::current();
  return texts_.direction > 0 ? colors.rise : texts_.direction < 0 ? colors.fall : colors.textPrimary;
}

void TradeChartHead::layoutTexts() {
  const auto piece = [](const QString& text, const QFont& font, bool figure, int gap) {
    Piece p{QStaticText(text), font, figure, gap};
    p.text.setTextFormat(Qt::PlainText);
    // prepare() needs the font the piece is drawn with; with another one the layout would be done
    // again at paint time.
    p.text.prepare(QTransform(), font);
    return p;
  };
  QFont semiBold = StyleText::pixelFont(16);
  semiBold.setWeight(QFont::DemiBold);
  // The gaps before the pieces are 0, 10, 20, 10 and 10; the wide one parts the name from the
  // figures.
  pieces_ = {piece(texts_.code, StyleText::pixelFont(14), false, 0), piece(texts_.name, semiBold, false, kTradeHeadGap),
             piece(texts_.price, StyleText::pixelFont(16, true), true, 2 * kTradeHeadGap),
             piece(texts_.change, StyleText::pixelFont(14, true), true, kTradeHeadGap),
             piece(texts_.percent, StyleText::pixelFont(14, true), true, kTradeHeadGap)};
}

void TradeChartHead::paintEvent(QPaintEvent*) {
  ++paints_;
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(QRect(TradePageMetrics::kLeading, (height() - TradePageMetrics::kTitleBarHeight) / 2,
                         TradePageMetrics::kTitleBarWidth, TradePageMetrics::kTitleBarHeight),
                   QColor::fromRgba(FixedColors::kAccent));
  qreal x = TradePageMetrics::kLeading + TradePageMetrics::kTitleBarWidth + kTradeHeadGap;
  const QColor figure = figureColor();
  for (const Piece& p : pieces_) {
    x += p.gapBefore;
    painter.setFont(p.font);
    painter.setPen(p.figure ? figure : colors.textPrimary);
    const QSizeF size = p.text.size();
    // Each piece is centred by its own height, as the font sizes differ.
    painter.drawStaticText(QPointF(x, (height() - size.height()) / 2), p.text);
    x += size.width();
  }
}
