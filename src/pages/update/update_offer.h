#pragma once

#include "services/bean/login/resp_update_version.h"

#include <QString>

#include <optional>

// A newer version the server offers: what the update prompt shows.
struct UpdateOffer {
  bool force = false;
  QString versionName;
  QString url;

  // The offer of a version reply: only when "hasNewVersion" is "1"; forced
  // only when "forceUpdate" is "1". A reply without "data" offers nothing.
  static std::optional<UpdateOffer> from(const RespUpdateVersion& reply);
};
