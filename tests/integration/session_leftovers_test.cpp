// What a session leaves on its way cannot touch the next one: a reply to a
// request of the first customer answered once the next has signed in, and a
// file dialog open when the session ends (inside whose event loop the page
// and its controllers go).
#include "session_switch_fixture.h"
#include "tab_taps.h"

#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "support/fakes/fake_file_dialog.h"
#include "widgets/controls/ruvo_button_page.h"

#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

using SessionRepliesTest = SessionSwitchFixture;

// Customer 42 has requests on their way when he signs out; 48 signs in; the
// old requests' replies come back refusing the old token with each expiry
// code, one after another: 48 stays signed in, and nothing of them reaches
// the callers.
TEST_F(SessionRepliesTest, ExpiryRepliesToTheFirstCustomersRequestsLeaveTheNextSignedIn) {
  struct Held {
    QString path;
    QJsonValue code;
  };
  const Held held[] = {{QStringLiteral("FinanceAppAPI/message/list"), QStringLiteral("000002")},
                       {QStringLiteral("FinanceAppAPI/message/unreadCount"), QStringLiteral("000003")},
                       {QStringLiteral("FinanceAppAPI/user/getUserInfo"), QStringLiteral("100")},
                       {QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), 100}};
  signIn(demo());
  ASSERT_FALSE(HasFatalFailure());
  QObject caller;
  int answered = 0;
  for (const Held& h : held) {
    core().setSwitch(h.path, RestSwitch::expiry(h.code).heldBack());
    HttpManager::getInstance()->post(&caller, h.path, false, [&answered](const QJsonValue&) { ++answered; });
    ASSERT_TRUE(waitUntil([&] { return core().heldCount(h.path) > 0; }, kRoundTripBoundMs)) << h.path.toStdString();
    // The next customer's own calls are answered as usual.
    core().clearSwitch(h.path);
  }
  signOutThroughSettings();
  ASSERT_FALSE(HasFatalFailure());
  signIn(organ());
  ASSERT_FALSE(HasFatalFailure());

  for (const Held& h : held) {
    SCOPED_TRACE(h.path.toStdString());
    const int replies = responses(h.path);
    // With the call the window itself may have made in the meantime.
    ASSERT_GE(core().release(h.path), 1);
    ASSERT_TRUE(waitUntil([&] { return responses(h.path) > replies; }, kRoundTripBoundMs));
    drainEvents();
    ASSERT_EQ(routes().current(), QStringLiteral("/main"));
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin, false));
    EXPECT_EQ(SocketManager::instance().connectStatus(), SocketManager::ConnectStatusEnum::connect);
  }
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(st().dbUser.userId, DemoUsers::kOrganId);
}

// The five places that ask for a file.
enum class FilePlace { kHistoryExport, kTemplateDownload, kExcelImport, kAgreement, kReceipt };

// How the customer answers the dialog the session's end finds open.
enum class DialogAnswer {
  kCancel,
  kSave,          // the end closed the dialog: nothing is answered
  kSaveAsClosed,  // pressed in the same turn as the end: the path is answered
};

struct FilePlaceCase {
  const char* name;
  FilePlace place;
  QString writes;  // the broker path that would carry the old session's file
  bool saves;      // a place to save to, else a file to read
  friend void PrintTo(const FilePlaceCase& c, std::ostream* out) { *out << c.name; }
};

class SessionEndDialogsTest : public SessionSwitchFixture, public ::testing::WithParamInterface<FilePlaceCase> {
 protected:
  TradePage* shownTrade() {
    showPage(MainState::kTrade);
    TradePage* trade = tradePage();
    EXPECT_TRUE(trade && waitUntil([&] { return trade->isBuilt() && trade->listPages(); }));
    return trade;
  }

  // The place shown, ready to ask: what the customer taps, and the
  // controller that asks.
  std::pair<QWidget*, QPointer<QDLogic>> reach(FilePlace place) {
    // The customer's taps are in the window: it is the active one (dialogs open over the active window).
    QApplication::setActiveWindow(window.get());
    switch (place) {
      case FilePlace::kHistoryExport: {
        TradePage* trade = shownTrade();
        if (!trade) return {};
        const int index = int(trade->state()->listTitles.indexOf(QStringLiteral("历史")));
        EXPECT_GE(index, 0);
        if (index < 0) return {};
        tapTab(trade->listTabs(), index);
        TradeHistoryPage* history = nullptr;
        waitUntil([&] { return (history = qobject_cast<TradeHistoryPage*>(trade->listPages()->currentWidget())); });
        if (!history) return {};
        return {history->exportButton(), ControllerRegistry::find<OrderDealHistoryLogic>()};
      }
      case FilePlace::kTemplateDownload:
      case FilePlace::kExcelImport: {
        auto* list = optionList<OptionQueryPage>(shownTrade(), QStringLiteral("询价"));
        if (!list) return {};
        return {list->button(place == FilePlace::kTemplateDownload ? 2 : 3), list->logic()};
      }
      case FilePlace::kAgreement: {
        auto* list = optionList<OptionTradePage>(shownTrade(), QStringLiteral("持仓合约"));
        if (!list) return {};
        // "详情" of the contract waiting for its signed agreement.
        const auto waiting = [&] {
          for (const OptionsPositionInfo& row : list->logic()->state()->positionList)
            if (row.id == 9104) return true;
          return false;
        };
        EXPECT_TRUE(waitUntil(waiting, kRoundTripBoundMs));
        list->logic()->optionDetail(9104);
        auto* detail = shownDialog<OptionPopDetailPage>();
        if (!detail) return {};
        return {detail->uploadIcon(), detail->logic()};
      }
      case FilePlace::kReceipt: {
        showPage(MainState::kMine);
        // No loading cover over the window: it takes the taps (and the dialogs opened meanwhile).
        settle();
        tap(minePage()->account()->actions()->button(MyAccountLogic::Action::kDeposit));
        auto* chooser = openDialog<QDTradeGoldenPage>();
        if (!chooser) return {};
        tap(chooser->offlineTile());
        auto* deposit = openDialog<QDTradeStartGoldenPage>();
        if (!deposit) return {};
        return {deposit->pictureBox(0), deposit->logic()};
      }
    }
    return {};
  }

  // What the customer picks: a file fit for the place (read), or a new one (saved).
  QString chosenFile(const FilePlaceCase& c) {
    const QString name = c.place == FilePlace::kAgreement     ? QStringLiteral("协议.pdf")
                         : c.place == FilePlace::kExcelImport ? QStringLiteral("询价.xlsx")
                         : c.place == FilePlace::kReceipt     ? QStringLiteral("凭证.jpg")
                                                              : QStringLiteral("导出.csv");
    const QString path = files.filePath(name);
    if (c.saves) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return path;
    if (c.place == FilePlace::kAgreement) file.write("%PDF-1.7\n%%EOF\n");
    if (c.place == FilePlace::kExcelImport) file.write(QByteArray("PK\x03\x04", 4) + "sheet");
    if (c.place == FilePlace::kReceipt) file.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + "receipt");
    return path;
  }

  // The broker's requests on `path` so far.
  int calls(const QString& path) {
    int n = 0;
    for (const RestCheckOutcome& o : core().outcomes()) n += o.path.endsWith(path) ? 1 : 0;
    return n;
  }

  QTemporaryDir files;
  FakeFileDialog dialogs;
};

// A kick-out while the dialog is open: the session's end closes it, then
// deletes the page and the controller that asked inside the dialog's own
// event loop; whatever the customer answers, nothing crashes and nothing of
// the old session is written or sent.
TEST_P(SessionEndDialogsTest, AKickOutWhileTheDialogIsOpenLeavesNothingBehind) {
  const FilePlaceCase& c = GetParam();
  for (DialogAnswer answer : {DialogAnswer::kCancel, DialogAnswer::kSave, DialogAnswer::kSaveAsClosed}) {
    SCOPED_TRACE(int(answer));
    signIn(demo());
    ASSERT_FALSE(HasFatalFailure());
    const std::pair<QWidget*, QPointer<QDLogic>> reached = reach(c.place);
    QWidget* opener = reached.first;
    const QPointer<QDLogic> asking = reached.second;
    ASSERT_TRUE(opener && asking);
    const QString chosen = chosenFile(c);
    dialogs.answer = answer == DialogAnswer::kCancel ? std::nullopt : std::optional<QString>(chosen);
    dialogs.pressedAsClosed = answer == DialogAnswer::kSaveAsClosed;
    const int closedBefore = dialogs.closed;
    bool deletedInside = false;
    dialogs.whileOpen = [&] {
      ASSERT_GT(tradeServer().push(SYS_OP_INIT, {}, 3), 0);
      EXPECT_TRUE(waitUntil([&] { return routes().current() == QLatin1String("/login"); }, kRoundTripBoundMs));
      drainEvents();
      deletedInside = asking.isNull();
    };
    settle();
    const int answered = int(dialogs.asked.size());
    const int sentBefore = calls(c.writes);
    const qsizetype printedBefore = httpConsole.size();
    tap(opener);
    ASSERT_TRUE(waitUntil([&] { return dialogs.asked.size() > answered && routes().current() == "/login"; },
                          kRoundTripBoundMs));
    // The dialog asked in its own loop has answered and the controller went on, or did not.
    drainEvents();
    EXPECT_TRUE(deletedInside) << "the controller that asked went inside the dialog's loop";
    EXPECT_EQ(dialogs.closed, closedBefore + 1) << "the session's end closed the open dialog";
    signedOut();
    settle();
    EXPECT_EQ(calls(c.writes), sentBefore);
    const QStringList printed = httpConsole.mid(printedBefore);
    EXPECT_FALSE(std::any_of(printed.begin(), printed.end(), [&](const QString& l) { return l.contains(c.writes); }))
        << "the old session's file went out";
    if (c.saves) {
      EXPECT_FALSE(QFile::exists(chosen)) << "a file was written for the old session";
    }
    dialogs.whileOpen = {};
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SessionEndDialogsTest,
    ::testing::Values(
        FilePlaceCase{"HistoryExport", FilePlace::kHistoryExport, QStringLiteral("FinanceAppAPI/trade/export"), true},
        FilePlaceCase{"TemplateDownload", FilePlace::kTemplateDownload, OptionQueryLogic::kTemplatePath, true},
        FilePlaceCase{"ExcelImport", FilePlace::kExcelImport, QStringLiteral("FinanceAppAPI/option/queryPiceImport"),
                      false},
        FilePlaceCase{"Agreement", FilePlace::kAgreement, QStringLiteral("FinanceAppAPI/upload/uploadFile"), false},
        FilePlaceCase{"Receipt", FilePlace::kReceipt, QStringLiteral("FinanceAppAPI/upload/uploadFile"), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
