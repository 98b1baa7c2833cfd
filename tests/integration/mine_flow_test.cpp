/*
 * Drives the account overview and the rate, record and statement views opened from it, and
 * compares what they show and send with the local broker's demo data. Each test starts with
 * openMine(); a fatal failure inside that helper does not stop the caller, hence the
 * HasFatalFailure() check before mine or mainLogic is used. A test then taps a control, waits on a
 * condition, and reads the sent parameters through core().lastOutcome() or the rows through the
 * page's model.
 */
#include "mine_flow_fixture.h"

namespace {

class MineFlowTest : public MineFlowFixture {};

TEST_F(MineFlowTest, TheOverviewShowsTheBrokersUnits) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  MyAccountPage* account = mine->account();
  const MainState& s = *mainLogic->state();
  // s is a reference, so each poll formats the current cash afresh. The checks that follow have no
  // wait of their own.
  EXPECT_TRUE(waitUntil([&] {
    return account->card()->walletCells()->value(0)->text() ==
           QDUtils::formatMoney(s.stockUnitAssetInfoWallet.currentCash, 2);
  }));
  EXPECT_EQ(account->columns()->valueText(0, 0), QDUtils::formatMoney(s.stockUnitAssetInfoHKD.currentCash, 2));
  EXPECT_EQ(account->card()->accountValue()->text(), storedAccount().accountNo.value_or(QString()));
  EXPECT_TRUE(account->header()->isVisible());
  EXPECT_FALSE(account->actions()->button(MyAccountLogic::Action::kTransfer)->isEnabled());
}

TEST_F(MineFlowTest, TodaysRatesShowTheSeededRows) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->rateButton());
  TodayRatePage* rates = openDialog<TodayRatePage>();
  ASSERT_TRUE(rates);
  // A row without a rate reads 0.0, so row 0 leaving that text marks the arrival of the rates;
  // this needs a seeded rate for row 0.
  ASSERT_TRUE(waitUntil([&] { return rates->rowValue(0)->text() != QStringLiteral("0.0"); }));
  const QJsonArray seeded = ReferenceData::rates();
  for (int row = 0; row < TodayRateState::kRows; ++row) {
    // The first seeded entry with the row's name wins: given 7.8 and then 7.9 under one name,
    // first takes 7.8 and the isEmpty() guard skips 7.9. A name with no entry leaves it empty, and
    // the row must then read 0.0.
    QString first;
    for (const QJsonValue& r : seeded)
      if (first.isEmpty() && r[QStringLiteral("name")].toString() == QLatin1String(TodayRateState::kRowTable[row].name))
        first = r[QStringLiteral("value")].toString();
    EXPECT_EQ(rates->rowValue(row)->text(), first.isEmpty() ? QStringLiteral("0.0") : first) << row;
  }
  tap(rates->knownButton());
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
}

TEST_F(MineFlowTest, EveryRecordTypeIsListedFromTheBroker) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  const QDate today = DateRange::today();
  // The test sets no range, so this is the one the page opens with: eight dates, counting both
  // ends.
  const QDate start = today.addDays(-7);
  const QString accountNo = storedAccount().accountNo.value_or(QString());
  struct Case {
    int index;
    QString path;
    WalletDemoData::FlowList list;
    std::optional<qint64> type;
  };
  using L = WalletDemoData::FlowList;
  // Five rows share the kCash path and differ only in type. Rows 4 and 9 share queryUserTransfer,
  // where row 9 sends 28 and row 4 must send no type key at all.
  const Case cases[] = {
      {0, kCash, L::kCash, 3},
      {1, kCash, L::kCash, 4},
      {2, "FinanceAppAPI/trade/queryTradeSxf", L::kFee, {}},
      {3, "FinanceAppAPI/trade/queryTradeYk", L::kProfitLoss, {}},
      {4, "FinanceAppAPI/charge/queryUserTransfer", L::kTransfer, {}},
      {5, "FinanceAppAPI/charge/queryCashFlowEquity", L::kDividend, {}},
      {6, kCash, L::kCash, 9},
      {7, kCash, L::kCash, 26},
      {8, kCash, L::kCash, 25},
      {9, "FinanceAppAPI/charge/queryUserTransfer", L::kTransfer, 28},
  };
  EXPECT_EQ(openTypeList().size(), 10);
  PopToastManager::instance().dismiss();
  flow->logic()->dismissFlowRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    openTypeList();
    chooseRow(c.index);
    const int before = calls(c.path);
    // A query may rightly return no rows, so the wait below watches this counter grow instead of
    // the model's row count.
    const int replaced = int(rows->count());
    tap(flow->queryButton());
    ASSERT_TRUE(waitUntil([&] { return rows->count() > replaced || !toast.texts.isEmpty(); }))
        << toast.texts.join(u'|').toStdString();
    ASSERT_EQ(calls(c.path), before + 1);
    const OrderedJsonMap sent = core().lastOutcome(c.path)->params;
    const bool dividend = c.list == L::kDividend;
    EXPECT_EQ(sent.value(dividend ? "dateStart" : "startDate").toString(), DateRange::text(start));
    EXPECT_EQ(sent.value(dividend ? "dateEnd" : "endDate").toString(), DateRange::text(today));
    EXPECT_EQ(sent.contains(QStringLiteral("type")), c.type.has_value());
    if (c.type) {
      EXPECT_EQ(sent.value("type").toInteger(), *c.type);
    }
    const QJsonArray expected = WalletDemoData::flows(c.list, c.type, accountNo, brokerToday(), start, today);
    EXPECT_EQ(flow->model()->rowCount(), expected.size());
    if (!expected.isEmpty() && flow->model()->rowCount() > 0) {
      int status = 0;
      while (status < flow->model()->columns().size() &&
             flow->model()->columns()[status].headerKey != QStringLiteral("状态"))
        ++status;
      EXPECT_EQ(flow->model()->cellsAt(0).value(status).text, expected[0][QStringLiteral("statusStr")].toString());
    }
    // The wait above also ends on a toast, so a leftover text would end the next turn's wait
    // before its reply.
    toast.texts.clear();
  }
}

TEST_F(MineFlowTest, StatementsOpenOnTheDefaultRangeAndSendReachesTheBroker) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  const QString path = QStringLiteral("FinanceAppAPI/trade/querysettlement");
  const int before = calls(path);
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kStatement));
  MineStatementPage* statements = openDialog<MineStatementPage>();
  ASSERT_TRUE(statements);
  ASSERT_TRUE(waitUntil([&] { return calls(path) == before + 1 && statements->model()->rowCount() > 0; }));
  const QDate today = DateRange::today();
  const OrderedJsonMap sent = core().lastOutcome(path)->params;
  // Thirty dates with both ends counted: on the 30th the range starts on the 1st.
  EXPECT_EQ(sent.value("startDate").toString(), DateRange::text(today.addDays(-29)));
  EXPECT_EQ(sent.value("endDate").toString(), DateRange::text(today));
  const QJsonArray expected = WalletDemoData::statements(today.addDays(-29), today);
  ASSERT_EQ(statements->model()->rowCount(), expected.size());
  const QString second = statements->model()->index(1, 0).data().toString();
  // The send control is an area inside the row, so the click point comes from the row's rectangle
  // through the delegate's sendRect(). Using the second row also catches a send tied to the first.
  const QRect row = statements->list()->visualRect(statements->model()->index(1, 0));
  tap(statements->list()->viewport(), StatementRowDelegate::sendRect(row).center());
  ASSERT_TRUE(waitUntil([&] { return !WalletState::of(broker()).sent().isEmpty(); }));
  EXPECT_EQ(WalletState::of(broker()).sent().last().date, second);
  EXPECT_EQ(WalletState::of(broker()).sent().last().uid, DemoAccount::kUserId);
  EXPECT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("结单已发送至您的邮箱")); }));
}

TEST_F(MineFlowTest, AnInstitutionSeesElevenRecordTypesAndMayTransfer) {
  openMine(QStringLiteral("organ@seldra.local"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->organUserType == -1; }));
  drainEvents();
  EXPECT_TRUE(
      waitUntil([&] { return mine->account()->actions()->button(MyAccountLogic::Action::kTransfer)->isEnabled(); }));
  const QStringList types = openTypeList();
  // One type more than the ten in the test above. Row 9 is now the institution's internal
  // transfers and sends 27, to the same path where row 9 of the shorter list sends 28.
  ASSERT_EQ(types.size(), 11);
  EXPECT_EQ(types[9], QStringLiteral("机构内转记录"));
  chooseRow(9);
  const QString path = QStringLiteral("FinanceAppAPI/charge/queryUserTransfer");
  const int before = calls(path);
  tap(flow->queryButton());
  ASSERT_TRUE(waitUntil([&] { return calls(path) == before + 1; }));
  EXPECT_EQ(core().lastOutcome(path)->params.value("type").toInteger(), 27);
}

TEST_F(MineFlowTest, AFrozenUserGetsTheNoticeInsteadOfADeposit) {
  openMine(QStringLiteral("frozen@seldra.local"));
  ASSERT_FALSE(HasFatalFailure());
  // Cleared so that the notice found below must have come after this point.
  toast.texts.clear();
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kDeposit));
  EXPECT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("当前状态不能操作此功能！")); }));
  // Statements still open for a frozen user.
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kStatement));
  EXPECT_TRUE(openDialog<MineStatementPage>());
}

}  // namespace
