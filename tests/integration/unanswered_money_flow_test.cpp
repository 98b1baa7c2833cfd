#include "mine_flow_fixture.h"

#include "api_account/demo_users.h"
#include "common/server_addresses.h"
#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/mine/pc/exchange/exchange_page.h"
#include "pages/mine/pc/finance/contract_change_logic.h"
#include "pages/mine/pc/finance/contract_change_page.h"
#include "pages/mine/pc/finance/finance_action_button.h"
#include "pages/mine/pc/finance/finance_ahead_over_logic.h"
#include "pages/mine/pc/finance/finance_ahead_over_page.h"
#include "pages/mine/pc/finance/finance_apply_backups.h"
#include "pages/mine/pc/finance/finance_apply_logic.h"
#include "pages/mine/pc/finance/finance_apply_page.h"
#include "pages/mine/pc/finance/finance_check_box.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/finance_over_apply.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "pages/mine/pc/finance/finance_record_page.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/finance/my_pop_period_page.h"
#include "pages/mine/pc/finance/my_pop_ratio_page.h"
#include "pages/mine/pc/finance/my_port_change.h"
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "pages/mine/pc/transfer/my_transfer_logic.h"
#include "pages/mine/pc/transfer/my_transfer_page.h"
#include "pages/mine/pc/transfer/my_transfer_pop_page.h"
#include "pages/mine/pc/transfer/transfer_fx_page.h"
#include "pages/mine/pc/withdraw/cash_fx_page.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_file_dialog.h"
#include "utils/http/http_manager.h"
#include "utils/seams/clock.h"
#include "utils/socket/reconnect_backoff.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/toast_widget.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

// Every sender of money and of financing contracts in the real main window,
// signed in as the customer who may use it: its request reaches the broker
// and the connection closes before any reply, so the broker may have carried
// it out. The customer reads that the outcome is unknown and where the
// broker's records tell it, that list reloads, the form keeps what was
// typed, and the request went to the broker once.

class UnansweredMoneyFlow;

namespace unanswered_money {

const QString kPrefix = QStringLiteral("FinanceAppAPI/");

// A form driven to its submit: whether it still holds what was typed, and
// its submit again as the customer presses it.
struct Form {
  std::function<bool()> kept;
  std::function<void()> again;
};

// One sender: its customer, its path, what the customer reads, the list that
// tells the outcome (shown first), the form driven to its submit, and the
// capital flow's record type of the list, if it is one.
struct Sender {
  const char* name;
  const char* email;  // empty: the demo customer
  const char* path;
  const char* told;
  const char* listPath;
  std::function<void(UnansweredMoneyFlow&)> showList;
  std::function<Form(UnansweredMoneyFlow&)> submit;
  std::optional<FlowKind> flowKind;
  double amount = 0;  // of the capital flow's row the request makes
};

void PrintTo(const Sender& sender, std::ostream* out) { *out << sender.name; }

}  // namespace unanswered_money

class UnansweredMoneyFlow : public MineFlowFixture {
 public:
  using MineFlowFixture::calls;
  using MineFlowFixture::mine;
  using MineFlowFixture::tap;
  using MineFlowFixture::typeInto;
  using MineFlowFixture::withdrawal;

  // The capital flow listing `kind`.
  void listFlow(FlowKind kind) {
    const QStringList texts = openTypeList();
    const int row = int(texts.indexOf(Texts::tr(FlowRecordTypes::textKey(kind))));
    ASSERT_GE(row, 0) << texts.join(u'|').toStdString();
    chooseRow(row);
    tap(flow->queryButton());
    ASSERT_TRUE(waitUntil([&] { return flow->logic()->state()->listedType == kind && !loading.showing; }));
  }
  // The financing records tab, with its first load done.
  void listRecords() {
    const QRectF segment = mine->tabBar()->segmentRects().at(1);
    tap(mine->tabBar()->strip(), segment.center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return mine->tabPage(1) != nullptr; }));
    records = dynamic_cast<FinanceRecordPage*>(mine->tabPage(1));
    ASSERT_TRUE(records);
    ASSERT_TRUE(waitUntil([&] { return records->model()->rowCount() > 0 && !loading.showing; }));
  }
  void selectRecord(qint64 id) {
    const auto& list = records->model()->records();
    int row = -1;
    for (int i = 0; i < list.size(); ++i)
      if (list[i].id == id) row = i;
    ASSERT_GE(row, 0) << id;
    QTableView* table = records->table();
    tap(table->viewport(), table->visualRect(records->model()->index(row, 3)).center());
    FinanceRecordLogic* logic = records->logic();
    if (FinanceActionBar::needsTradeDate(logic->state()->selectedStatus)) {
      ASSERT_TRUE(waitUntil([&] { return !logic->state()->lastTradeDate.isEmpty(); }));
    }
  }
  // Taps row `row` of the pop-up list the last tap opened.
  template <class List>
  void choosePopped(int row) {
    QWidget* layer = PopToastManager::instance().currentEntry();
    auto* list = layer ? layer->findChild<List*>() : nullptr;
    ASSERT_TRUE(list);
    tap(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
  }
  QString receiptFile() {
    const QString path = files.filePath(QStringLiteral("receipt.jpg"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray("\xFF\xD8\xFF\xE0 a receipt", 15));
    return path;
  }

  // Time moves on for the client and the broker alike.
  void passTime(FakeClock& clock, qint64 ms) {
    clock.advance(ms);
    BrokerClock::of(broker()).advance(ms);
  }
  // Whether the capital flow's rows hold one of `amount` made today.
  bool flowShows(double amount) {
    const QString today = brokerToday().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<FundDetailsInfo>& rows = flow->logic()->state()->modelList;
    return std::any_of(rows.cbegin(), rows.cend(), [&](const FundDetailsInfo& row) {
      return row.money && QString(*row.money).remove(u',').toDouble() == amount && row.createDate &&
             row.createDate->startsWith(today);
    });
  }

  FinanceRecordPage* records = nullptr;
  QTemporaryDir files;
  FakeFileDialog fileDialog;
};

namespace unanswered_money {

// A dialog still open, by its type.
template <class D>
bool stillOpen() {
  for (Dialog* dialog : Dialog::openDialogs())
    if (dynamic_cast<D*>(dialog) && dialog->isVisible()) return true;
  return false;
}

// Presses `button` of a dialog still there.
std::function<void()> pressing(QPointer<QWidget> button) {
  return [button] {
    if (button) UnansweredMoneyFlow::tap(button);
  };
}

Form exchange(UnansweredMoneyFlow& t) {
  t.tap(t.mine->account()->actions()->button(MyAccountLogic::Action::kExchange));
  auto* page = openDialog<ExchangePage>();
  if (!page) return {};
  t.tap(page->outChoices()[0]->tile());
  t.tap(page->inChoices()[2]->tile());
  t.typeInto(page->amountField(), QStringLiteral("500"));
  t.tap(page->submitButton());
  return {[page] { return stillOpen<ExchangePage>() && page->amountField()->text() == QLatin1String("500"); },
          pressing(page->submitButton())};
}

// Currency 1 has no penalty interest: sent at once. Currency 2 asks first.
Form withdrawal(UnansweredMoneyFlow& t, int currency) {
  TradeWithDropPage* page = t.withdrawal(currency, QStringLiteral("100"));
  if (!page) return {};
  t.tap(page->submitButton());
  if (currency == 1)
    return {[page] { return stillOpen<TradeWithDropPage>() && page->amountField()->text() == "100"; },
            pressing(page->submitButton())};
  auto* confirm = openDialog<CashFxPage>();
  if (!confirm) return {};
  t.tap(confirm->submitButton());
  return {[page] {
            return stillOpen<CashFxPage>() && stillOpen<TradeWithDropPage>() && page->amountField()->text() == "100";
          },
          pressing(confirm->submitButton())};
}

Form transfer(UnansweredMoneyFlow& t) {
  t.tap(t.mine->account()->actions()->button(MyAccountLogic::Action::kTransfer));
  auto* page = openDialog<MyTransferPage>();
  if (!page || !waitUntil([&] { return page->logic()->state()->accounts.size() > 1; })) return {};
  for (bool source : {true, false}) {
    page->transferClick(source);
    QWidget* layer = PopToastManager::instance().currentEntry();
    if (auto* list = layer ? layer->findChild<MyTransferPopPage*>() : nullptr) list->choose(source ? 0 : 1);
    waitUntil([&] { return !PopToastManager::instance().isShowing(); });
  }
  t.tap(page->currencyChoices()[0]->tile());
  waitUntil([&] { return page->logic()->state()->model.has_value(); });
  t.typeInto(page->amountField(), QStringLiteral("5000"));
  t.tap(page->submitButton());
  auto* confirm = openDialog<TransferFxPage>();
  if (!confirm) return {};
  t.tap(confirm->submitButton());
  return {[page] {
            return stillOpen<TransferFxPage>() && stillOpen<MyTransferPage>() &&
                   page->amountField()->text().remove(u',') == "5000";
          },
          pressing(confirm->submitButton())};
}

Form deposit(UnansweredMoneyFlow& t) {
  t.tap(t.mine->account()->actions()->button(MyAccountLogic::Action::kDeposit));
  auto* chooser = openDialog<QDTradeGoldenPage>();
  if (!chooser) return {};
  t.tap(chooser->offlineTile());
  auto* page = openDialog<QDTradeStartGoldenPage>();
  if (!page || !waitUntil([&] { return page->logic()->state()->selectCard.has_value(); })) return {};
  t.fileDialog.answer = t.receiptFile();
  t.tap(page->pictureBox(0), QPoint(10, 40));
  waitUntil([&] { return page->logic()->objectIdOf(0).has_value(); });
  t.tap(page->startCurrencies()[0]->tile());
  t.tap(page->accountCurrencies()[0]->tile());
  t.typeInto(page->amountField(), QStringLiteral("2500.5"));
  t.tap(page->submitButton());
  return {[page] {
            return stillOpen<QDTradeStartGoldenPage>() && page->amountField()->text().remove(u',') == "2500.5" &&
                   page->logic()->objectIdOf(0).has_value();
          },
          pressing(page->submitButton())};
}

Form application(UnansweredMoneyFlow& t) {
  auto* panel = dynamic_cast<FinanceApplyPage*>(t.mine->financeSlot());
  if (!panel || !waitUntil([&] { return !panel->logic()->state()->levelRateList.isEmpty(); })) return {};
  t.tap(panel->periodField());
  t.choosePopped<MyPopPeriodPage>(1);
  t.tap(panel->ratioField());
  t.choosePopped<MyPopRatioPage>(1);
  const FinanceApplyState* s = panel->logic()->state();
  const QString period = s->periodStr;
  const QString ratio = s->ratioStr;
  t.tap(panel->applyButton());
  return {[s, period, ratio] { return !period.isEmpty() && s->periodStr == period && s->ratioStr == ratio; },
          pressing(panel->applyButton())};
}

Form termination(UnansweredMoneyFlow& t) {
  t.selectRecord(7046);
  t.tap(t.records->firstButton());
  auto* apply = openDialog<FinanceOverApply>();
  if (!apply) return {};
  t.tap(apply->confirmButton());
  return {[] { return stillOpen<FinanceOverApply>(); }, pressing(apply->confirmButton())};
}

Form signing(UnansweredMoneyFlow& t) {
  t.selectRecord(7049);
  t.tap(t.records->firstButton());
  auto* page = openDialog<FinanceAheadOverPage>();
  if (!page) return {};
  t.tap(page->boxOne());
  t.tap(page->confirmButton());
  return {[page] { return stillOpen<FinanceAheadOverPage>() && page->logic()->state()->protocolOne; },
          pressing(page->confirmButton())};
}

Form ratioChange(UnansweredMoneyFlow& t) {
  t.selectRecord(7046);
  t.tap(t.records->ratioButton());
  auto* change = openDialog<ContractChangePage>();
  if (!change || !waitUntil([&] { return !change->logic()->state()->levelRateList.isEmpty(); })) return {};
  t.tap(change->ratioField());
  t.choosePopped<MyPortChange>(1);
  waitUntil([&] { return change->logic()->state()->ratioStr == "1:3"; });
  t.tap(change->submitButton());
  auto* confirmation = openDialog<FinanceApplyBackups>();
  if (!confirmation) return {};
  t.tap(confirmation->confirmButton());
  // Again: the change's submit, then its confirmation's.
  return {[change] { return stillOpen<ContractChangePage>() && change->logic()->state()->ratioStr == "1:3"; },
          [&t, change = QPointer<ContractChangePage>(change)] {
            if (!change) return;
            t.tap(change->submitButton());
            if (auto* confirm = openDialog<FinanceApplyBackups>()) t.tap(confirm->confirmButton());
          }};
}

const char* const kCashFlowList = "charge/queryUserCashFlow";
const char* const kTransferList = "charge/queryUserTransfer";
const char* const kRecordsList = "userApplyRecord/queryRecord";

const Sender kSenders[] = {
    {"exchange", "", "charge/exchangeCurrency", "提交结果未知，请查看资金流水中的换汇记录", kTransferList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kExchange); }, exchange, FlowKind::kExchange, 500},
    {"withdrawal", "", "charge/withdrawal", "提交结果未知，请查看资金流水中的提现记录", kCashFlowList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kWithdrawal); },
     [](UnansweredMoneyFlow& t) { return withdrawal(t, 1); }, FlowKind::kWithdrawal, 100},
    {"withdrawal_with_penalty", "", "charge/withdrawal", "提交结果未知，请查看资金流水中的提现记录", kCashFlowList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kWithdrawal); },
     [](UnansweredMoneyFlow& t) { return withdrawal(t, 2); }, FlowKind::kWithdrawal, 100},
    {"transfer", DemoUsers::kOrganEmail, "organ/innerTransefer", "提交结果未知，请查看资金流水中的机构内转记录",
     kTransferList, [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kInstitutionTransfer); }, transfer,
     FlowKind::kInstitutionTransfer, 5000},
    {"offline_deposit", "", "charge/xianxia", "提交结果未知，请查看资金流水中的入金记录", kCashFlowList,
     [](UnansweredMoneyFlow&) {}, deposit, FlowKind::kDeposit, 2500.5},
    {"financing_application", "", "userApplyRecord/saveRecord", "提交结果未知，请查看融资申请记录", kRecordsList,
     [](UnansweredMoneyFlow& t) { t.listRecords(); }, application, std::nullopt, 0},
    {"early_termination", DemoUsers::kRemindEmail, "userApplyRecord/stopLevelRecord",
     "提交结果未知，请查看融资申请记录", kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, termination,
     std::nullopt, 0},
    {"termination_signing", DemoUsers::kRemindEmail, "userApplyRecord/confirmSignLevelRecord",
     "提交结果未知，请查看融资申请记录", kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, signing,
     std::nullopt, 0},
    {"ratio_change", DemoUsers::kRemindEmail, "userApplyRecord/changeContractRate", "提交结果未知，请查看融资申请记录",
     kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, ratioChange, std::nullopt, 0},
};

}  // namespace unanswered_money

class UnansweredMoneyFlowTest : public UnansweredMoneyFlow,
                                public ::testing::WithParamInterface<unanswered_money::Sender> {
 protected:
  // The mine page as the sender's customer sees it, the financing reminder
  // acknowledged where it shows.
  void openAs(const unanswered_money::Sender& s) {
    const QString email = QString::fromLatin1(s.email);
    openMine(email.isEmpty() ? demoEmail() : email);
    ASSERT_FALSE(HasFatalFailure());
    if (email == QLatin1String(DemoUsers::kRemindEmail)) {
      ASSERT_TRUE(waitUntil([&] { return openDialog<FinanceRemindDialogPage>(0) != nullptr; }));
      tap(openDialog<FinanceRemindDialogPage>(0)->knownButton());
    }
  }
};

TEST_P(UnansweredMoneyFlowTest, IsOfUnknownOutcomeNamesItsRecordsAndReloadsThem) {
  const unanswered_money::Sender& s = GetParam();
  openAs(s);
  ASSERT_FALSE(HasFatalFailure());
  s.showList(*this);
  ASSERT_FALSE(HasFatalFailure());
  const QString path = unanswered_money::kPrefix + QString::fromLatin1(s.path);
  const QString list = unanswered_money::kPrefix + QString::fromLatin1(s.listPath);
  core().setSwitch(path, RestSwitch::drop());
  const int sent = calls(path);
  const int listed = calls(list);
  toast.texts.clear();

  const std::function<bool()> kept = s.submit(*this).kept;
  ASSERT_TRUE(kept) << "the form was not driven to its submit";
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); })) << "nothing was told";
  EXPECT_EQ(toast.texts.join(u'|').toStdString(), s.told);
  EXPECT_TRUE(waitUntil([&] { return calls(list) > listed; })) << "the records were not reloaded";
  drainEvents();
  EXPECT_TRUE(kept()) << "the form lost what was typed";
  EXPECT_EQ(calls(path), sent + 1) << "sent once, and not again";
  EXPECT_EQ(toast.texts.size(), 1) << toast.texts.join(u'|').toStdString();
}

// The broker carries the request out and its answer is lost while the
// list's reads fail too (a path that is down): the customer is told where to
// look and that notice stays held; the list is read again through the
// back-off; sending again asks first ("取消": nothing sent; "确定": sent
// once); once the path is back the list reads without a click, under the
// record type the customer was told of (the capital flow showed deposits),
// and the notice goes.
TEST_P(UnansweredMoneyFlowTest, AsksBeforeSendingAgainAndShowsTheListOnceThePathIsBack) {
  const unanswered_money::Sender& s = GetParam();
  openAs(s);
  ASSERT_FALSE(HasFatalFailure());
  // The capital flow keeps showing deposits, whatever the sender's type.
  if (!s.flowKind) s.showList(*this);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(flow->logic()->state()->listedType, FlowKind::kDeposit);
  FakeClock clock(Seams::clock().nowMs());
  const QString path = unanswered_money::kPrefix + QString::fromLatin1(s.path);
  const QString list = unanswered_money::kPrefix + QString::fromLatin1(s.listPath);
  const QString told = QString::fromUtf8(s.told);
  core().setSwitch(path, RestSwitch::lost());
  core().setSwitch(list, RestSwitch::drop());
  const int sent = calls(path);
  const int listed = calls(list);
  toast.texts.clear();

  const unanswered_money::Form form = s.submit(*this);
  ASSERT_TRUE(form.kept) << "the form was not driven to its submit";
  ASSERT_TRUE(waitUntil([&] { return toast.held.values().contains(told); })) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(calls(path), sent + 1);
  ASSERT_TRUE(waitUntil([&] { return calls(list) > listed; })) << "not read at once";
  for (int i = 0; i < 3; ++i) {
    const int reads = calls(list);
    ASSERT_TRUE(waitUntil([&] { return passTime(clock, 1000), calls(list) > reads; }, kRoundTripBoundMs))
        << "not read again through the back-off";
  }
  EXPECT_EQ(toast.held.values(), QStringList{told}) << "let go before the list read";
  EXPECT_TRUE(form.kept()) << "the form lost what was typed";
  if (s.flowKind) {
    EXPECT_FALSE(flowShows(s.amount)) << "shown though no read came through";
  }

  // Sent again, it is refused: a success would read the list by itself.
  core().setSwitch(path, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("再次提交被拒")));
  form.again();
  CommonDialog* asked = resendQuestion();
  ASSERT_TRUE(asked) << "sent again without asking";
  tap(asked->cancelButton());
  EXPECT_FALSE(resendQuestion(0));
  form.again();
  asked = resendQuestion();
  ASSERT_TRUE(asked) << "the first answer left the form busy";
  tap(asked->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("再次提交被拒")); }));
  EXPECT_EQ(toast.held.values(), QStringList{told}) << "a later toast took its place";

  core().clearSwitch(list);
  const int reads = calls(list);
  ASSERT_TRUE(waitUntil([&] { return passTime(clock, 1000), toast.held.isEmpty(); }, kRoundTripBoundMs))
      << "the list never read once the path was back";
  EXPECT_EQ(toast.released, QStringList{told + "|after"});
  EXPECT_EQ(calls(list), reads + 1);
  if (s.flowKind) {
    EXPECT_EQ(flow->logic()->state()->listedType, *s.flowKind) << "read under another record type";
    EXPECT_TRUE(flowShows(s.amount)) << "the record is not among the rows";
  }
  // The read was a round trip after both sends: a declined one would have come first.
  EXPECT_EQ(calls(path), sent + 2) << "sent though the customer declined";
  passTime(clock, 2 * ReconnectBackoff::kMaxDelayMs);
  drainEvents();
  EXPECT_EQ(calls(list), reads + 1) << "read on after it read";
}

INSTANTIATE_TEST_SUITE_P(Senders, UnansweredMoneyFlowTest, ::testing::ValuesIn(unanswered_money::kSenders),
                         [](const ::testing::TestParamInfo<unanswered_money::Sender>& info) {
                           return std::string(info.param.name);
                         });

// A withdrawal whose answer never comes is as unknown as one whose
// connection closed, once the time-out gives up on it; one that never
// reached the broker (its port refused the connection) is refused with the
// failure's own text, as before, and reloads nothing.
TEST_F(UnansweredMoneyFlow, AWithdrawalLeftHangingIsUnknownAndOneNeverSentIsRefused) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  listFlow(FlowKind::kWithdrawal);
  ASSERT_FALSE(HasFatalFailure());
  const QString path = unanswered_money::kPrefix + QStringLiteral("charge/withdrawal");
  const QString list = unanswered_money::kPrefix + QString::fromLatin1(unanswered_money::kCashFlowList);
  const QString unknown = QStringLiteral("提交结果未知，请查看资金流水中的提现记录");
  QTcpSocket closed;  // bound, not listening: connections to it are refused
  ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
  const ServerAddresses served = ServerAddresses::current();
  ServerAddresses refusing = served;
  refusing.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.localPort());

  const struct {
    const char* name;
    std::function<void()> fault;
    bool reachesBroker;
  } cases[] = {
      {"the answer never comes",
       [&] {
         core().setSwitch(path, RestSwitch::hold());
         HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, 3000);
       },
       true},
      {"the connection is refused", [&] { ServerAddresses::set(refusing); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TradeWithDropPage* page = withdrawal(1, QStringLiteral("100"));
    ASSERT_TRUE(page);
    const int sent = calls(path);
    const int listed = calls(list);
    toast.texts.clear();
    c.fault();
    tap(page->submitButton());
    // The request went out with the fault; what follows is served as usual.
    ServerAddresses::set(served);
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, kRoundTripBoundMs);
    ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
    core().clearSwitch(path);
    EXPECT_EQ(toast.texts.first() == unknown, c.reachesBroker) << toast.texts.first().toStdString();
    EXPECT_EQ(page->amountField()->text(), "100");
    EXPECT_TRUE(unanswered_money::stillOpen<TradeWithDropPage>());
    // A sentinel round trip: a reload, or a resend, would have gone before it.
    flow->logic()->queryFlow();
    ASSERT_TRUE(waitUntil([&] { return calls(list) == listed + (c.reachesBroker ? 2 : 1); }));
    EXPECT_EQ(calls(path), sent + (c.reachesBroker ? 1 : 0)) << "nothing was sent again";
    // Once the list has read nothing is held, and the next submit goes without a question.
    EXPECT_TRUE(waitUntil([&] { return toast.held.isEmpty(); })) << toast.held.values().join(u'|').toStdString();
    const QPointer<TradeWithDropPage> shown = page;
    tap(page->submitButton());
    EXPECT_FALSE(resendQuestion(0)) << "asked after a request that never left";
    ASSERT_TRUE(waitUntil([&] { return calls(path) == sent + (c.reachesBroker ? 2 : 1); }));
    ASSERT_TRUE(waitUntil([&] { return !shown; })) << "the withdrawal was not answered";
    drainEvents();
  }
}

// The exchange the broker took while its answer was lost, as a customer met
// it: the notice of where to look is held in the window's own toast under a
// refresh's failure, the dialog asks before a second exchange, and once the
// path is back the capital flow (which showed deposits) lists the exchange
// records with this one among them, without a click.
TEST_F(UnansweredMoneyFlow, AnExchangeOfUnknownOutcomeStaysToldAsksFirstAndShowsOnceThePathIsBack) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  Toast shown(window.get());
  IToast* recording = Seams::setToast(&shown);
  const auto restore = qScopeGuard([&] { Seams::setToast(recording); });
  FakeClock clock(Seams::clock().nowMs());
  const QString path = unanswered_money::kPrefix + QStringLiteral("charge/exchangeCurrency");
  const QString list = unanswered_money::kPrefix + QString::fromLatin1(unanswered_money::kTransferList);
  const QString told = QStringLiteral("提交结果未知，请查看资金流水中的换汇记录");
  core().setSwitch(path, RestSwitch::lost());
  core().setSwitch(list, RestSwitch::drop());
  const int sent = calls(path);

  const unanswered_money::Form form = unanswered_money::exchange(*this);
  ASSERT_TRUE(form.kept);
  ASSERT_TRUE(waitUntil([&] { return shown.heldLabel() != nullptr; }));
  EXPECT_EQ(shown.heldLabel()->text(), told);
  EXPECT_EQ(calls(path), sent + 1);
  // A refresh of the capital flow under the dialog fails, and says so.
  core().setSwitch(kCash, RestSwitch::httpStatus(504));
  flow->logic()->queryFlow();
  ASSERT_TRUE(waitUntil([&] { return shown.currentLabel() != nullptr; })) << "the refresh's failure was not told";
  ASSERT_TRUE(shown.heldLabel());
  EXPECT_TRUE(shown.heldLabel()->isVisible());
  EXPECT_EQ(shown.heldLabel()->text(), told) << "a later toast took its place";

  form.again();
  CommonDialog* asked = resendQuestion();
  ASSERT_TRUE(asked) << "one click from a second exchange";
  tap(asked->cancelButton());
  EXPECT_TRUE(form.kept());

  core().clearSwitch(kCash);
  core().clearSwitch(list);
  ASSERT_TRUE(
      waitUntil([&] { return passTime(clock, 1000), flow->logic()->state()->listedType == FlowKind::kExchange; },
                kRoundTripBoundMs))
      << "the exchange records never showed";
  const QList<FundDetailsInfo>& rows = flow->logic()->state()->modelList;
  EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [](const FundDetailsInfo& row) {
    return row.money && row.money->toDouble() == 500 && row.currency == QStringLiteral("HKD");
  })) << "the exchange is not among them";
  EXPECT_EQ(Texts::tr(FlowRecordTypes::textKey(flow->logic()->state()->chosenType)),
            Texts::tr(QStringLiteral("换汇记录")));
  EXPECT_TRUE(waitUntil([&] { return !shown.heldLabel(); }, 4 * Toast::kDurationMs))
      << "the notice stayed once the list had read";
  EXPECT_EQ(calls(path), sent + 1) << "sent though the customer declined";
}
