/*
 * Shows one of three bodies, chosen by the trade-account login state, and makes it anew when that
 * state, the language or the theme changes. The constructor registers the controller, gives it the
 * dialog openers and builds the first body. A click goes to the controller, which may call an
 * opener to present a dialog, and the dialog's result goes back to the controller through
 * QDLogic::forward. Changes reach the page as updateRequested, which runs rebuild(), or as
 * grantLoginChanged, which repaints a single switch.
 */
#include "pages/setting/account_safety_page.h"

#include "common/theme_utils.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/modify_login_pwd_page.h"
#include "pages/setting/modify_trade_pwd_page.h"
#include "pages/setting/setting_session.h"
#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "pages/setting/un_login_account_page.h"
#include "pages/setting/unopen_account_page.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes the untranslated key and translates it here, so callers pass the key itself and not a text
// that has already been through Texts::tr.
QLabel* rowLabel(const QString& key, int width, QWidget* parent) {
  return SettingWidgets::label(Texts::tr(key), width, parent);
}

}  // namespace

AccountSafetyPage::AccountSafetyPage(QWidget* parent) : SettingTabPage(parent) {
  setFixedHeight(SettingStyle::kPageHeight);
  // Passing this installs the layout on the page, so layout() is valid from here on; rebuild()
  // needs it to add the body.
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  logic_ = ControllerRegistry::put(new AccountSafetyLogic());
  installOpeners();
  // An update that leaves the shape unchanged just refreshes the switches, so the widgets on show
  // survive it.
  connect(logic_, &QDLogic::updateRequested, this, [this] { rebuild(); });
  connect(logic_, &AccountSafetyLogic::grantLoginChanged, this, [this](bool granted) { showGrant(granted); });
  rebuild();
}

void AccountSafetyPage::installOpeners() {
  // The openers are stored in the controller, not in the page, so they hold the page weakly and do
  // nothing once it has been destroyed.
  QPointer<AccountSafetyPage> self(this);
  QPointer<AccountSafetyLogic> logic = logic_;
  // Both password dialogs get this same callback, which leads to loginOut().
  auto signOut = QDLogic::forward(logic.data(), [](AccountSafetyLogic* l) { l->loginOut(); });
  AccountSafetyLogic::Openers openers;
  openers.tradePwd = [self, signOut] {
    if (self) (new ModifyTradePwdPage(self->window(), signOut))->present();
  };
  openers.loginPwd = [self, signOut] {
    if (self) (new ModifyLoginPwdPage(self->window(), signOut))->present();
  };
  // The flag is the state before the change and tells the dialog whether to grant or to revoke;
  // the dialog reports the new state, which goes to setGrantLoginState().
  openers.authorize = [self, logic](bool granted) {
    if (!self) return;
    (new AuthorizeTradePage(
         self->window(), granted,
         QDLogic::forward(logic.data(), [](AccountSafetyLogic* l, bool result) { l->setGrantLoginState(result); })))
        ->present();
  };
  // Opening this dialog requests nothing yet; confirmCloseAccount() is tied to its confirmation
  // callback.
  openers.closeConfirm = [self, logic] {
    if (!self) return;
    auto* confirm = new CommonDialog(
        self->window(), Texts::tr(QStringLiteral("账户注销")), Texts::tr(QStringLiteral("确定要销户吗?")),
        QDLogic::forward(logic.data(), [](AccountSafetyLogic* l) { l->confirmCloseAccount(); }));
    confirm->setObjectName(QStringLiteral("closeAccountConfirm"));
    confirm->present();
  };
  logic_->setOpeners(std::move(openers));
}

// Compares a key of what shapes the tree with the key of the tree on show. A logged-in user (2)
// with the closing section and a live controller gives a key that starts 2/1/1; hiding that
// section makes it 2/0/1, so the body is built again. A new condition that changes the layout must
// join the key, or the old tree stays.
void AccountSafetyPage::rebuild() {
  const StockLogin loginType = SettingSession::loginType();
  // The same shape: the switches change in place. Another login state, the
  // closing row appearing, another language or theme make the tree again.
  const QString shape = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(int(loginType))
                            .arg(logic_ && logic_->state()->showAccountCancel)
                            .arg(logic_ != nullptr)
                            .arg(Texts::localeName())
                            .arg(ThemeUtils::isDark());
  if (content_ && shape == builtShape_) {
    // The switch pointers are null while another body is on show, hence the second test.
    if (logic_ && grant_) SettingWidgets::setSwitchImage(grant_, logic_->state()->grantLoginState);
    if (logic_ && algo_) SettingWidgets::setSwitchImage(algo_, logic_->state()->algoSwitchOn);
    return;
  }
  replaceContent(content_);
  builtShape_ = shape;
  // These pointed into the previous body. Clearing them first leaves them null for the two bodies
  // that have no such buttons, which showGrant() and the in-place update test for.
  tradePwd_ = loginPwd_ = grant_ = algo_ = closeAccount_ = nullptr;
  if (loginType == kStockLoggedIn && logic_)
    content_ = buildSafetyPage();
  else if (loginType == kStockNotLoggedIn)
    content_ = new UnLoginAccountPage(this);
  else
    content_ = new UnopenAccountPage(this);
  layout()->addWidget(content_);
}

// Needs a live controller, which rebuild() checks before calling. It also sets the button members,
// while adding the returned widget to the layout is left to the caller.
QWidget* AccountSafetyPage::buildSafetyPage() {
  const AccountSafetyState& state = *logic_->state();
  QPointer<AccountSafetyLogic> logic = logic_;
  // Turns a controller method without arguments into a click handler. The controller pointer is
  // read when act runs, while the page is being built, and not at the click.
  auto act = [logic](void (AccountSafetyLogic::*step)()) {
    return QDLogic::forward(logic.data(), [step](AccountSafetyLogic* l) { (l->*step)(); });
  };
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(kInset, kTop, kInset, 0);
  column->setSpacing(0);
  // Measuring both labels together gives the two password rows one width, so their boxes start at
  // the same x in any language.
  const int labelWidth =
      SettingWidgets::labelColumn({Texts::tr(QStringLiteral("交易密码")), Texts::tr(QStringLiteral("登录密码"))},
                                  SettingWidgets::byLocale(70, 110));
  const int switchLabelWidth = SettingWidgets::labelColumn(
      {Texts::tr(QStringLiteral("授权自动登录交易账户")), Texts::tr(QStringLiteral("算法交易"))}, kSwitchRowWidth);

  column->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("账户安全")), page, kTitleHeight));
  // The button parameter is a reference to the member to fill. The box shows a fixed row of
  // asterisks and holds no password. With page as the connection's context, the connection ends
  // when this body is destroyed.
  auto passwordRow = [&](const QString& key, QPushButton*& button, void (AccountSafetyLogic::*step)()) {
    column->addSpacing(kRowGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(rowLabel(key, labelWidth, page));
    row->addWidget(SettingWidgets::valueBox(QStringLiteral("********"), kBoxWidth, kBoxHeight, page));
    row->addSpacing(kRowGap);
    button = SettingWidgets::accentButton(Texts::tr(QStringLiteral("修改")), kButtonMinWidth, kButtonHeight, page);
    connect(button, &QPushButton::clicked, page, act(step));
    row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
  };
  passwordRow(QStringLiteral("交易密码"), tradePwd_, &AccountSafetyLogic::modifyTradePwd);
  passwordRow(QStringLiteral("登录密码"), loginPwd_, &AccountSafetyLogic::modifyLoginPwd);

  column->addSpacing(kSectionGap);
  column->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("权限设置")), page, kTitleHeight));
  // Leaves the click to the caller, because the two switches need different calls: one passes the
  // current state, the other takes no argument.
  auto switchRow = [&](const QString& key, bool on, QPushButton*& image) {
    column->addSpacing(kRowGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* label = rowLabel(key, switchLabelWidth, page);
    row->addWidget(label);
    image = SettingWidgets::switchImage(on, page);
    row->addWidget(image);
    row->addStretch(1);
    column->addLayout(row);
  };
  switchRow(QStringLiteral("授权自动登录交易账户"), state.grantLoginState, grant_);
  // The state is read at the click rather than captured while building, because the switch can
  // change in place and keep this same connection.
  connect(grant_, &QPushButton::clicked, page, QDLogic::forward(logic.data(), [](AccountSafetyLogic* l) {
            l->authorizedAction(l->state()->grantLoginState);
          }));
  switchRow(QStringLiteral("算法交易"), state.algoSwitchOn, algo_);
  connect(algo_, &QPushButton::clicked, page, act(&AccountSafetyLogic::algoSwitch));

  // This flag is part of the shape key, so a change of it leads to a new tree. Without the section
  // closeAccount_ stays null.
  if (state.showAccountCancel) {
    column->addSpacing(kSectionGap);
    column->addWidget(SettingWidgets::sectionTitle(Texts::tr(QStringLiteral("注销账户")), page, kTitleHeight));
    column->addSpacing(kRowGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    closeAccount_ =
        SettingWidgets::accentButton(Texts::tr(QStringLiteral("账户注销")), kButtonMinWidth, kButtonHeight, page);
    closeAccount_->setObjectName(QStringLiteral("closeAccount"));
    connect(closeAccount_, &QPushButton::clicked, page, act(&AccountSafetyLogic::offAccount));
    row->addWidget(closeAccount_);
    auto* info = new QLabel(QStringLiteral("ⓘ"), page);
    info->setTextFormat(Qt::PlainText);
    info->setObjectName(QStringLiteral("closeAccountInfo"));
    info->setFixedSize(kInfoSize, kInfoSize);
    info->setStyleSheet(PlainStyles::text(SettingStyle::Colors::current().hint));
    // The three hints are joined with line breaks, so each starts a line of its own in the
    // tooltip.
    info->setToolTip(QStringList{Texts::tr(QStringLiteral("注销提示1")), Texts::tr(QStringLiteral("注销提示2")),
                                 Texts::tr(QStringLiteral("注销提示3"))}
                         .join(u'\n'));
    row->addWidget(info);
    row->addStretch(1);
    column->addLayout(row);
  }
  // Takes up the spare height, which keeps the rows together at the top.
  column->addStretch(1);
  return page;
}

// Does nothing while another body is on show, because rebuild() has cleared grant_ by then.
void AccountSafetyPage::showGrant(bool granted) {
  // The authorisation switch follows its value at once, without a rebuild.
  if (grant_) SettingWidgets::setSwitchImage(grant_, granted);
}
