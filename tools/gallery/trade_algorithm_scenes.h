#pragma once

class GalleryRenderer;

// The algorithmic-order list and the lending pool in the gallery: the list
// with rows of each status and their links, a highlighted row and the
// progress columns; the detail of a trigger order; both stop questions; the
// pool with its notice, the code sorted and a highlighted row.
namespace TradeAlgorithmScenes {
void addAll(GalleryRenderer& renderer);
// The algorithmic-order list's and the lending pool's controllers answering
// with the scenes' rows, registered for the lists a trade page builds
// elsewhere (the main window's) to find.
void registerControllers();
}  // namespace TradeAlgorithmScenes
