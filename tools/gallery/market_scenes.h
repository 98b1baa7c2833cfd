#pragma once

class GalleryRenderer;
struct SplashState;

// The market quote list in the gallery: the A-share list with rising,
// falling and flat rows, the Hong Kong list, the open 美股 drop-down and a
// frame in the middle of a change flash.
namespace MarketScenes {
void addAll(GalleryRenderer& renderer);
// The scenes' universe: A-share, Hong Kong and US securities with quotes.
SplashState& tables();
}
