/*
 * Lays out, paints and hit-tests the links in an action cell. Painting and hit-testing both go
 * through layout(), which finds the text size and one box per link and keeps the result under a
 * key made of the cell size, the spacing mode and the link kinds. Boxes are stored relative to the
 * cell, so rows with the same links and size share one layout, and each user shifts the boxes to
 * its own cell.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/algo_link_delegate.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "utils/translation/texts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace LM = TradeListMetrics;

namespace {

// Layouts kept at most; more distinct cells than this start the cache again.
constexpr int kLayoutCacheLimit = 512;

// Starts every link at the full size; callers that need a smaller one set the pixel size again
// afterwards.
QFont linkFont(QFont font) {
  font.setPixelSize(LM::kFontSize);
  font.setUnderline(true);
  return font;
}

// A link's whole advance, rounded up: rounded down, it ran into the gap after it.
int advanceOf(const QFontMetricsF& metrics, const QString& text) {
  return int(std::ceil(metrics.horizontalAdvance(text)));
}

}  // namespace

// A number outside the four kinds gives an empty text, which takes no width and draws nothing.
QString AlgoLinkDelegate::textOf(int kind) {
  switch (TradeAlgorithmLogic::Link(kind)) {
    case TradeAlgorithmLogic::Link::Detail: return Texts::tr(QStringLiteral("详情"));
    case TradeAlgorithmLogic::Link::Orders: return Texts::tr(QStringLiteral("委托"));
    case TradeAlgorithmLogic::Link::Stop: return Texts::tr(QStringLiteral("终止"));
    case TradeAlgorithmLogic::Link::StopAndCancel: return Texts::tr(QStringLiteral("终止并撤单"));
  }
  return {};
}

int AlgoLinkDelegate::minimumWidth(const QFont& font, bool withoutStops) {
  using Link = TradeAlgorithmLogic::Link;
  QFont smallest = linkFont(font);
  smallest.setPixelSize(LM::kMinFontSize);
  const QFontMetricsF metrics(smallest);
  QList<Link> links{Link::Detail, Link::Orders};
  if (!withoutStops) links << Link::Stop << Link::StopAndCancel;
  int width = 0;
  // One gap is counted per link, not one fewer, which matches the fitting test in layout(): a
  // column of this width holds the links at the smallest size.
  for (Link link : links) width += advanceOf(metrics, textOf(int(link))) + kMinGap;
  return width;
}

QColor AlgoLinkDelegate::colorOf(int kind) {
  switch (TradeAlgorithmLogic::Link(kind)) {
    case TradeAlgorithmLogic::Link::Detail: return QColor::fromRgba(FixedColors::kLink);
    case TradeAlgorithmLogic::Link::Orders: return QColor::fromRgba(FixedColors::kAccentBright);
    case TradeAlgorithmLogic::Link::Stop: return QColor::fromRgba(FixedColors::kCaution);
    case TradeAlgorithmLogic::Link::StopAndCancel: return QColor::fromRgba(FixedColors::kDanger);
  }
  return {};
}

// The returned reference points into the cache, so it is good only until the next call that may
// add or clear an entry.
const AlgoLinkDelegate::Layout& AlgoLinkDelegate::layout(const QModelIndex& index, const QSize& cell,
                                                         const QFont& font) const {
  const QVariantList kinds = index.data(TradeAlgorithmModel::kLinksRole).toList();
  const bool spread = index.data(TradeAlgorithmModel::kSpreadRole).toBool();
  // A spread cell of 240 by 32 starts its key with "240x32s", a centred one with "240x32c", and
  // the kinds follow in order. The texts are not part of it, which is why a language change has to
  // call forgetLayouts().
  QString key = QString::number(cell.width()) + QLatin1Char('x') + QString::number(cell.height()) +
                (spread ? QLatin1Char('s') : QLatin1Char('c'));
  for (const QVariant& kind : kinds) key += QString::number(kind.toInt());
  const auto it = layouts_.constFind(key);
  if (it != layouts_.constEnd()) return *it;

  const int count = int(kinds.size());
  Layout out;
  QList<int> widths;
  int total = 0;
  // The largest size at which the links and their gaps fit the cell.
  for (out.pixelSize = LM::kFontSize; out.pixelSize >= LM::kMinFontSize; --out.pixelSize) {
    QFont sized = linkFont(font);
    sized.setPixelSize(out.pixelSize);
    const QFontMetricsF metrics(sized);
    widths.clear();
    total = 0;
    for (const QVariant& kind : kinds) {
      widths << advanceOf(metrics, textOf(kind.toInt()));
      total += widths.last();
    }
    // The smallest size is taken even when the links do not fit, and breaking there keeps
    // pixelSize from dropping below it.
    if (total + kMinGap * count <= cell.width() || out.pixelSize == LM::kMinFontSize) break;
  }
  if (count > 0) {
    // Spread: equal space around every link; centred: 12 px between them
    // (less when the cell is narrow).
    const int room = std::max(0, cell.width() - total);
    // Take links of 30 and 50 in a cell of 200, so room is 120. Spread gives a gap of 60, with the
    // links at 30 and 120 and 30 left at the end. Centred gives a gap of 12, with the links at 54
    // and 96 and 54 left on either side.
    const double gap = spread ? double(room) / count : std::min<double>(kGap, double(room) / std::max(1, count - 1));
    double x = spread ? gap / 2 : (cell.width() - total - gap * (count - 1)) / 2.0;
    for (int i = 0; i < count; ++i) {
      out.links.append({kinds[i].toInt(), QRect(int(x), 0, widths[i], cell.height())});
      x += widths[i] + gap;
    }
  }
  // Clearing must come before the insert, or the entry returned below would be gone at once.
  if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
  return *layouts_.insert(key, out);
}

void AlgoLinkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ThemeColors& colors = ThemeColors::current();
  painter->save();
  const bool selected = index.data(ListCellRole::kSelected).toBool();
  painter->fillRect(option.rect, selected ? colors.keys.COLOR_283139_EFF6FC : colors.keys.COLOR_1E1F22_FFFFFF);
  // The reference stays good through the loop, because nothing in it lays out another cell.
  const Layout& placed = layout(index, option.rect.size(), option.font);
  QFont font = linkFont(option.font);
  // The boxes were measured at this size; drawing at the full one could run past them.
  font.setPixelSize(placed.pixelSize);
  painter->setFont(font);
  for (const Placed& link : placed.links) {
    painter->setPen(colorOf(link.kind));
    painter->drawText(link.box.translated(option.rect.topLeft()), Qt::AlignCenter | Qt::TextSingleLine,
                      textOf(link.kind));
  }
  // Drawn last, so the divider lies over the background fill.
  painter->setPen(colors.divider);
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

// The caller must pass the cell size and font used for painting, or the boxes will not match what
// is on screen. Boxes are as high as the cell, so a tap above or below a text still counts, while
// one in a gap gives -1.
int AlgoLinkDelegate::linkAt(const QModelIndex& index, const QRect& cell, const QPoint& pos, const QFont& font) const {
  for (const Placed& link : layout(index, cell.size(), font).links)
    if (link.box.translated(cell.topLeft()).contains(pos)) return link.kind;
  return -1;
}
