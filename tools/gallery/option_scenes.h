#pragma once

class GalleryRenderer;

// The option tab in the gallery: the request-for-quote form with ticked
// chips and custom entries, the inquiry list with an expanded enquiry and its
// quotes, the fee confirmation, and the open order dialog in each way.
namespace OptionScenes {
void addAll(GalleryRenderer& renderer);
// Registers an inquiry list controller that answers with the scenes'
// enquiries and asks no server, for scenes that show the option tab.
void quietInquiries();
}  // namespace OptionScenes
