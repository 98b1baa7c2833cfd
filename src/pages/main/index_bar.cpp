/*
 * Lays out and paints a strip of index entries and reports taps on them. setEntries and refresh
 * build laid_, which holds finished texts, positions and widths; painting, hit-testing and the
 * query methods read only that. A value changed inside an entry therefore shows only after the
 * next refresh().
 */
#include "pages/main/index_bar.h"

#include "common/theme_colors.h"
#include "utils/common/decimal_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

QFont barFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(IndexBar::kFontPx);
  return f;
}

}  // namespace

IndexBar::Texts IndexBar::textsOf(const StockInfo& stock) {
  // The sign of both numbers follows the change, as does the colour (0 is green).
  const bool rise = stock.riseNum > 0;
  // Adds only the plus sign; a minus comes with the formatted number. A change of 1.5 gives
  // "+1.50", one of -23.46 stays "-23.46". A value that is not finite gets neither sign nor
  // suffix.
  const auto signedText = [rise](double value, const QString& suffix) {
    const QString text = DecimalText::fixed(value, 2);
    if (!std::isfinite(value)) return text;  // "--"
    return (rise ? QStringLiteral("+") : QString()) + text + suffix;
  };
  Texts t;
  t.lastPrice = DecimalText::fixed(stock.lastPrice, 2);
  t.riseNum = signedText(stock.riseNum, QString());
  t.risePercent = signedText(stock.risePercent, QStringLiteral("%"));
  t.color = rise ? kRise : kFall;
  return t;
}

IndexBar::IndexBar(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("IndexBar")); }

void IndexBar::setEntries(const QList<StockRef>& entries) {
  entries_ = entries;
  refresh();
}

void IndexBar::refresh() {
  layoutTexts();
  update();
}

void IndexBar::layoutTexts() {
  // Each text's whole advance, rounded up: a width rounded down let a text
  // run into the gap after it ("-23.46" 5.9 px from "-0.24%").
  const QFontMetricsF metrics(barFont(this));
  // Measured with the same font that paintEvent sets, otherwise the widths would not fit the drawn
  // texts.
  const auto advance = [&metrics](const QString& text) { return int(std::ceil(metrics.horizontalAdvance(text))); };
  laid_.clear();
  int x = 0;
  for (const StockRef& stock : entries_) {
    if (!stock) continue;
    Laid l;
    l.stock = stock;
    l.name = stock->name;
    l.texts = textsOf(*stock);
    // The gap depends on laid_, not on the index, so a null entry takes no room. With widths 60,
    // 50, 40 and 40 the first entry starts at 20 and ends at 20+60+10+50+6+40+6+40 = 232, and the
    // next starts at 282.
    l.x = x + (laid_.isEmpty() ? kFirstGap : kGap);
    l.nameW = advance(l.name);
    l.priceW = advance(l.texts.lastPrice);
    l.changeW = advance(l.texts.riseNum);
    l.percentW = advance(l.texts.risePercent);
    x = l.right();
    laid_.append(l);
  }
}

QList<QPair<int, int>> IndexBar::spans() const {
  QList<QPair<int, int>> out;
  for (const Laid& l : laid_) out.append({l.x, l.right()});
  return out;
}

QStringList IndexBar::shownTexts() const {
  QStringList out;
  for (const Laid& l : laid_)
    out.append(QStringList{l.name, l.texts.lastPrice, l.texts.riseNum, l.texts.risePercent}.join(u' '));
  return out;
}

void IndexBar::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter p(this);
  p.setFont(barFont(this));
  const QColor nameColor = ThemeColors::current().textPrimary;
  const int h = height();
  // Entries run from left to right, so once one does not fit, none after it can.
  for (const Laid& l : laid_) {
    // A narrow window shows the entries that fit whole, not the start of one more.
    if (l.right() > width()) break;
    int x = l.x;
    p.setPen(nameColor);
    p.drawText(QRect(x, 0, l.nameW, h), Qt::AlignVCenter | Qt::AlignLeft, l.name);
    x += l.nameW + kNameGap;
    p.setPen(l.texts.color);
    p.drawText(QRect(x, 0, l.priceW, h), Qt::AlignVCenter | Qt::AlignLeft, l.texts.lastPrice);
    x += l.priceW + kNumberGap;
    p.drawText(QRect(x, 0, l.changeW, h), Qt::AlignVCenter | Qt::AlignLeft, l.texts.riseNum);
    x += l.changeW + kNumberGap;
    p.drawText(QRect(x, 0, l.percentW, h), Qt::AlignVCenter | Qt::AlignLeft, l.texts.risePercent);
  }
}

void IndexBar::mouseReleaseEvent(QMouseEvent* event) {
  const int x = int(event->position().x());
  for (const Laid& l : laid_) {
    // The right edge is exclusive, and a release in the gap between entries reports nothing.
    if (x >= l.x && x < l.right()) {
      Q_EMIT entryTapped(l.stock);
      return;
    }
  }
}
