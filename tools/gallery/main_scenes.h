#pragma once

class GalleryRenderer;

// The main window with a signed-in account: live index bar and totals, and
// the title bar's search card with suggestions and without.
namespace MainScenes {
void addAll(GalleryRenderer& renderer);
}
