#pragma once

#include <functional>

class GalleryRenderer;
class MainPage;
class QWidget;

// The main window with a signed-in account: live index bar and totals, and
// the title bar's search card with suggestions and without.
namespace MainScenes {
void addAll(GalleryRenderer& renderer);
// The signed-in main window filling `window` (resized to 1366 x 720), on
// page `pageIndex`, its pages built by `pages` where given; the real pages'
// lists are the scenes' (no page asks a server).
using PageMaker = std::function<QWidget*(int index, QWidget* parent)>;
MainPage* mainWindow(QWidget* window, int pageIndex, PageMaker pages = {});
}  // namespace MainScenes
