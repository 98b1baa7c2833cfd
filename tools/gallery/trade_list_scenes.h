#pragma once

class GalleryRenderer;

// The trade page's list tabs in the gallery: the positions table (sorted by
// code, a chosen row, profit and loss in both colours, a "--" ratio), the
// same for an operator account, the open orders (checked rows, a cancel on
// its way; again scrolled sideways to the end) and the summary of a cancel
// run with failures.
namespace TradeListScenes {
void addAll(GalleryRenderer& renderer);
}
