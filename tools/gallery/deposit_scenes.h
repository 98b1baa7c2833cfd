#pragma once

class GalleryRenderer;

// The deposits: the chooser with the offline tile alone and with both; the
// offline deposit filled in with two receipt pictures and their remove
// icons, and with its card drop-down open; the receiving account over it;
// the online deposit on the USDT channel with a protocol, an amount with
// separators, the amber estimate and the red and grey tips.
namespace DepositScenes {
void addAll(GalleryRenderer& renderer);
}  // namespace DepositScenes
