/*
 * Asks the server for version information and passes an offer, when the reply holds one, to the
 * caller's prompt opener through safeCall. Both entry points leave reading the reply to
 * UpdateOffer::from and differ in how they treat the other outcomes.
 */
#include "pages/update/update_version_check.h"

#include "services/api/mine_api.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

void UpdateVersionCheck::atLogin(QObject* context, OpenPrompt openPrompt) {
  MineApi::updateVersion(context, [openPrompt = std::move(openPrompt)](const RespUpdateVersion& reply) {
    if (const std::optional<UpdateOffer> offer = UpdateOffer::from(reply))
      safeCall(openPrompt, "update prompt", *offer);
  });
}

void UpdateVersionCheck::onVersionPage(QObject* context, OpenPrompt openPrompt) {
  MineApi::updateVersion(
      context,
      [openPrompt = std::move(openPrompt)](const RespUpdateVersion& reply) {
        // A reply without its data cannot be read: neither prompt nor notice.
        if (!reply.data) return;
        // Missing data has already returned above, so no offer here means that hasNewVersion was
        // not "1".
        if (const std::optional<UpdateOffer> offer = UpdateOffer::from(reply))
          safeCall(openPrompt, "update prompt", *offer);
        else
          Seams::toast().toast(Texts::tr(QStringLiteral("已是最新版本")));
      },
      [](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }, ApiPost::kOverlay);
}
