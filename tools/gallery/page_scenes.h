#pragma once

class GalleryRenderer;

// The views of the pages layer shown in the gallery: the update prompt.
namespace PageScenes {
void addAll(GalleryRenderer& renderer);
}
