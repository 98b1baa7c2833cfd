#pragma once

class GalleryRenderer;

// The candlestick and time-sharing charts with fixture data, for the gallery.
namespace ChartScenes {
void addAll(GalleryRenderer& renderer);
}
