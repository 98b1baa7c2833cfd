#pragma once

class GalleryRenderer;
class QWidget;

// The watchlist in the gallery: the page on 全部 sorted by change rate with
// rows of three markets and a selected row, its empty state, and the side
// list 273 wide with its badges and its empty state.
namespace WatchlistScenes {
void addAll(GalleryRenderer& renderer);
// The page sorted by change rate with a row chosen, in `parent`.
QWidget* pageIn(QWidget* parent);
}  // namespace WatchlistScenes
