#pragma once

class GalleryRenderer;

// The views of the common widgets, with sample data, for the gallery.
namespace WidgetScenes {
void addAll(GalleryRenderer& renderer);
}
