/*
 * Registers the update prompt twice, as an optional and as a forced update, from offers that
 * differ only in their force flag, and hands the gallery the prompt's panel rather than the whole
 * prompt.
 */
#include "gallery/page_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/update/update_front_page.h"

namespace {

QWidget* updatePrompt(QWidget* window, bool force) {
  UpdateOffer offer;
  offer.force = force;
  offer.versionName = QStringLiteral("V2.3.0");
  offer.url = QStringLiteral("https://example.invalid/client.zip");
  return UpdateFrontPage::presentOver(window, offer)->panel();
}

}  // namespace

void PageScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("update_prompt_optional", [](QWidget* window) { return updatePrompt(window, false); });
  renderer.add("update_prompt_forced", [](QWidget* window) { return updatePrompt(window, true); });
}
