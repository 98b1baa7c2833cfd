#pragma once

#include "pages/mine/pc/mine_rest_fixture.h"

#include "api_funds/funds_state.h"
#include "local_broker.h"
#include "pages/mine/pc/account/bank_card/bank_card_sources.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"
#include "utils/database/db_user.h"

#include <QDir>
#include <QImage>
#include <QWidget>

// The card tab and its dialogs against the in-process broker, signed in as
// `uid` (the demo user 42 by default), with the stored user and the account
// answered by the test and every dialog the tab opens recorded.
class BankCardFixture : public MineRestFixture {
 protected:
  void signInAs(qint64 uid) {
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), uid);
    core->openSession(kToken, uid);
  }

  void SetUp() override {
    MineRestFixture::SetUp();
    signInAs(42);
  }

  // Sources answering at once from the fields below.
  BankCardSources sources() {
    BankCardSources s;
    s.user = [this](QObject*, std::function<void(const DBUser&)> done) {
      DBUser user;
      user.organUserType = organUserType;
      user.realName = QStringLiteral("陈示例");
      user.mail = mail;
      user.state = frozen ? DBUser::kFrozenState : 0;
      done(user);
    };
    s.stockEnabled = [this](QObject*, std::function<void(bool)> done) { done(stockEnabled); };
    s.frozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    return s;
  }
  // Dialogs recorded by name.
  BankCardDialogs recordedDialogs() {
    BankCardDialogs d;
    d.personalForm = [this] { opened << QStringLiteral("personal form"); };
    d.corporateForm = [this] { opened << QStringLiteral("corporate form"); };
    d.personalView = [this] { opened << QStringLiteral("personal view"); };
    d.corporateView = [this](const BankListModel& card) { opened << QStringLiteral("corporate view ") + card.cardNo; };
    d.deleteCode = [this] { opened << QStringLiteral("delete code"); };
    return d;
  }

  FundsState& funds() { return FundsState::of(broker()); }

  static void render(QWidget* widget, const QString& name) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    widget->render(&image);
    image.save(QDir::temp().filePath(QStringLiteral("cards-") + name + QStringLiteral(".png")));
  }

  qint64 organUserType = 0;
  QString mail = QStringLiteral("demo@seldra.local");
  bool stockEnabled = true;
  bool frozen = false;
  QStringList opened;
};
