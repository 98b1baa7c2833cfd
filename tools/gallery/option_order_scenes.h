#pragma once

class GalleryRenderer;

// The option orders in the gallery: the order list expanded with its pager,
// the detail of an open and of an exercise order, and the modification
// dialogs of both.
namespace OptionOrderScenes {
void addAll(GalleryRenderer& renderer);
// Registers an order list controller that answers with the scenes' orders
// and asks no server, for scenes that show the option tab.
void quietOrders();
}  // namespace OptionOrderScenes
