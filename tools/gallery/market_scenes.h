#pragma once

class GalleryRenderer;
class StockInfo;
struct SplashState;
struct TickInfo;

// The market quote list in the gallery: the A-share list with rising,
// falling and flat rows, the Hong Kong list, the open 美股 drop-down and a
// frame in the middle of a change flash.
namespace MarketScenes {
void addAll(GalleryRenderer& renderer);
// The scenes' universe: A-share, Hong Kong and US securities with quotes.
SplashState& tables();
// Forgets the universe, built afresh when next asked for: a scene that moves
// a quote leaves the next one its own quotes.
void resetTables();
// The A-share list with a chosen row, in `parent`.
QWidget* pageIn(QWidget* parent);
// A snapshot entry carrying a scene record's quote.
TickInfo snapshotOf(const StockInfo& stock);
}  // namespace MarketScenes
