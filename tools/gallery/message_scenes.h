#pragma once

class GalleryRenderer;

// The message centre in the gallery: the list with ticks and both badges,
// the filter list open under its box, and a notice in the detail dialog.
namespace MessageScenes {
void addAll(GalleryRenderer& renderer);
}
