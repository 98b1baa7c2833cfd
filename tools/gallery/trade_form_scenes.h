#pragma once

class GalleryRenderer;

// The trade page's buy and sell forms in the gallery, each with a Hong Kong
// security taken through the controller (its rules and snapshot answered at
// once): the buy form with its affordable quantity and margin, the sell form
// of a lending user with the borrowed quantity.
namespace TradeFormScenes {
void addAll(GalleryRenderer& renderer);
}
