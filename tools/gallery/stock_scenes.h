#pragma once

class GalleryRenderer;
class QWidget;

// The stock detail page in the gallery at 1366 × 720: a stock on the
// time-sharing tab with live ticks, a stock on a candle tab with the
// cross-hair, an index with its tabs, the page before any choice, and full
// screen.
namespace StockScenes {
void addAll(GalleryRenderer& renderer);
// The page on a stock's time-sharing tab, in `parent` as it is.
QWidget* pageIn(QWidget* parent);
}  // namespace StockScenes
