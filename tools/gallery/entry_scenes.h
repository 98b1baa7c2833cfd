#pragma once

class GalleryRenderer;

// The order-entry controls in the gallery: the security field with its
// suggestion card (pool badges and market names) and with the empty card,
// the order book with partial levels and both limits, price and quantity
// rows focused and not, the fraction row, the time row, the QFII notice and
// the choice pop-up.
namespace EntryScenes {
void addAll(GalleryRenderer& renderer);
}
