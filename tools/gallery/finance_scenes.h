#pragma once

class GalleryRenderer;

// The financing views: the records tab with a contract in force selected,
// its buttons enabled and disabled.
namespace FinanceScenes {
void addAll(GalleryRenderer& renderer);
}  // namespace FinanceScenes
