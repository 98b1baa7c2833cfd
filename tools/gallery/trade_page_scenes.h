#pragma once

class GalleryRenderer;

// The trade page's own views in the gallery: the account panel in its three
// states, the chart pane with a rising and a falling security and without
// one, and the buy/sell segment.
namespace TradePageScenes {
void addAll(GalleryRenderer& renderer);
}
