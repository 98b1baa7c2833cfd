#pragma once

class GalleryRenderer;

// The option tab in the gallery: the request-for-quote form with ticked
// chips and custom entries, the inquiry list with an expanded enquiry and its
// quotes, the fee confirmation, and the open order dialog in each way.
namespace OptionScenes {
void addAll(GalleryRenderer& renderer);
}
