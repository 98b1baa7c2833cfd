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
#include "support/fakes/fake_file_dialog.h"
#include "utils/http/http_manager.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QFile>
#include <QTableView>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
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

// One sender: its customer, its path, what the customer reads, the list that
// tells the outcome (shown first), and the form driven to its submit, which
// answers a check that the form still holds what was typed.
struct Sender {
  const char* name;
  const char* email;  // empty: the demo customer
  const char* path;
  const char* told;
  const char* listPath;
  std::function<void(UnansweredMoneyFlow&)> showList;
  std::function<std::function<bool()>(UnansweredMoneyFlow&)> submit;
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

std::function<bool()> exchange(UnansweredMoneyFlow& t) {
  t.tap(t.mine->account()->actions()->button(MyAccountLogic::Action::kExchange));
  auto* page = openDialog<ExchangePage>();
  if (!page) return {};
  t.tap(page->outChoices()[0]->tile());
  t.tap(page->inChoices()[2]->tile());
  t.typeInto(page->amountField(), QStringLiteral("500"));
  t.tap(page->submitButton());
  return [page] { return stillOpen<ExchangePage>() && page->amountField()->text() == QLatin1String("500"); };
}

// Currency 1 has no penalty interest: sent at once. Currency 2 asks first.
std::function<bool()> withdrawal(UnansweredMoneyFlow& t, int currency) {
  TradeWithDropPage* page = t.withdrawal(currency, QStringLiteral("100"));
  if (!page) return {};
  t.tap(page->submitButton());
  if (currency == 1) return [page] { return stillOpen<TradeWithDropPage>() && page->amountField()->text() == "100"; };
  auto* confirm = openDialog<CashFxPage>();
  if (!confirm) return {};
  t.tap(confirm->submitButton());
  return [page] {
    return stillOpen<CashFxPage>() && stillOpen<TradeWithDropPage>() && page->amountField()->text() == "100";
  };
}

std::function<bool()> transfer(UnansweredMoneyFlow& t) {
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
  return [page] {
    return stillOpen<TransferFxPage>() && stillOpen<MyTransferPage>() &&
           page->amountField()->text().remove(u',') == "5000";
  };
}

std::function<bool()> deposit(UnansweredMoneyFlow& t) {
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
  return [page] {
    return stillOpen<QDTradeStartGoldenPage>() && page->amountField()->text().remove(u',') == "2500.5" &&
           page->logic()->objectIdOf(0).has_value();
  };
}

std::function<bool()> application(UnansweredMoneyFlow& t) {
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
  return [s, period, ratio] { return !period.isEmpty() && s->periodStr == period && s->ratioStr == ratio; };
}

std::function<bool()> termination(UnansweredMoneyFlow& t) {
  t.selectRecord(7046);
  t.tap(t.records->firstButton());
  auto* apply = openDialog<FinanceOverApply>();
  if (!apply) return {};
  t.tap(apply->confirmButton());
  return [] { return stillOpen<FinanceOverApply>(); };
}

std::function<bool()> signing(UnansweredMoneyFlow& t) {
  t.selectRecord(7049);
  t.tap(t.records->firstButton());
  auto* page = openDialog<FinanceAheadOverPage>();
  if (!page) return {};
  t.tap(page->boxOne());
  t.tap(page->confirmButton());
  return [page] { return stillOpen<FinanceAheadOverPage>() && page->logic()->state()->protocolOne; };
}

std::function<bool()> ratioChange(UnansweredMoneyFlow& t) {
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
  return [change] { return stillOpen<ContractChangePage>() && change->logic()->state()->ratioStr == "1:3"; };
}

const char* const kCashFlowList = "charge/queryUserCashFlow";
const char* const kTransferList = "charge/queryUserTransfer";
const char* const kRecordsList = "userApplyRecord/queryRecord";

const Sender kSenders[] = {
    {"exchange", "", "charge/exchangeCurrency", "提交结果未知，请查看资金流水中的换汇记录", kTransferList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kExchange); }, exchange},
    {"withdrawal", "", "charge/withdrawal", "提交结果未知，请查看资金流水中的提现记录", kCashFlowList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kWithdrawal); },
     [](UnansweredMoneyFlow& t) { return withdrawal(t, 1); }},
    {"withdrawal_with_penalty", "", "charge/withdrawal", "提交结果未知，请查看资金流水中的提现记录", kCashFlowList,
     [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kWithdrawal); },
     [](UnansweredMoneyFlow& t) { return withdrawal(t, 2); }},
    {"transfer", DemoUsers::kOrganEmail, "organ/innerTransefer", "提交结果未知，请查看资金流水中的机构内转记录",
     kTransferList, [](UnansweredMoneyFlow& t) { t.listFlow(FlowKind::kInstitutionTransfer); }, transfer},
    {"offline_deposit", "", "charge/xianxia", "提交结果未知，请查看资金流水中的入金记录", kCashFlowList,
     [](UnansweredMoneyFlow&) {}, deposit},
    {"financing_application", "", "userApplyRecord/saveRecord", "提交结果未知，请查看融资申请记录", kRecordsList,
     [](UnansweredMoneyFlow& t) { t.listRecords(); }, application},
    {"early_termination", DemoUsers::kRemindEmail, "userApplyRecord/stopLevelRecord",
     "提交结果未知，请查看融资申请记录", kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, termination},
    {"termination_signing", DemoUsers::kRemindEmail, "userApplyRecord/confirmSignLevelRecord",
     "提交结果未知，请查看融资申请记录", kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, signing},
    {"ratio_change", DemoUsers::kRemindEmail, "userApplyRecord/changeContractRate", "提交结果未知，请查看融资申请记录",
     kRecordsList, [](UnansweredMoneyFlow& t) { t.listRecords(); }, ratioChange},
};

}  // namespace unanswered_money

class UnansweredMoneyFlowTest : public UnansweredMoneyFlow,
                                public ::testing::WithParamInterface<unanswered_money::Sender> {};

TEST_P(UnansweredMoneyFlowTest, IsOfUnknownOutcomeNamesItsRecordsAndReloadsThem) {
  const unanswered_money::Sender& s = GetParam();
  const QString email = QString::fromLatin1(s.email);
  openMine(email.isEmpty() ? demoEmail() : email);
  ASSERT_FALSE(HasFatalFailure());
  if (email == QLatin1String(DemoUsers::kRemindEmail)) {
    ASSERT_TRUE(waitUntil([&] { return openDialog<FinanceRemindDialogPage>(0) != nullptr; }));
    tap(openDialog<FinanceRemindDialogPage>(0)->knownButton());
  }
  s.showList(*this);
  ASSERT_FALSE(HasFatalFailure());
  const QString path = unanswered_money::kPrefix + QString::fromLatin1(s.path);
  const QString list = unanswered_money::kPrefix + QString::fromLatin1(s.listPath);
  core().setSwitch(path, RestSwitch::drop());
  const int sent = calls(path);
  const int listed = calls(list);
  toast.texts.clear();

  const std::function<bool()> kept = s.submit(*this);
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
    page->close();
    drainEvents();
  }
}
