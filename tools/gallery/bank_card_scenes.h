#pragma once

class GalleryRenderer;

// The bank-card tab of the mine page (three cards with their logos; one
// card with the note and a dimmed "删除") and the card dialogs.
namespace BankCardScenes {
void addAll(GalleryRenderer& renderer);
}  // namespace BankCardScenes
