#pragma once

class GalleryRenderer;

// The money dialogs of the account overview: the currency exchange with a
// source chosen and an amount with separators; the withdrawal with a card
// chosen, and with its card drop-down open; its penalty confirmation of
// 1,000 CNH out of 5,000 at 1 %; the transfer with both accounts, the
// currency and its transferable amount, and with its account pop-up open;
// its penalty confirmation of 5,000 HKD out of 20,000 at 2 %.
namespace MoneyScenes {
void addAll(GalleryRenderer& renderer);
}  // namespace MoneyScenes
