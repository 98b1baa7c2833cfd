/*
 * Runs five option submit paths through two parameterized tests that cut the connection at the
 * moment of sending and then check what the customer sees. Each table row pairs strings, such as
 * the request path and the expected notice, with a function that drives one form and another that
 * looks for the result in the list. The driver does its preparation on a working connection, calls
 * the test's fault callback right before the submit, and hands back closures for checking the form
 * and pressing again. The callback sets the switches and takes the request counts, so preparatory
 * traffic stays out of the later comparisons. openOptions must run first, because the drivers use
 * the trade page it stores and the order rows it waits for.
 */
#include "open_dialog.h"
#include "option_flow_fixture.h"
#include "tab_taps.h"

#include "api_trade/option_book.h"
#include "broker_clock.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_logic.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_logic.h"
#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "pages/trade/pc/trade_page.h"
#include "support/fakes/fake_clock.h"
#include "utils/seams/clock.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

// Every option sender in the real main window after a real sign-in: the
// enquiry, the open and the exercise order, and the changes of both kinds of
// order. Its request reaches the broker and the connection closes before any
// reply, so the broker may have taken it: the customer reads that the
// outcome is unknown and where to look, that list reloads, the form keeps
// what was typed, and the request went to the broker once.

class UnansweredOptionFlow;

namespace unanswered_option {

// A form driven to its submit: whether it still holds what was typed, and
// its submit again as the customer presses it.
struct OptionForm {
  // Left empty when the driver gave up on the way; the tests check it for a target before calling
  // it.
  std::function<bool()> kept;
  // May be called more than once: the second test presses again after declining and then confirms.
  std::function<void()> again;
};

// The strings are plain pointers, so they must outlive the table, which the literals do.
struct OptionSender {
  const char* name;
  const char* path;
  // Compared as the whole text of the toast, so it must match to the character.
  const char* told;
  const char* listPath;  // the list that tells, built and shown beforehand
  // Drives the form to its submit once `fault` is set.
  std::function<OptionForm(UnansweredOptionFlow&, const std::function<void()>& fault)> submit;
  // Whether the list shows what the broker did with it.
  std::function<bool(UnansweredOptionFlow&)> shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OptionSender. Without it a failing case would print the raw bytes of the row.
void PrintTo(const OptionSender& sender, std::ostream* out) { *out << sender.name; }

}  // namespace unanswered_option

// The using-declarations stand in the public section so that the free driver functions, which are
// no members of the fixture, can reach the broker and the customer's id through a reference.
class UnansweredOptionFlow : public OptionFlowFixture {
 public:
  using MainWindowFixture::broker;
  using MainWindowFixture::restCalls;
  using MainWindowFixture::toast;
  using OptionFlowFixture::uid;

  // The option tab of the trade page, its order list built.
  void openOptions() {
    // A failed ASSERT returns only from this helper, not from the test that called it. That is why
    // each test asks HasFatalFailure right afterwards, as this helper does after showOptionTab.
    trade = openTrade();
    ASSERT_TRUE(trade);
    showOptionTab(trade);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([] { return ControllerRegistry::isRegistered<OptionEnquiryLogic>(); }));
    auto* orders = optionList<OptionOrderListPage>(trade, QStringLiteral("订单"));
    ASSERT_TRUE(orders);
    // modifyDialog goes through the rows once and does not wait for them, so they have to be there
    // before a driver starts.
    ASSERT_TRUE(waitUntil([&] { return orders->model()->rowCount() > 0; }, kRoundTripBoundMs));
  }
  static void tap(QWidget* widget) {
    // A null widget is skipped without a failure of its own; a press that never happened shows up
    // in the checks that follow.
    if (widget) QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // The fee may exceed the demo wallet: then it asks first.
  static void confirmFee() {
    // Does nothing when no such dialog is found, so callers can use it whether or not the fee led
    // to a question.
    if (auto* ask = shownDialog<CustomRuvoDialog>(0)) tap(ask->confirmButton());
  }
  // The order list's first changeable order of `orderType`, through "详情" → "修改".
  template <class Modify>
  Modify* modifyDialog(qint64 orderType) {
    // Only the first matching order is tried. The result is null when the list, a matching order,
    // the detail dialog or its model does not turn up, and the drivers turn that into failed().
    auto* orders = optionList<OptionOrderListPage>(trade, QStringLiteral("订单"));
    if (!orders) return nullptr;
    for (int row = 0; row < orders->model()->rowCount(); ++row) {
      const UnderlyingOrderInfo& o = *orders->model()->orderAt(row);
      if (!o.changeable() || o.orderType != orderType) continue;
      orders->logic()->orderDetail(o);
      BuildDetailPage* detail = shownDialog<BuildDetailPage>();
      // For type 1 the condition holds at once, model or not. Other types wait until the detail
      // has its model; exerciseOrderChange, which asks for type 2, gives up if the change dialog
      // has none.
      if (!detail || !waitUntil([&] { return detail->logic()->state()->optionModel.has_value() || orderType == 1; }))
        return nullptr;
      tap(detail->modifyButton());
      return shownDialog<Modify>();
    }
    return nullptr;
  }

  TradePage* trade = nullptr;
};

namespace unanswered_option {

// Both closures are empty, which the tests report as a form that was not driven to its submit.
OptionForm failed() { return {}; }

// Presses `button` of a dialog still there, then the fee's question if it asks.
std::function<void()> pressing(QPointer<QWidget> button) {
  // The QPointer turns null when the button is destroyed, so pressing again after the dialog has
  // gone does nothing. Events are drained between the press and the fee check so that a question
  // opened from the event queue can appear first.
  return [button] {
    if (!button) return;
    UnansweredOptionFlow::tap(button);
    drainEvents();
    UnansweredOptionFlow::confirmFee();
  };
}

// A watchlist pick, 100% and 1M.
OptionEnquiryLogic* fillEnquiry(UnansweredOptionFlow& t) {
  OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
  OptionEnquiryLogic* form = ControllerRegistry::find<OptionEnquiryLogic>();
  if (!watchlist || !form || !waitUntil([&] { return !watchlist->state()->stockAllListMaps.isEmpty(); }))
    return nullptr;
  t.trade->logic()->onSideListClick(watchlist->state()->stockAllListMaps.first());
  // The two choices below are made only after the pick has reached the form, since the click on
  // the side list may take effect later.
  if (!waitUntil([&] { return form->state()->isStockChosen; })) return nullptr;
  // The first argument names the group and the second the position in it: enquiry reads these two
  // calls back as structSelectList[4] and periodSelectList[1].
  form->reloadSelectStatus(0, 4);
  form->reloadSelectStatus(1, 1);
  return form;
}

OptionForm enquiry(UnansweredOptionFlow& t, const std::function<void()>& fault) {
  // The page itself is not used further; it is opened so that the enquiry list exists to reload
  // and to be searched by enquiryShown.
  if (!optionList<OptionQueryPage>(t.trade, QStringLiteral("询价"))) return failed();
  OptionEnquiryLogic* form = fillEnquiry(t);
  if (!form) return failed();
  fault();
  form->commit();
  // The principal of 100 is not entered by fillEnquiry; the check counts on the form holding that
  // value by itself.
  return {[s = form->state()] {
            return s->isStockChosen && s->structSelectList[4] && s->periodSelectList[1] &&
                   s->principalController.text() == "100";
          },
          [form = QPointer<OptionEnquiryLogic>(form)] {
            if (form) form->commit();
          }};
}

// An enquiry of its own, quoted by the desk, and "下单" on its quote at the market.
OptionForm openOrder(UnansweredOptionFlow& t, const std::function<void()>& fault) {
  auto* list = optionList<OptionQueryPage>(t.trade, QStringLiteral("询价"));
  OptionEnquiryLogic* form = fillEnquiry(t);
  if (!list || !form) return failed();
  // Counted before the commit, because the customer may already have enquiries; a larger count
  // afterwards shows that this one has arrived.
  const qsizetype asked = OptionBook::of(t.broker()).customer(t.uid()).inquiries.size();
  form->commit();
  OptionQueryLogic* inquiries = list->logic();
  if (!waitUntil([&] { return OptionBook::of(t.broker()).customer(t.uid()).inquiries.size() > asked; }))
    return failed();
  const qint64 id = OptionBook::of(t.broker()).customer(t.uid()).inquiries.last().id;
  // The broker keeps its newest enquiry last while the list shows it first. Waiting for the ids to
  // agree keeps the steps below from expanding an older row.
  if (!waitUntil([&] {
        const auto& rows = inquiries->state()->inquiryList;
        return !rows.isEmpty() && rows.first()->id == id;
      }))
    return failed();
  // Moves the broker's time past the quoting delay instead of sleeping through it. The second
  // test's fake clock is not created until the fault runs, so only the broker's clock is concerned
  // here.
  BrokerClock::of(t.broker()).advance(OptionBook::kQuoteDelayMs);
  const InquiryRow row = inquiries->state()->inquiryList.first();
  inquiries->chooseExpand(row);
  // The copied row is a handle to the shared record, so quotes filled in after the expansion
  // become visible through it.
  if (!waitUntil([&] { return !row->quoteItems.isEmpty(); })) return failed();
  const InquiryInfo quote = row->quoteItems.last();
  inquiries->order(quote);
  BuildStorePage* dialog = shownDialog<BuildStorePage>();
  if (!dialog) return failed();
  dialog->logic()->selectOrderWay(2);
  // Nothing is typed into this field, so its prefilled text is taken before the submit and serves
  // as the value the form must keep.
  const QString principal = dialog->principalField()->field()->text();
  fault();
  UnansweredOptionFlow::tap(dialog->confirmButton());
  UnansweredOptionFlow::confirmFee();
  // The dialog is held as a plain pointer. The registration test therefore comes first, and the
  // short circuit keeps the pointer from being followed once the logic has been unregistered.
  return {[dialog, principal] {
            return ControllerRegistry::isRegistered<BuildStoreLogic>() && dialog->isVisible() &&
                   dialog->principalField()->field()->text() == principal;
          },
          pressing(dialog->confirmButton())};
}

OptionForm exerciseOrder(UnansweredOptionFlow& t, const std::function<void()>& fault) {
  auto* contracts = optionList<OptionTradePage>(t.trade, QStringLiteral("持仓合约"));
  if (!contracts) return failed();
  ContractListLogic* logic = contracts->logic();
  if (!waitUntil([&] { return !logic->state()->positionList.isEmpty(); })) return failed();
  for (const OptionsPositionInfo& contract : logic->state()->positionList) {
    // The driver depends on this one position being among the customer's contracts; without it the
    // loop ends and the driver reports failure.
    if (contract.id != 9101.0) continue;
    logic->exciseOrder(contract);
    ExerciseOrderPage* dialog = shownDialog<ExerciseOrderPage>();
    if (!dialog) return failed();
    // Typed key by key so that the field's own formatting runs: 1250000 goes in and the check
    // below expects 1,250,000.
    QTest::keyClicks(dialog->principalField()->field(), QStringLiteral("1250000"));
    fault();
    UnansweredOptionFlow::tap(dialog->confirmButton());
    return {[dialog] {
              return ControllerRegistry::isRegistered<ExerciseOrderLogic>() && dialog->isVisible() &&
                     dialog->principalField()->field()->text() == "1,250,000";
            },
            pressing(dialog->confirmButton())};
  }
  return failed();
}

OptionForm openOrderChange(UnansweredOptionFlow& t, const std::function<void()>& fault) {
  BuildModifyPage* modify = t.modifyDialog<BuildModifyPage>(1);
  if (!modify) return failed();
  modify->logic()->reloadOptionRate(QStringLiteral("1200000"));
  // The same price stands in this row's orderPricedShown. Change both together, and pick a price
  // no listed order has: the second test expects no match while the reads fail.
  modify->logic()->state()->priceController.setText(QStringLiteral("370"));
  fault();
  UnansweredOptionFlow::tap(modify->confirmButton());
  UnansweredOptionFlow::confirmFee();
  return {[modify] {
            return ControllerRegistry::isRegistered<OrderModifyLogic>() && modify->isVisible() &&
                   modify->logic()->state()->priceController.text() == "370";
          },
          pressing(modify->confirmButton())};
}

OptionForm exerciseOrderChange(UnansweredOptionFlow& t, const std::function<void()>& fault) {
  ExerciseModifyPage* modify = t.modifyDialog<ExerciseModifyPage>(2);
  if (!modify || !modify->logic()->state()->optionModel) return failed();
  modify->logic()->selectOrderWayType(OrderModifyState::kLimit);
  // Tied to the 400 in the table row in the same way as the price in openOrderChange.
  modify->logic()->setPrice(QStringLiteral("400"));
  fault();
  UnansweredOptionFlow::tap(modify->confirmButton());
  return {[modify] {
            return ControllerRegistry::isRegistered<OrderModifyLogic>() && modify->isVisible() &&
                   modify->logic()->state()->priceController.text() == "400";
          },
          pressing(modify->confirmButton())};
}

// The broker's newest enquiry among the enquiry list's rows.
bool enquiryShown(UnansweredOptionFlow& t) {
  // Compares the broker's own record with the rows the app holds, so it turns true only after a
  // read has brought the enquiry over. An unregistered list or a broker without enquiries gives
  // false.
  const auto* list = ControllerRegistry::find<OptionQueryLogic>();
  const QList<OptionInquiry>& asked = OptionBook::of(t.broker()).customer(t.uid()).inquiries;
  if (!list || asked.isEmpty()) return false;
  const auto& rows = list->state()->inquiryList;
  return std::any_of(rows.cbegin(), rows.cend(), [&](const InquiryRow& row) { return row->id == asked.last().id; });
}

// An order of the order list's rows that `is`.
template <class Is>
bool orderShown(Is is) {
  const auto* list = ControllerRegistry::find<OptionOrderListLogic>();
  if (!list) return false;
  const QList<UnderlyingOrderInfo>& rows = list->state()->underlyingOrderList;
  return std::any_of(rows.cbegin(), rows.cend(), is);
}

bool newestOrderShown(UnansweredOptionFlow& t) {
  const QList<OptionOpenOrder>& orders = OptionBook::of(t.broker()).customer(t.uid()).orders;
  // The emptiness test must come first, since last() may not be called on an empty list.
  return !orders.isEmpty() && orderShown([&](const UnderlyingOrderInfo& o) { return o.id == orders.last().id; });
}

// The closure keeps the pointer and not a copy of the text, so pass a literal. Prices are compared
// as text: "370" would not match "370.00".
std::function<bool(UnansweredOptionFlow&)> orderPricedShown(const char* price) {
  return [price](UnansweredOptionFlow&) {
    return orderShown([price](const UnderlyingOrderInfo& o) { return o.orderPrice == QLatin1String(price); });
  };
}

const char* const kOrders = "FinanceAppAPI/option/optionQueryOrder";
const char* const kTold = "提交结果未知，请查看期权交易中的订单";

// Each row runs in both tests. Rows may share a path, as the two creating senders and the two
// changing ones do, because requests are counted from a baseline taken within the same test.
const OptionSender kOptionSenders[] = {
    {"enquiry", "FinanceAppAPI/option/optionQueryPrice", "提交结果未知，请查看期权交易中的询价",
     "FinanceAppAPI/option/optionQueryQueryPrice", enquiry, enquiryShown},
    {"open_order", "FinanceAppAPI/option/optionCreateOrder", kTold, kOrders, openOrder, newestOrderShown},
    {"exercise_order", "FinanceAppAPI/option/optionCreateOrder", kTold, kOrders, exerciseOrder, newestOrderShown},
    {"open_order_change", "FinanceAppAPI/option/optionUpdateOrder", kTold, kOrders, openOrderChange,
     orderPricedShown("370")},
    {"exercise_order_change", "FinanceAppAPI/option/optionUpdateOrder", kTold, kOrders, exerciseOrderChange,
     orderPricedShown("400")},
};

}  // namespace unanswered_option

// The parameter is added here and not in the base, so the drivers can take the plain fixture and
// need to know nothing of the table.
class UnansweredOptionFlowTest : public UnansweredOptionFlow,
                                 public ::testing::WithParamInterface<unanswered_option::OptionSender> {};

// Steps the rest depends on use ASSERT and end the test; the findings use EXPECT, so one run can
// report several of them.
TEST_P(UnansweredOptionFlowTest, IsOfUnknownOutcomeNamesItsListAndReloadsIt) {
  const unanswered_option::OptionSender& s = GetParam();
  openOptions();
  ASSERT_FALSE(HasFatalFailure());
  const QString path = QString::fromLatin1(s.path);
  const QString list = QString::fromLatin1(s.listPath);
  int sent = 0;
  int listed = 0;
  const auto fault = [&] {
    // Work still queued from the preparation has to run before the counts are taken and the toasts
    // cleared, or it would be charged to the submit.
    drainEvents();
    core().setSwitch(path, RestSwitch::drop());
    sent = restCalls(path);
    listed = restCalls(list);
    toast.texts.clear();
  };

  const std::function<bool()> kept = s.submit(*this, fault).kept;
  ASSERT_TRUE(kept) << "the form was not driven to its submit";
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }, kRoundTripBoundMs)) << "nothing was told";
  // Joining the texts makes a second toast visible in the comparison: two would read "A|B" and not
  // match.
  EXPECT_EQ(toast.texts.join(u'|').toStdString(), s.told);
  // Any increase will do, as the number of reloads is not what is being tested; the submit below
  // is held to an exact count.
  EXPECT_TRUE(waitUntil([&] { return restCalls(list) > listed; }, kRoundTripBoundMs)) << "the list did not reload";
  // Gives a late resend or a second toast the chance to happen before the final counts are
  // compared.
  drainEvents();
  EXPECT_TRUE(kept()) << "the form lost what was typed";
  EXPECT_EQ(restCalls(path), sent + 1) << "sent once, and not again";
  EXPECT_EQ(toast.texts.size(), 1) << toast.texts.join(u'|').toStdString();
}

// The broker takes the request and its answer is lost while the list's
// reads fail: the notice stays held, the list is read again through the
// back-off, a second submit asks first ("取消": nothing sent; "确定": sent
// once), and once the path is back the list reads without a click and the
// notice goes.
TEST_P(UnansweredOptionFlowTest, AsksBeforeSendingAgainAndReadsTheListOnceThePathIsBack) {
  const unanswered_option::OptionSender& s = GetParam();
  openOptions();
  ASSERT_FALSE(HasFatalFailure());
  const QString path = QString::fromLatin1(s.path);
  const QString list = QString::fromLatin1(s.listPath);
  const QString told = QString::fromUtf8(s.told);
  // Declared outside the callback so that it lives on to the end of the test. It stays null until
  // the fault has run, so passTime may not be called earlier.
  std::unique_ptr<FakeClock> clock;
  int sent = 0;
  const auto fault = [&] {
    drainEvents();
    // Starts from the current time so that switching clocks makes no jump; from here on time
    // passes only through passTime.
    clock = std::make_unique<FakeClock>(Seams::clock().nowMs());
    core().setSwitch(path, RestSwitch::lost());
    core().setSwitch(list, RestSwitch::drop());
    sent = restCalls(path);
    toast.texts.clear();
  };
  // Both clocks move by the same amount, so the app and the broker keep agreeing on the time.
  const auto passTime = [&](qint64 ms) {
    clock->advance(ms);
    BrokerClock::of(broker()).advance(ms);
  };

  const unanswered_option::OptionForm form = s.submit(*this, fault);
  ASSERT_TRUE(form.kept) << "the form was not driven to its submit";
  ASSERT_TRUE(waitUntil([&] { return toast.held.values().contains(told); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(restCalls(path), sent + 1);
  for (int i = 0; i < 3; ++i) {
    const int reads = restCalls(list);
    // The comma operator advances one second on each poll and then yields the comparison. A
    // growing delay is thus covered without knowing its length: a wait of 4 s would take about
    // four polls.
    ASSERT_TRUE(waitUntil([&] { return passTime(1000), restCalls(list) > reads; }, kRoundTripBoundMs))
        << "not read again through the back-off";
  }
  // Compares the full set of held notices, so three failed reads may neither drop the notice nor
  // add another.
  EXPECT_EQ(toast.held.values(), QStringList{told}) << "let go before the list read";
  EXPECT_TRUE(form.kept()) << "the form lost what was typed";
  EXPECT_FALSE(s.shown(*this)) << "shown though no read came through";

  // Sent again, it is refused: a success would read the list by itself.
  core().setSwitch(path, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("再次提交被拒")));
  form.again();
  CommonDialog* asked = resendQuestion();
  ASSERT_TRUE(asked) << "sent again without asking";
  tap(asked->cancelButton());
  drainEvents();
  EXPECT_FALSE(resendQuestion(0));
  // Asking once more after the refusal shows that declining neither blocks the form nor counts as
  // consent for the next press.
  form.again();
  asked = resendQuestion();
  ASSERT_TRUE(asked) << "the first answer left the form busy";
  tap(asked->confirmButton());
  // The text set in the switch above serves as a marker: seeing it proves that the confirmed
  // submit went out and was answered.
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("再次提交被拒")); }, kRoundTripBoundMs));
  EXPECT_EQ(toast.held.values(), QStringList{told}) << "a later toast took its place";

  // Only the list's path is restored. The submit path keeps refusing, so the notice can go only
  // because of the list's own read.
  core().clearSwitch(list);
  const int reads = restCalls(list);
  ASSERT_TRUE(waitUntil([&] { return passTime(1000), toast.held.isEmpty(); }, kRoundTripBoundMs))
      << "the list never read once the path was back";
  EXPECT_EQ(toast.released, QStringList{told + "|after"});
  // Exactly one more read: the first success has to end the repeated reading.
  EXPECT_EQ(restCalls(list), reads + 1);
  // The read was a round trip after both sends: a declined one would have come first.
  EXPECT_EQ(restCalls(path), sent + 2) << "sent though the customer declined";
}

INSTANTIATE_TEST_SUITE_P(Senders, UnansweredOptionFlowTest, ::testing::ValuesIn(unanswered_option::kOptionSenders),
                         [](const ::testing::TestParamInfo<unanswered_option::OptionSender>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, which limits what a new row may be
                           // called.
                           return std::string(info.param.name);
                         });
