#pragma once

class GalleryRenderer;

// The financing views: the records tab with a contract in force selected,
// its buttons enabled and disabled; the termination application, its
// letter and signing; the ratio change before a choice and its
// confirmation; the expiry choice with the contract's way; the reminder.
namespace FinanceScenes {
void addAll(GalleryRenderer& renderer);
// Registers an application panel that asks neither the database nor a
// server, for scenes that show the mine page: apply mode with its choices.
void quietApply();
}  // namespace FinanceScenes
