/*
 * Registers the settings scenes with the renderer, each a lambda that gets a window, fills it and
 * returns the widget to be pictured: a panel, or in the phone scene the page itself. The scenes
 * that need a session share one static record, so each of them sets its login type anew and
 * installs it before the dialog opens or the page is presented. The account tab alone has to wait
 * for an asynchronous load before its state can be chosen.
 */
#include "gallery/setting_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_login_pwd_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/modify_trade_pwd_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/setting_session.h"
#include "utils/database/db_manager.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/common_dialog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The demo user, kept in memory for the whole gallery run; the database is a
// temporary one so that nothing of the user's own is read or written.
SettingSessionRecord& demoSession() {
  static SettingSessionRecord record = [] {
    SettingSessionRecord r;
    r.user.userId = 42;
    r.user.realName = QStringLiteral("陈示例");
    r.user.male = QStringLiteral("1");
    r.user.mail = QStringLiteral("demo@seldra.local");
    r.user.mailNo = QStringLiteral("d****o@seldra.local");
    r.user.mobileNo = QStringLiteral("6****7");
    r.hasUser = true;
    r.loginType = 2;
    r.accountNo = QStringLiteral("80001234");
    return r;
  }();
  return record;
}

void installSession(int loginType) {
  // Declared before the database because statics are destroyed in reverse order: the database goes
  // first, and only then is the folder removed from disk. Both are built on the first call and
  // serve the later ones.
  static QTemporaryDir folder;
  static DBManager database(folder.filePath(QStringLiteral("gallery.db")), 1);
  DBManager::setInstance(&database);
  demoSession().loginType = loginType;
  SettingSession::install(&demoSession());
}

SettingDialog* settingsOn(QWidget* window, int tab, int loginType = 2) {
  installSession(loginType);
  SettingDialog* dialog = SettingDialog::open(window);
  dialog->headline()->logic()->select(tab);
  return dialog;
}

// The account tab with the state a stored user would give.
QWidget* accountTab(QWidget* window, bool mayClose) {
  // Login type 2 is the default here; the frozen and the normal scene differ only in the state
  // written below.
  SettingDialog* dialog = settingsOn(window, 1);
  // The stored user is read asynchronously: let it arrive, then show the
  // chosen state.
  auto* page = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
  // The cast gives null if another kind of page is current, and the wait may give up; either way
  // the panel is returned as it stands. Writing the state before the load has arrived would let
  // the stored user overwrite it.
  if (page && page->logic() && GalleryRenderer::settleUntil([page] { return page->logic()->state()->loaded; })) {
    AccountSafetyState& state = *page->logic()->state();
    state.grantLoginState = true;
    state.algoSwitchOn = false;
    state.showAccountCancel = mayClose;
    // The fields above are plain writes, so the page shows them only once it is rebuilt.
    page->rebuild();
  }
  return dialog->panel();
}

template <class Page>
QWidget* form(QWidget* window, Page* page) {
  // The page is an argument, so its constructor has already run by now; only present() and what
  // follows find this session installed.
  installSession(2);
  page->present();
  (void)window;
  return page->panel();
}

}  // namespace

void SettingScenes::addAll(GalleryRenderer& renderer) {
  // The language switches in the settings dialog: a switch meets its tabs.
  constexpr auto kOpen = GalleryRenderer::AtSwitch::Shown;
  renderer.add(
      "settings_basic_info", [](QWidget* w) { return settingsOn(w, 0)->panel(); }, kOpen);
  renderer.add(
      "settings_account_safety", [](QWidget* w) { return accountTab(w, true); }, kOpen);
  renderer.add(
      "settings_account_frozen", [](QWidget* w) { return accountTab(w, false); }, kOpen);
  // Opened through settingsOn rather than accountTab: the login type, 1 here and 0 in the next
  // scene, sets the picture, and no state is patched in.
  renderer.add(
      "settings_account_not_logged_in", [](QWidget* w) { return settingsOn(w, 1, 1)->panel(); }, kOpen);
  renderer.add(
      "settings_account_unopened", [](QWidget* w) { return settingsOn(w, 1, 0)->panel(); }, kOpen);
  renderer.add(
      "settings_display", [](QWidget* w) { return settingsOn(w, 2)->panel(); }, kOpen);
  renderer.add(
      "settings_version", [](QWidget* w) { return settingsOn(w, 3)->panel(); }, kOpen);
  renderer.add("settings_authorize", [](QWidget* w) { return form(w, new AuthorizeTradePage(w, false, {})); });
  renderer.add("settings_login_password", [](QWidget* w) { return form(w, new ModifyLoginPwdPage(w, {})); });
  renderer.add("settings_trade_password", [](QWidget* w) { return form(w, new ModifyTradePwdPage(w, {})); });
  renderer.add("settings_email", [](QWidget* w) { return form(w, new ModifyEmailPage(w)); });
  renderer.add("settings_phone_countries", [](QWidget* w) {
    // Set before the page is constructed, so that the page finds this list and no other, whenever
    // it asks.
    ModifyPhoneLogic::setCountrySource([] {
      QList<RegisterEnumInfo> list;
      const QStringList names{QStringLiteral("中国香港"), QStringLiteral("中国澳门"), QStringLiteral("新加坡"),
                              QStringLiteral("美国")};
      const QStringList codes{QStringLiteral("852"), QStringLiteral("853"), QStringLiteral("65"), QStringLiteral("1")};
      // Names and codes are paired by position, so both lists must keep the same length and order:
      // i = 2 gives 新加坡 with 65.
      for (int i = 0; i < names.size(); ++i) {
        RegisterEnumInfo info;
        info.name = names[i];
        info.countryCode = codes[i];
        list << info;
      }
      return list;
    });
    auto* page = new ModifyPhonePage(w);
    installSession(2);
    page->present();
    page->resize(w->size());
    page->showCountryList();
    return static_cast<QWidget*>(page);
  });
  renderer.add("settings_close_account", [](QWidget* w) {
    auto* confirm =
        new CommonDialog(w, Texts::tr(QStringLiteral("账户注销")), Texts::tr(QStringLiteral("确定要销户吗?")), {});
    confirm->present();
    return confirm->panel();
  });
}
