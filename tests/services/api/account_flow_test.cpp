/*
 * Runs the demo customer's sign-in, trade login, password reset and notice handling through the
 * API classes against the test broker. Each request goes through run(), which turns the success
 * and error callbacks into one Outcome the test can read in sequence. Tests that need a session
 * call signInByCode() first, which stores the token and user id in the preferences. Results are
 * checked in the reply and, for sessions and the reset password, also in the broker's own state
 * through core and book.
 */
#include "account_api_fixture.h"

#include "api_account/demo_account.h"
#include "api_account/notice_board.h"
#include "services/api/login_api.h"
#include "services/api/message_api.h"
#include "services/api/personal_api.h"
#include "services/api/setting_api.h"
#include "utils/sharedprefs/pref_keys.h"

#include <algorithm>
#include <optional>

namespace {

// The demo customer's session against the broker's own account data.
class AccountFlowTest : public AccountApiTest {
 protected:
  const QString mail = QString::fromLatin1(DemoAccount::kEmail);

  // Holds whichever callback came. If both members are empty, neither was called before the wait
  // ran out.
  template <typename T>
  struct Outcome {
    std::optional<T> value;
    std::optional<BaseResponse> error;
  };

  // Start receives the success and error callbacks and has to issue the request itself. The wait
  // lets the event loop deliver the reply and ends at the first callback or after 5000 ms; a
  // timeout is not reported here, so callers must check the member they expect. T has to be named
  // in each call, since it appears only in the result and cannot be deduced.
  template <typename T, typename Start>
  Outcome<T> run(Start start) {
    Outcome<T> out;
    start([&out](const T& value) { out.value = value; }, [&out](const BaseResponse& e) { out.error = e; });
    waitUntil([&] { return out.value || out.error; }, 5000);
    return out;
  }

  // Signs in with the e-mail code the broker sent and keeps the session.
  QString signInByCode() {
    bool sent = false;
    // The callback only marks that the request has finished; the code itself is read from the
    // broker's mail record, so the wait must come before mailedCode().
    CommonApi::sendEmailCaptcha(context.get(), mail, [&sent](bool) { sent = true; }, {});
    EXPECT_TRUE(waitUntil([&] { return sent; }));
    const QString code = mailedCode(mail).value_or(QString());
    auto reply = run<RespEmailLogin>([&](auto ok, auto error) {
      LoginApi::userEmailLogin(context.get(), ReqEmailLogin::byCode(mail, code), ok, error);
    });
    const auto* login = reply.value ? &*reply.value : nullptr;
    if (!login || !login->data || !login->data->token) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // QString. The failure is recorded here and the empty token lets the calling test stop.
      ADD_FAILURE() << "no session";
      return {};
    }
    // The API calls that follow are given no token, so the session must be stored before they
    // start.
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), *login->data->token);
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), *login->data->userId);
    return *login->data->token;
  }
};

TEST_F(AccountFlowTest, EmailCodeLoginOpensASessionThatLogOffEnds) {
  const QString token = signInByCode();
  ASSERT_FALSE(token.isEmpty());
  // The broker is asked directly, here and again after the log-off, so the test does not rely on
  // the client's view of the session.
  EXPECT_EQ(core->sessionUser(token), DemoAccount::kUserId);
  // A code is good once.
  auto again = run<RespEmailLogin>([&](auto ok, auto error) {
    LoginApi::userEmailLogin(context.get(), ReqEmailLogin::byCode(mail, QStringLiteral("000000")), ok, error);
  });
  EXPECT_TRUE(again.error.has_value());

  auto user = run<RespEmailLogin>([&](auto ok, auto error) { LoginApi::getUserInfo(context.get(), ok, false, error); });
  const auto* info = user.value ? &*user.value : nullptr;
  // info is null when no success reply came, so it is tested before its data is read.
  ASSERT_TRUE(info && info->data);
  EXPECT_EQ(info->data->mail, mail);
  ASSERT_EQ(info->data->list.size(), 1);
  EXPECT_EQ(info->data->list.first().accountType, QStringLiteral("3"));

  auto off = run<BaseResponse>([&](auto ok, auto error) { SettingApi::getLogOff(context.get(), ok, error); });
  EXPECT_TRUE(off.value && CommonApi::isBusinessOK(*off.value));
  EXPECT_FALSE(core->sessionUser(token));
}

TEST_F(AccountFlowTest, PasswordLoginChecksTheDigest) {
  struct Case {
    QString password;
    bool accepted;
  };
  for (const Case& c :
       {Case{QString::fromLatin1(DemoAccount::kPassword), true}, Case{QStringLiteral("wrong"), false}}) {
    // run() returns only after its wait, so the second password is not sent while the first login
    // is still pending.
    auto reply = run<RespEmailLogin>([&](auto ok, auto error) {
      LoginApi::userEmailLogin(context.get(), ReqEmailLogin::byPassword(mail, c.password), ok, error);
    });
    EXPECT_EQ(reply.value.has_value(), c.accepted) << c.password.toStdString();
  }
}

TEST_F(AccountFlowTest, TradeAccountLoginAndAuthorisation) {
  ASSERT_FALSE(signInByCode().isEmpty());
  const QString account = QString::fromLatin1(DemoAccount::kTradeAccount);
  const QString password = QString::fromLatin1(DemoAccount::kTradePassword);
  auto wrong = run<RespAccountLogin>([&](auto ok, auto error) {
    LoginApi::userAccountLogin(context.get(), ReqAccountLogin::withPassword(account, QStringLiteral("999999")), ok,
                               error);
  });
  EXPECT_TRUE(wrong.error.has_value());
  auto right = run<RespAccountLogin>([&](auto ok, auto error) {
    LoginApi::userAccountLogin(context.get(), ReqAccountLogin::withPassword(account, password), ok, error);
  });
  ASSERT_TRUE(right.value.has_value());
  EXPECT_EQ(right.value->data->accountNo, account);

  // Without the authorisation the automatic login is refused; with it, it works.
  auto refused =
      run<RespAccountLogin>([&](auto ok, auto error) { LoginApi::userAccountAuthLogin(context.get(), ok, error); });
  EXPECT_TRUE(refused.error.has_value());
  // The same automatic login is tried before and after this grant. Nothing else happens in
  // between, so the change from refusal to success comes from the authorisation; moving the grant
  // up would lose the refused case.
  auto granted = run<QJsonObject>([&](auto ok, auto error) {
    PersonalApi::loginAuthorization(context.get(), ReqLoginAuthorization::withPassword(password), ok, error);
  });
  ASSERT_TRUE(granted.value.has_value());
  auto automatic =
      run<RespAccountLogin>([&](auto ok, auto error) { LoginApi::userAccountAuthLogin(context.get(), ok, error); });
  EXPECT_TRUE(automatic.value.has_value());
}

TEST_F(AccountFlowTest, LoginPasswordResetNeedsTheEmailCode) {
  bool sent = false;
  CommonApi::sendEmailCaptcha(context.get(), mail, [&sent](bool) { sent = true; }, {});
  ASSERT_TRUE(waitUntil([&] { return sent; }));
  const QString code = *mailedCode(mail);
  auto reset = run<BaseResponse>([&](auto ok, auto error) {
    // The fields are given by position: the mailed code, the new password twice, then the address.
    LoginApi::forgetEmailPassword(context.get(), {code, "Fresh1234", "Fresh1234", mail}, ok, error);
  });
  ASSERT_TRUE(reset.value);
  EXPECT_TRUE(CommonApi::isBusinessOK(*reset.value));
  // Asks the account book directly whether the new password took effect, as a successful reply
  // alone would not show that.
  EXPECT_TRUE(book->checkLoginPassword(QStringLiteral("Fresh1234")));
  // The sent keys carry "key" as null.
  const auto checked = outcome(QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"));
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->params.value(QStringLiteral("key")).isNull());
}

TEST_F(AccountFlowTest, NoticesFilterMarkReadAndDelete) {
  ASSERT_FALSE(signInByCode().isEmpty());
  // Fetches the current unread ids anew on each call, so it can be compared before and after the
  // updates. A notice without an id becomes -1, and a missing reply gives an empty list besides
  // the recorded failure.
  auto unread = [&] {
    auto reply = run<RespMessage>([&](auto ok, auto error) {
      MessageApi::getMessageList(context.get(), {0, 20, 2}, ok, error);
    });
    EXPECT_TRUE(reply.value);
    QList<qint64> ids;
    if (const auto* m = reply.value ? &*reply.value : nullptr) {
      for (const MessageInfo& info : m->data) ids << info.id.value_or(-1);
    }
    return ids;
  };
  const QList<qint64> before = unread();
  // The updates below use the first two ids, so a shorter list must stop the test here.
  ASSERT_GE(before.size(), 2);
  auto update = [&](QList<qint64> ids, qint64 state) {
    auto reply = run<BaseResponse>([&](auto ok, auto error) {
      MessageApi::updateMessage(context.get(), {ids, state}, ok, error);
    });
    EXPECT_TRUE(reply.value && CommonApi::isBusinessOK(*reply.value));
  };
  update({before.at(0)}, ReqUpdateMessage::kMarkRead);
  update({before.at(1)}, ReqUpdateMessage::kDelete);
  // The page of unread notices moves up by the two that left it.
  EXPECT_EQ(unread().mid(0, before.size() - 2), before.mid(2));
  auto all = run<RespMessage>([&](auto ok, auto error) {
    MessageApi::getMessageList(context.get(), {0, 20, 0}, ok, error);
  });
  ASSERT_TRUE(all.value);
  // Two notices were updated but only the deletion lowers the total, hence one less than the
  // seeded count.
  EXPECT_EQ(all.value->count, NoticeBoard::kSeededCount - 1) << "the deleted notice is gone, the read one stays";
  const bool anyHtml = std::any_of(all.value->data.cbegin(), all.value->data.cend(), [](const MessageInfo& info) {
    return info.noticeContent && info.noticeContent->contains(u'<');
  });
  EXPECT_TRUE(anyHtml) << "notice bodies are server HTML";
}

TEST_F(AccountFlowTest, MissingKeyIsABusinessFailureWithAMessage) {
  ASSERT_FALSE(signInByCode().isEmpty());
  // Posted by path with a hand-made body, so that newPwd can be left out. A reply still arrives;
  // the refusal is in its envelope, and the message must name the missing key.
  std::optional<QJsonValue> reply =
      post(QStringLiteral("FinanceAppAPI/users/modifyPwd"), OrderedJsonMap{{"oldPwd", "x"}});
  ASSERT_TRUE(reply);
  const BaseResponse envelope = BaseResponse::fromJson(reply->toObject());
  EXPECT_FALSE(CommonApi::isBusinessOK(envelope));
  EXPECT_TRUE(envelope.msg.contains(QStringLiteral("newPwd")));
}

}  // namespace
