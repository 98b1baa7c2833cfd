#pragma once

#include "pages/update/update_offer.h"

#include <QObject>

#include <functional>

// The two ways the client asks for a newer version. Both hand an offer to
// `openPrompt` (the caller shows UpdateFrontPage); a reply arriving after
// `context` is gone is dropped.
class UpdateVersionCheck {
 public:
  using OpenPrompt = std::function<void(const UpdateOffer&)>;

  // At the login window's start: no loading overlay, failures silent.
  static void atLogin(QObject* context, OpenPrompt openPrompt);
  // On the settings' version page: with the loading overlay; a failure shows
  // the reply's message and "nothing new" shows "已是最新版本".
  static void onVersionPage(QObject* context, OpenPrompt openPrompt);
};
