/*
 * Turns a version reply into an offer, comparing its flags as exact text, so "true" counts as not
 * set.
 */
#include "pages/update/update_offer.h"

std::optional<UpdateOffer> UpdateOffer::from(const RespUpdateVersion& reply) {
  if (!reply.data || reply.data->hasNewVersion != QLatin1String("1")) return std::nullopt;
  UpdateOffer offer;
  offer.force = reply.data->forceUpdate == QLatin1String("1");
  offer.versionName = reply.data->versionName;
  offer.url = reply.data->url;
  return offer;
}
