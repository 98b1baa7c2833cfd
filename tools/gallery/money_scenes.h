#pragma once

class GalleryRenderer;

// The money dialogs of the account overview: the currency exchange with a
// source chosen and an amount with separators.
namespace MoneyScenes {
void addAll(GalleryRenderer& renderer);
}  // namespace MoneyScenes
