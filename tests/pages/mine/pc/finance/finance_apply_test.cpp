/*
 * Tests the financing panel in its two modes: choosing a period and a ratio to send an
 * application, or showing one contract read-only. The account read, the frozen check, the user
 * type and the account number come from closures over the fixture's fields, while configuration,
 * contracts and saving go through the broker. The panel turns read-only when the account holds an
 * application id or when an event names a contract in force. Fields that steer the start must be
 * set before build(); the account number and the frozen flag may also change between clicks.
 */
#include "finance_test_support.h"

#include "common/theme_colors.h"
#include "common/theme_utils.h"
#include "pages/mine/pc/finance/finance_apply_logic.h"
#include "pages/mine/pc/finance/finance_apply_page.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/my_pop_period_page.h"
#include "pages/mine/pc/finance/my_pop_ratio_page.h"
#include "support/double_click.h"
#include "utils/database/db_user_trade_account.h"
#include "utils/eventbus/finance_events.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class FinanceApplyTest : public FinanceFixture {
 protected:
  // The toast manager is one instance for the whole process, so a list left open would still be
  // its current entry in the next test. It is dismissed while the window still exists.
  void TearDown() override {
    PopToastManager::instance().dismiss();
    FinanceFixture::TearDown();
  }

  // The closures read the fixture's fields when they are called, not when they are built, so a
  // test can change accountNo or frozen after build() and the next click sees it.
  FinanceApplyLogic::Services services() {
    FinanceApplyLogic::Services s;
    s.readTradeAccount = [this](QObject*, std::function<void(const DBUserTradeAccount&)> done) {
      // With holdRead the callback is kept for the test to call later, which opens a gap between
      // the panel's start and the end of the read. Otherwise the answer comes at once, inside the
      // call.
      if (holdRead) {
        heldRead = std::move(done);
        return;
      }
      DBUserTradeAccount account;
      // Zero stands for no stored application and leaves the account's field at its default.
      if (storedApplyId) account.applyId = storedApplyId;
      done(account);
    };
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.organUserType = [this] { return organUserType; };
    s.accountNo = [this] { return accountNo; };
    return s;
  }

  // Builds the panel and waits for the configuration.
  FinanceApplyPage* build() {
    page = new FinanceApplyPage(window.get(), new FinanceApplyLogic(new FinanceApplyState(), services()));
    logic = page->logic();
    page->setGeometry(0, 0, 406, 520);
    window->show();
    // The period list filling up marks the configuration's arrival, so a test that answers with no
    // periods would time out here. With the read held, waiting is left to the test.
    if (!holdRead) {
      EXPECT_TRUE(waitUntil([&] { return !logic->state()->effectMonthList.isEmpty(); }));
    }
    return page;
  }

  // Returns null both when nothing is popped up and when the layer holds another kind of list, so
  // it also tells which list was opened.
  template <class List>
  static List* shownList() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    return layer ? layer->findChild<List*>() : nullptr;
  }

  // Makes a choice as a user would, by clicking the field and choosing a row. The flag says which
  // list class to look for, as the two share only their base. The choice counts as done once the
  // layer is gone, and draining then lets the labels catch up.
  void pick(FinanceDropField* field, int row, bool periods) {
    QTest::mouseClick(field, Qt::LeftButton);
    FinanceChoiceList* list = periods ? static_cast<FinanceChoiceList*>(shownList<MyPopPeriodPage>())
                                      : static_cast<FinanceChoiceList*>(shownList<MyPopRatioPage>());
    ASSERT_NE(list, nullptr);
    list->choose(row);
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
    drainEvents();
  }

  // Gives the position of the first request whose path has this ending, or -1. As -1 is below
  // every position, make sure the request was sent before comparing two results.
  int indexOfCall(const QString& path) const {
    const QList<RestCheckOutcome> all = core->outcomes();
    for (int i = 0; i < all.size(); ++i)
      if (all[i].path.endsWith(path)) return i;
    return -1;
  }

  FinanceApplyPage* page = nullptr;
  FinanceApplyLogic* logic = nullptr;
  qint64 storedApplyId = 0;
  // A value of -1 makes the user an institution, whose apply button does nothing.
  qint64 organUserType = 0;
  QString accountNo = QStringLiteral("80004646");
  bool holdRead = false;
  std::function<void(const DBUserTradeAccount&)> heldRead;
};

namespace {

// A stored id is enough to ask for the contract, and the panel then shows its terms and drops what
// belongs to applying: the arrow, the penalty note and the button.
TEST_F(FinanceApplyTest, AStoredApplicationShowsItsContractReadOnly) {
  storedApplyId = 7046;
  build();
  ASSERT_TRUE(waitUntil([&] { return !logic->state()->modelList.isEmpty(); }));
  EXPECT_EQ(body(kRecords).toJson(), QByteArray(R"({"id":7046})"));
  // The contract is asked before the configuration.
  EXPECT_LT(indexOfCall(kRecords), indexOfCall(kConfigure));
  // The wait above watches the state; the labels follow only when pending events have run.
  drainEvents();
  EXPECT_EQ(page->periodField()->text(), "3个月");
  EXPECT_EQ(page->ratioField()->text(), "1:2");
  EXPECT_EQ(page->yearRate()->text(), "6.8%");
  EXPECT_EQ(page->warnLine()->text(), "130%");
  EXPECT_EQ(page->closeLine()->text(), "110%");
  EXPECT_EQ(page->periodField()->arrow(), FinanceDropField::Arrow::kNone);
  EXPECT_FALSE(page->penaltyNote()->isVisible());
  EXPECT_FALSE(page->applyButton()->isVisible());
  // The field still receives the click, but in this mode it must not open its list.
  QTest::mouseClick(page->periodField(), Qt::LeftButton);
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  render(page, "finance-apply-read-only");
}

// The broker returns no contract for id 5. The panel stays in its read-only look with dashes and
// does not fall back to the hints of apply mode. The wait is on the request, since the model list
// never fills.
TEST_F(FinanceApplyTest, AStoredApplicationWithoutItsContractShowsDashes) {
  storedApplyId = 5;
  build();
  ASSERT_TRUE(waitForCalls(kRecords, 1));
  EXPECT_EQ(body(kRecords).toJson(), QByteArray(R"({"id":5})"));
  drainEvents();
  for (const QString& shown : {page->periodField()->text(), page->ratioField()->text(), page->yearRate()->text(),
                               page->warnLine()->text(), page->closeLine()->text()})
    EXPECT_EQ(shown, "--");
}

TEST_F(FinanceApplyTest, ApplyModeListsThePeriodsAndTakesTheRatiosLastLines) {
  build();
  EXPECT_EQ(calls(kRecords), 0);
  EXPECT_EQ(page->accountBox()->text(), "证券  80004646");
  EXPECT_EQ(page->periodField()->text(), "请选择");
  EXPECT_TRUE(page->periodField()->showsHint());
  EXPECT_EQ(page->yearRate()->text(), "以实际审批额度为准");
  EXPECT_EQ(page->warnLine()->text(), "--");
  EXPECT_TRUE(page->applyButton()->isVisible());
  QTest::mouseClick(page->periodField(), Qt::LeftButton);
  auto* periods = shownList<MyPopPeriodPage>();
  ASSERT_NE(periods, nullptr);
  EXPECT_EQ(periods->size(), QSize(200, 90));  // three periods
  // The list lines up with the field's left edge and starts 26 pixels below its top.
  EXPECT_EQ(periods->mapTo(window.get(), QPoint(0, 0)), page->periodField()->mapTo(window.get(), QPoint(0, 26)));
  periods->choose(1);
  ASSERT_TRUE(waitUntil([&] { return page->periodField()->text() == "6个月"; }));
  // Choosing a row stores the id, "6", next to the text shown in the field; the id is what an
  // application sends.
  EXPECT_EQ(logic->state()->periodId, "6");
  pick(page->ratioField(), 1, false);  // "1:3": the last of its two warning lines
  // For this same ratio the ratio change dialog shows the first item, 135%, while this panel takes
  // the last, 138%.
  EXPECT_EQ(page->warnLine()->text(), "138%");
  EXPECT_EQ(page->closeLine()->text(), "115%");
  render(page, "finance-apply");
  pick(page->ratioField(), 3, false);  // "1:5": no lines
  // A ratio without lines must reset both labels, or the 138% of the earlier choice would seem to
  // belong to it.
  EXPECT_EQ(page->warnLine()->text(), "--");
  EXPECT_EQ(page->closeLine()->text(), "--");
}

// The periods are the server's words ("6个月"): in English the list and the
// field show the term in English; the state keeps the period as sent.
TEST_F(FinanceApplyTest, ThePeriodListShowsItsTermsInTheChosenLanguage) {
  Texts::setLocale(QStringLiteral("en_US"));
  build();
  QTest::mouseClick(page->periodField(), Qt::LeftButton);
  auto* periods = shownList<MyPopPeriodPage>();
  ASSERT_NE(periods, nullptr);
  EXPECT_EQ(periods->model()->index(1, 0).data().toString(), "6 months");
  periods->choose(1);
  ASSERT_TRUE(waitUntil([&] { return page->periodField()->text() == "6 months"; }));
  EXPECT_EQ(logic->state()->periodStr, "6个月");
}

// Rows are 30 pixels high and at most eight are shown: nine would need 270, so the list stops at
// 240. With no choices the height is 0.
TEST_F(FinanceApplyTest, NineChoicesScrollPastEightRows) {
  QJsonArray periods;
  for (int i = 1; i <= 9; ++i)
    periods.append(QJsonObject{{"ID", QString::number(i)}, {"Content", QStringLiteral("%1个月").arg(i)}});
  // The other lists are sent empty, which gives the ratio field nothing to offer in the second
  // half.
  answer(kConfigure, QJsonObject{{"closeLineList", QJsonArray{}},
                                 {"effectMonthList", periods},
                                 {"levelRateList", QJsonArray{}},
                                 {"warnLineList", QJsonArray{}},
                                 {"yearRateList", QJsonArray{}}});
  build();
  QTest::mouseClick(page->periodField(), Qt::LeftButton);
  auto* list = shownList<MyPopPeriodPage>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->height(), 240);
  // Closed first, so that the next layer looked up is the ratio list and not this one.
  PopToastManager::instance().dismiss();
  QTest::mouseClick(page->ratioField(), Qt::LeftButton);
  auto* empty = shownList<MyPopRatioPage>();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->height(), 0);
}

// The checks go period, ratio, account, frozen state. The steps build on each other: each repairs
// the last failure, and the later two also bring in the next one. Saving is given a good answer,
// so a request sent too early would show up in the count.
TEST_F(FinanceApplyTest, TheChecksRunInOrderAndNothingIsSentUntilTheyPass) {
  answer(kSave, QJsonValue());
  build();
  struct Step {
    std::function<void()> setUp;
    const char* toast;
  };
  const Step steps[] = {
      {[] {}, "请选择有效周期"},
      {[&] { pick(page->periodField(), 0, true); }, "请选择融资比例"},
      {[&] {
         pick(page->ratioField(), 0, false);
         accountNo.clear();
       },
       "您还没有开户"},
      {[&] {
         accountNo = QStringLiteral("80004646");
         frozen = true;
       },
       "当前状态不能操作此功能！"},
  };
  for (const Step& step : steps) {
    step.setUp();
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    drainEvents();
    // With no toast recorded the index is -1, for which value() returns an empty string, so the
    // comparison fails and nothing is read out of range.
    EXPECT_EQ(toasts.texts.value(toasts.texts.size() - 1), QString::fromUtf8(step.toast));
  }
  EXPECT_EQ(calls(kSave), 0);
}

// Two quick clicks must give one request, one toast and one refresh. The panel then stays in apply
// mode with its choices, as it turns read-only only for a contract in force.
TEST_F(FinanceApplyTest, AnApplicationIsSentOnceAndKeepsTheChoices) {
  answer(kSave, QJsonValue());
  build();
  pick(page->periodField(), 2, true);
  pick(page->ratioField(), 1, false);
  doubleClick(page->applyButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  drainEvents();
  EXPECT_EQ(calls(kSave), 1);
  // Ids are sent, not the texts shown: "1:3" goes out as "3" and twelve months as "12".
  EXPECT_EQ(body(kSave).toJson(),
            QByteArray(R"({"businessType":"3","leverRate":"3","effectMonth":"12","accountNo":"80004646"})"));
  EXPECT_EQ(toasts.texts.last(), "融资申请已提交");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(page->periodField()->text(), "12个月");
  EXPECT_EQ(page->ratioField()->text(), "1:3");
  EXPECT_FALSE(logic->state()->readOnly());
  EXPECT_TRUE(page->applyButton()->isEnabled());
}

TEST_F(FinanceApplyTest, TheBrokersRefusalIsShownAndTheButtonComesBack) {
  build();  // user 46 has contracts in force: the broker refuses
  // Both choices are valid, so the panel's own checks pass and the refusal comes from the broker.
  pick(page->periodField(), 0, true);
  pick(page->ratioField(), 0, false);
  QTest::mouseClick(page->applyButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  drainEvents();
  EXPECT_EQ(toasts.texts.last(), "您已有生效中的融资合同");
  EXPECT_TRUE(page->applyButton()->isEnabled());
}

// Everything needed for an application is chosen, so only the user type can stop it. The lack of a
// toast shows that the click ends before the checks.
TEST_F(FinanceApplyTest, AnInstitutionsButtonIsMutedAndInert) {
  organUserType = -1;
  answer(kSave, QJsonValue());
  build();
  pick(page->periodField(), 0, true);
  pick(page->ratioField(), 0, false);
  QTest::mouseClick(page->applyButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(calls(kSave), 0);
  EXPECT_TRUE(toasts.texts.isEmpty());
  EXPECT_TRUE(page->applyButton()->styleSheet().contains("#7d6837", Qt::CaseInsensitive))
      << page->applyButton()->styleSheet().toStdString();
}

// The first event fixes the contract. The second names another one, but must neither send a
// request nor replace the id.
TEST_F(FinanceApplyTest, TheFirstContractInForceTurnsThePanelReadOnlyOnce) {
  build();
  EventBus::instance().fire(EventFinanceEffect(7046));
  ASSERT_TRUE(waitUntil([&] { return !logic->state()->modelList.isEmpty(); }));
  EXPECT_EQ(body(kRecords).toJson(), QByteArray(R"({"id":7046})"));
  EventBus::instance().fire(EventFinanceEffect(7047));
  drainEvents();
  EXPECT_EQ(calls(kRecords), 1);
  EXPECT_EQ(logic->state()->applyId, 7046);
  drainEvents();
  EXPECT_EQ(page->ratioField()->text(), "1:2");
}

// An event may name a contract while the account is still being read. With nothing stored, the
// named 7047 is used; with 7046 stored, the stored one wins. In both cases the contract is asked
// for once, after the read has ended.
TEST_F(FinanceApplyTest, AContractNamedDuringTheReadIsTakenOnlyWithoutAStoredOne) {
  struct Case {
    qint64 stored;
    qint64 shown;
  };
  for (const Case& c : {Case{0, 7047}, Case{7046, 7046}}) {
    // Both rounds run in one test, so the registry and the recorded requests are emptied to let
    // the counts start from zero.
    ControllerRegistry::clear();
    core->clearOutcomes();
    holdRead = true;
    build();
    EventBus::instance().fire(EventFinanceEffect(7047));
    drainEvents();
    ASSERT_TRUE(heldRead);
    DBUserTradeAccount account;
    if (c.stored) account.applyId = c.stored;
    heldRead(account);
    ASSERT_TRUE(waitForCalls(kRecords, 1));
    drainEvents();
    EXPECT_EQ(calls(kRecords), 1);
    EXPECT_EQ(body(kRecords).value("id").toInteger(), c.shown);
    EXPECT_EQ(logic->state()->applyId, c.shown);
    // The first panel must be gone before the next round fires its event, or two panels would hear
    // it. Clearing the callback makes the next round prove that its own panel asked for the read.
    delete page;
    heldRead = nullptr;
  }
}

TEST_F(FinanceApplyTest, AThemeSwitchRecoloursThePanel) {
  build();
  // Compares addresses, since of() and current() give references to shared palettes; it records
  // which one to restore.
  const bool wasDark = &ThemeColors::current() == &ThemeColors::of(true);
  // Stores the theme, applies it and moves the test clock past the update delay, because the panel
  // is recoloured only after that. Returns the text colour the label then has.
  const auto themeOnce = [&](int topicColor) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, topicColor);
    ThemeUtils::changeTheme();
    clock.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
    return page->yearRate()->palette().color(QPalette::WindowText);
  };
  const QColor light = themeOnce(1);
  EXPECT_EQ(light, FinanceColors::current().text);
  const QColor dark = themeOnce(2);
  EXPECT_EQ(dark, FinanceColors::current().text);
  // Without this, the two checks above could both pass on a theme that never changed.
  EXPECT_NE(light, dark);
  // The theme is shared by the whole process, so the one found at the start is put back: 2 for
  // dark, 1 for light.
  themeOnce(wasDark ? 2 : 1);
}

}  // namespace
