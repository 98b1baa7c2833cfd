#pragma once

class GalleryRenderer;

// The quick order window in the gallery: empty, the buy form with a Hong
// Kong security, the sell form of a lending customer with the borrowed
// quantity, and a QFII security with its notice.
namespace QuickTradeScenes {
void addAll(GalleryRenderer& renderer);
}
