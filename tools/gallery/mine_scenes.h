#pragma once

class GalleryRenderer;

// The mine page: the frame with the overview for a logged-in user (an
// ordinary one, whose institution transfer is muted) and for a user without
// a trade account; the fund-field, rate and statement dialogs; the capital
// flow in its deposit, exchange and profit-and-loss layouts, with the
// record-type list open; and the date-range picker.
namespace MineScenes {
void addAll(GalleryRenderer& renderer);
// Registers a capital-flow controller that asks no server, for scenes that
// show the mine page.
void quietCapitalFlow();
}  // namespace MineScenes
