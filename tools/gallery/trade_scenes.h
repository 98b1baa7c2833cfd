#pragma once

class GalleryRenderer;

// The order dialogs in the gallery: the confirm dialog of a limit buy, a TWAP
// buy and a Trigger sell, the question before cancelling, and the sub-order
// limit warning.
namespace TradeScenes {
void addAll(GalleryRenderer& renderer);
}
