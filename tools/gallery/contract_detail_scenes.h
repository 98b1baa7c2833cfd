#pragma once

class GalleryRenderer;

// The contract detail, the terminated contracts and the receipts in the
// gallery: the detail dialog waiting for its agreement (before and after an
// upload) and terminated with a review and records, the terminated list, and
// the receipts' positions, history and detail.
namespace ContractDetailScenes {
void addAll(GalleryRenderer& renderer);
}
