#include "gallery/login_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/forget_trade_pwd_logic.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_page.h"
#include "pages/login/qd_email_login_page.h"
#include "utils/seams/toast.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <functional>

namespace {

// A sign-in window that asks no server for a newer version.
class SceneLoginLogic final : public LoginLogic {
 public:
  void getVersionData() override {}
};

// A sign-in window of its real size, set up by `prepare` before it is pictured.
QWidget* loginWindow(QWidget* window, const std::function<void(LoginPage&)>& prepare) {
  auto* page = new LoginPage(window, new SceneLoginLogic());
  page->setFixedSize(LoginLogic::kWindowWidth, LoginLogic::kWindowHeight);
  if (prepare) prepare(*page);
  page->show();
  return page;
}

QDEmailLoginPage* emailPane(LoginPage& page) { return dynamic_cast<QDEmailLoginPage*>(page.pane()); }

}  // namespace

void LoginScenes::addAll(GalleryRenderer& renderer) {
  // A sign-out builds the sign-in window anew, in the language chosen: no
  // live switch meets it.
  const auto signIn = [&renderer](const char* name, std::function<void(LoginPage&)> prepare) {
    renderer.add(
        name, [prepare](QWidget* window) { return loginWindow(window, prepare); }, GalleryRenderer::AtSwitch::Never);
  };
  signIn("login_code_mode", {});
  signIn("login_malformed_email", [](LoginPage& page) {
    page.state()->emailController.setText(QStringLiteral("demo.seldra.local"));
    page.logic()->emailFocusChanged(false);
  });
  signIn("login_code_countdown", [](LoginPage& page) {
    page.state()->emailController.setText(QStringLiteral("demo@seldra.local"));
    if (QDEmailLoginPage* pane = emailPane(page)) pane->codeLink()->countdown()->start();
  });
  signIn("login_password_mode", [](LoginPage& page) { page.logic()->changeLoginType(); });
  signIn("login_trade_account", [](LoginPage& page) {
    page.state()->pageIndex = LoginState::kAccountPane;
    page.state()->accountImageCaptcha = QStringLiteral("k3m7");
    page.state()->accountController.setText(QStringLiteral("80001234"));
    page.logic()->changeAccountImageCaptcha();
  });
  signIn("login_quick", [](LoginPage& page) {
    page.state()->quickLoginEmail = QStringLiteral("d****o@seldra.local");
    page.state()->pageIndex = LoginState::kQuickPane;
    page.logic()->changeImageCaptcha();
  });
  renderer.add("forget_login_password",
               [](QWidget* window) { return ForgetLoginPwdPage::presentOver(window)->panel(); });
  renderer.add("forget_trade_password", [](QWidget* window) {
    ForgetTradePwdPage* page = ForgetTradePwdPage::presentOver(window);
    // The stored user and trade account are read on a worker and shown as
    // each arrives: the scene's texts come after both.
    int arrived = 0;
    const QMetaObject::Connection arrival =
        QObject::connect(page->logic(), &ForgetTradePwdLogic::loaded, page, [&arrived] { ++arrived; });
    GalleryRenderer::settleUntil([&arrived] { return arrived == 2; });
    QObject::disconnect(arrival);
    page->emailRow()->field()->setText(QStringLiteral("d****o@seldra.local"));
    page->accountRow()->field()->setText(QStringLiteral("80001234"));
    return page->panel();
  });
}
