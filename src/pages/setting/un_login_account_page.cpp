#include "pages/setting/un_login_account_page.h"

#include "pages/setting/placeholder_layout.h"

#include <QDebug>
#include <QPushButton>

UnLoginAccountPage::UnLoginAccountPage(QWidget* parent) : QWidget(parent) {
  button_ = buildAccountPlaceholder(this, QStringLiteral("defaultpage_signin@2x.png"),
                                    QStringLiteral("登录交易账户后查看详情"), QStringLiteral("登录交易账户"),
                                    kButtonWidth, kButtonHeight);
  // The trade-account login is offered by the login window; here the tap
  // is only noted.
  connect(button_, &QPushButton::clicked, this, [] { qInfo() << "trade account login asked from the settings"; });
}
