#pragma once

class GalleryRenderer;

// The signed-in main window on each of its pages (the market list, the
// watchlist, the stock detail, the trade page's stock and option tabs with
// their lists, the mine page) at each window size the client allows or picks:
// its minimum 620 x 420, 1024 x 700, the laptop's 1366 x 720 and 1920 x 1080.
// The window is fixed at that size, so the layout check holds every control
// to it: "window_<page>_<w>x<h>". At the sizes where the trade page is taller
// than the window, also with the page scrolled to its end ("trade_scrolled").
// Each page also opened after the window shrank to 620 x 420 from 1024 x 700
// on the trade page scrolled to its end ("<page>_620x420_shrunk"), marked
// for the check that it shows from its start (StartCheck).
namespace WindowSizeScenes {
void addAll(GalleryRenderer& renderer);
}
