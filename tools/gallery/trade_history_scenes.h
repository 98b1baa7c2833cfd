#pragma once

class GalleryRenderer;

// The history tab in the gallery: the deals (gains, losses and break-even,
// red prices), the deal summary (a row without an amount), the order records
// scrolled sideways to their end ("--" average prices), and the date-range
// picker in Chinese and in the language in force.
namespace TradeHistoryScenes {
void addAll(GalleryRenderer& renderer);
// The history tab's controller and its lists' answering with the scenes'
// rows, registered for a history page built elsewhere (the main window's
// trade page) to find.
void registerControllers();
}  // namespace TradeHistoryScenes
