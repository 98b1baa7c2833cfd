#pragma once

class GalleryRenderer;

// The settings dialog in the gallery: every tab (the account tab as safety
// page, frozen, not logged in and without an account) and every dialog its
// tabs open.
namespace SettingScenes {
void addAll(GalleryRenderer& renderer);
}
