/*
 * Draws an order book from texts laid out in advance and turns clicks into price reports. Book::of
 * copies a quote into plain lists, setBook stores them, and refresh has GearBook turn them into
 * display rows; layoutTexts then gives each text its place, font and colour in cells_. Painting
 * and hovering read what that pass left, so a new book or language must go through refresh.
 * Layout, painting and hit testing all take their row geometry from rowRect.
 */
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "services/bean/market/stock_info.h"
#include "utils/common/decimal_text.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"
#include "widgets/style/text_fitting.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Ten level rows and the limit row make eleven row heights, plus the two dividers that rowRect
// leaves room for.
constexpr int kSharesViewHeight = (GearBook::kRows + 1) * EntryMetrics::kBookRowHeight + 2 * EntryMetrics::kBookDivider;
constexpr char16_t kEmptyBookLevel[] = u"--";

QList<double> quantitiesAsDoubles(const QList<qint64>& values) {
  QList<double> out;
  out.reserve(values.size());
  for (qint64 v : values) out.append(double(v));
  return out;
}

}  // namespace

TradeSharesView::Book TradeSharesView::Book::of(const StockInfo* stock, int decimals) {
  Book book;
  book.decimals = decimals;
  // Without a stock the lists stay empty, the prices 0 and hasStock false; the decimals are still
  // kept.
  if (!stock) return book;
  book.askQuantities = quantitiesAsDoubles(stock->askQtys);
  book.askPrices = stock->askPrices;
  book.bidQuantities = quantitiesAsDoubles(stock->bidQtys);
  book.bidPrices = stock->bidPrices;
  book.preClose = stock->preClosingPrice;
  book.hasStock = true;
  book.limitUp = stock->limitUpPrice;
  book.limitDown = stock->limitDownPrice;
  return book;
}

TradeSharesView::TradeSharesView(std::function<void(const QString&)> onPrice, QWidget* parent)
    : QWidget(parent), onPrice_(std::move(onPrice)) {
  // The size has to be fixed before setBook below, because layoutTexts divides up width().
  setFixedSize(EntryMetrics::kBookWidth, kSharesViewHeight);
  setFont(StyleText::pixelFont(EntryMetrics::kFontPx));
  setCursor(Qt::PointingHandCursor);
  // A limit label without room beside its price shows whole on hover.
  Eliding::mark(this);
  // An empty book fills the rows and cells at once, so there is something to paint before the
  // first quote.
  setBook(Book());
}

QString TradeSharesView::showPrice(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return QString::fromUtf16(kEmptyBookLevel);
  return DecimalText::fixed(value, decimals);
}

QColor TradeSharesView::getColor(double price) const {
  // With a previous close of 10.00, a price of 10.01 takes the rise colour, 9.99 the fall colour
  // and 10.00 the plain text colour.
  if (price > book_.preClose) return QColor::fromRgba(FixedColors::kRise);
  if (price != book_.preClose) return QColor::fromRgba(FixedColors::kFall);
  return ThemeColors::current().textPrimary;
}

void TradeSharesView::setBook(const Book& book) {
  book_ = book;
  refresh();
}

void TradeSharesView::refresh() {
  const QString locale = Texts::localeName();
  // Level labels depend on the language alone, so a quote leaves them as they are; the empty check
  // covers the first call.
  if (locale != labelLocale_ || rows_[0].label.isEmpty()) {
    GearBook::label(rows_);
    labelLocale_ = locale;
  }
  GearBook gear;
  gear.sellPrices = book_.askPrices;
  gear.sellQuantities = book_.askQuantities;
  gear.buyPrices = book_.bidPrices;
  gear.buyQuantities = book_.bidQuantities;
  gear.decimalDigits = book_.decimals;
  gear.preClosePrice = book_.preClose;
  // fill writes into rows_, which layoutTexts reads next, so this has to precede it.
  gear.fill(rows_, ThemeColors::current().textPrimary, locale == QLatin1String("zh_CN"));
  limitUp_ = book_.hasStock ? showPrice(book_.limitUp, book_.decimals) : QString::fromUtf16(kEmptyBookLevel);
  limitDown_ = book_.hasStock ? showPrice(book_.limitDown, book_.decimals) : QString::fromUtf16(kEmptyBookLevel);
  layoutTexts();
  update();
}

QRect TradeSharesView::rowRect(int row) const {
  // A divider follows ask 1 and bid 5.
  const int dividers = row >= GearBook::kLevels ? (row >= GearBook::kRows ? 2 : 1) : 0;
  return QRect(0, row * EntryMetrics::kBookRowHeight + dividers * EntryMetrics::kBookDivider, width(),
               EntryMetrics::kBookRowHeight);
}

int TradeSharesView::rowAt(int y) const {
  // The loop stops before the limit row, so a click there or on a divider gives -1 and reports no
  // price.
  for (int row = 0; row < GearBook::kRows; ++row)
    if (rowRect(row).contains(rowRect(row).left(), y)) return row;
  return -1;
}

void TradeSharesView::place(Cell& cell, const QString& text, const QRectF& box, Qt::Alignment align,
                            const QColor& color, bool neutral, bool limit) {
  cell.text.setText(text);
  cell.text.setTextFormat(Qt::PlainText);
  // Prepared with the font that paintEvent will set for this cell; another font there would force
  // a new layout and make the size measured below wrong.
  cell.text.prepare(QTransform(), limit ? limitFont_ : font());
  cell.limit = limit;
  const QSizeF size = cell.text.size();
  qreal x = box.left();
  // Without a centre or right flag the text stays at the left edge. Vertically it is centred in
  // every case.
  if (align & Qt::AlignHCenter) x = box.center().x() - size.width() / 2;
  if (align & Qt::AlignRight) x = box.right() - size.width();
  cell.pos = QPointF(x, box.center().y() - size.height() / 2);
  cell.color = color;
  cell.neutral = neutral;
}

void TradeSharesView::layoutTexts() {
  const ThemeColors& colors = ThemeColors::current();
  const QColor rise = QColor::fromRgba(FixedColors::kRise);
  const QColor fall = QColor::fromRgba(FixedColors::kFall);
  // Three cells for each of the ten levels and two for each half of the limit row: 3 * 10 + 4 =
  // 34, the number of times c advances.
  cells_.resize(3 * GearBook::kRows + 4);
  const qreal inner = width() - 2 * EntryMetrics::kBookPadding;
  // Width of one share; each column takes its own number of shares, so the three columns together
  // fill the inner width.
  const qreal share =
      inner / (EntryMetrics::kBookLabelShares + EntryMetrics::kBookPriceShares + EntryMetrics::kBookQuantityShares);
  size_t c = 0;
  for (int i = 0; i < GearBook::kRows; ++i) {
    const GearRow& row = rows_[i];
    const QRectF r = rowRect(i);
    qreal x = EntryMetrics::kBookPadding;
    place(cells_[c++], row.label, QRectF(x, r.top(), EntryMetrics::kBookLabelShares * share, r.height()), Qt::AlignLeft,
          colors.textPrimary, true);
    x += EntryMetrics::kBookLabelShares * share;
    // Rise and fall colours are fixed and can be stored. Other prices are marked neutral, so that
    // paintEvent takes the theme's current text colour for them.
    const bool coloured = row.priceColor == rise || row.priceColor == fall;
    place(cells_[c++], row.price, QRectF(x, r.top(), EntryMetrics::kBookPriceShares * share, r.height()),
          Qt::AlignHCenter, row.priceColor, !coloured);
    x += EntryMetrics::kBookPriceShares * share;
    place(cells_[c++], row.quantity, QRectF(x, r.top(), EntryMetrics::kBookQuantityShares * share, r.height()),
          Qt::AlignRight, colors.textPrimary, true);
  }
  // The limit row: two halves, each a label and its price.
  const QRectF limit = rowRect(kLimitRow);
  const qreal half = inner / 2;
  const QString upLabel = Texts::tr(QStringLiteral("涨停: "));
  const QString downLabel = Texts::tr(QStringLiteral("跌停: "));
  // Both halves at one size, small enough for the wider of them; the price
  // shows whole, a label without room beside it is cut.
  const qreal room = half - EntryMetrics::kBookPadding / 2.0;
  const QFont upFont = TextFitting::shrunk(font(), upLabel + limitUp_, room);
  const QFont downFont = TextFitting::shrunk(font(), downLabel + limitDown_, room);
  limitFont_ = upFont.pixelSize() < downFont.pixelSize() ? upFont : downFont;
  const QFontMetricsF metrics(limitFont_);
  int side = 0;
  // Each call advances side and c, so the order of the two calls below decides which entries a
  // half gets. The price is measured first and the label has the rest: with a room of 80 and a
  // price of 50, the label is cut to 30. The max keeps a price wider than the room from giving a
  // negative width.
  const auto halfRow = [&](qreal left, const QString& label, const QString& price, QRgb priceColor) {
    const qreal priceWidth = metrics.horizontalAdvance(price);
    const QString shown = metrics.elidedText(label, Qt::ElideRight, std::max<qreal>(0, room - priceWidth));
    const qreal labelWidth = metrics.horizontalAdvance(shown);
    // Hovering over the half shows its label and price whole.
    limitLabels_[size_t(side++)] = {QRectF(left, limit.top(), half, limit.height()),
                                    shown == label ? QString() : label + price};
    place(cells_[c++], shown, QRectF(left, limit.top(), labelWidth, limit.height()), Qt::AlignLeft, colors.textPrimary,
          true, true);
    place(cells_[c++], price, QRectF(left + labelWidth, limit.top(), half - labelWidth, limit.height()), Qt::AlignLeft,
          QColor::fromRgba(priceColor), false, true);
  };
  halfRow(EntryMetrics::kBookPadding, upLabel, limitUp_, EntryMetrics::kLimitUp);
  halfRow(EntryMetrics::kBookPadding + half, downLabel, limitDown_, EntryMetrics::kLimitDown);
}

bool TradeSharesView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QString whole;
  // whole stays empty outside both halves and over a label that is not cut.
  for (const LimitLabel& label : limitLabels_)
    if (label.box.contains(help->pos())) whole = label.whole;
  Eliding::showWholeText(*help, whole, this);
  return true;
}

void TradeSharesView::paintEvent(QPaintEvent* event) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter p(this);
  for (int after : {GearBook::kLevels - 1, GearBook::kRows - 1}) {
    const QRect r = rowRect(after);
    // QRect::bottom() is the last pixel inside the row, so the divider starts one below it.
    const QRect divider(0, r.bottom() + 1, width(), EntryMetrics::kBookDivider);
    if (divider.intersects(event->rect())) p.fillRect(divider, colors.divider);
  }
  for (const Cell& cell : cells_) {
    // Cells outside the area to be repainted are skipped.
    if (!event->rect().intersects(QRectF(cell.pos, cell.text.size()).toAlignedRect())) continue;
    p.setFont(cell.limit ? limitFont_ : font());
    p.setPen(cell.neutral ? colors.textPrimary : cell.color);
    p.drawStaticText(cell.pos, cell.text);
  }
}

void TradeSharesView::mouseReleaseEvent(QMouseEvent* event) {
  // Accepted for every button, so that a release on the book does not go on to the parent widget.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint().y());
  if (row < 0) return;
  const QString& price = rows_[size_t(row)].price;
  // Must stay the same text that an empty level is filled with, or a click would report the dashes
  // as a price.
  if (price == QLatin1String("--")) return;  // an empty level
  safeCall(onPrice_, "order book level", price);
}
