#pragma once

#include "pages/login/filled_fields_watch.h"
#include "pages/login/login_state.h"
#include "pages/update/update_offer.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

struct AccountLoginInfo;
struct RespAccountLogin;
struct RespEmailLogin;

// Controller of the sign-in window: the e-mail sign-in (by password or by
// a code sent by e-mail, after the picture code), the trade-account login
// that follows, the quick login of a session left open, and the codes the
// password-recovery dialogs send.
class LoginLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kWindowWidth = 620;
  static constexpr int kWindowHeight = 421;

  explicit LoginLogic(LoginState* state = new LoginState());
  ~LoginLogic() override;

  LoginState* state() const { return state_.get(); }

  void onInit() override;
  // Each time the route opens: the window's size and place.
  void onReady();
  void onClose() override;

  void initValue();
  static QString getImageCaptcha();
  // Asks the server for a newer version (the gallery's windows ask none).
  virtual void getVersionData();

  void emailLogin();
  void accountLogin(bool isAuthorized = false);
  void getUserInfo();
  void getEmailCaptcha(const QString& email);

  void changeLoginType();
  void changeEmail();
  void changeImageCaptcha();
  void changeAccountImageCaptcha();
  void passwordSee();
  void accountPasswordSee();
  void rememberAccount(bool value);
  void openAccount();
  // The e-mail field's focus changed.
  void emailFocusChanged(bool hasFocus);

 Q_SIGNALS:
  // A newer version exists; the view shows the prompt.
  void updateOffered(const UpdateOffer& offer);
  // The e-mail field should take the focus.
  void emailFocusRequested();

 private:
  void onEmailLoginReply(const RespEmailLogin& reply);
  void afterUserSaved(const RespEmailLogin& reply);
  void failOnEmailPane(const QString& message);
  void showAccountPane(const QString& accountNo);
  void accountAuthLogin();
  // Connects both sockets, stores the logged-in account, then opens "/main".
  void completeTradeLogin(const AccountLoginInfo& data, const QString& grantDigest);
  void connectSockets();
  void openMain();
  void onSessionEnd();
  void clearSecrets();
  void refillEmail();

  std::unique_ptr<LoginState> state_;
  std::unique_ptr<FilledFieldsWatch> passwordLoginChange_;
  std::unique_ptr<FilledFieldsWatch> captchaLoginChange_;
  std::unique_ptr<FilledFieldsWatch> accountLoginChange_;
  EventSubscription streamLogout_;
};
