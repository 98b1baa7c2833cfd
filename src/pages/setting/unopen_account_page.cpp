/*
 * Fills the tab with a placeholder whose button leads to the configured account-opening address.
 */
#include "pages/setting/unopen_account_page.h"

#include "common/build_settings.h"
#include "pages/setting/placeholder_layout.h"
#include "utils/common/qd_utils.h"

#include <QDebug>
#include <QPushButton>

UnopenAccountPage::UnopenAccountPage(QWidget* parent) : QWidget(parent) {
  button_ =
      buildAccountPlaceholder(this, QStringLiteral("defaultpage_land@2x.png"), QStringLiteral("你当前未开通交易账户"),
                              QStringLiteral("前往开户"), kButtonWidth, kButtonHeight);
  // openAccount() is static and uses nothing of the page; `this` only ends the connection together
  // with the page.
  connect(button_, &QPushButton::clicked, this, [] { openAccount(); });
}

void UnopenAccountPage::openAccount() {
  const QDUtils::LaunchResult launched = QDUtils::launchInWebViewOrVC(BuildSettings::current().openAccountUrl);
  // The failure goes to the log alone; the page shows no message.
  if (!launched.ok()) qWarning().noquote() << launched.error;
}
