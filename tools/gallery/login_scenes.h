#pragma once

class GalleryRenderer;

// The sign-in window's panes and the two password-reset dialogs.
namespace LoginScenes {
void addAll(GalleryRenderer& renderer);
}
