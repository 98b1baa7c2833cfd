/*
 * Draws the exchange, withdrawal and transfer dialogs and their follow-up questions with set
 * balances. Each main dialog gets a controller that is filled in its constructor or through
 * functions answering on the spot. The scene then calls the controller's own methods, as a user's
 * input would, so the shown amounts come from the real handling. The confirmations need no
 * controller: they take a request that repeats the figures of the dialog before them. Scenes with
 * a pop-up return the page, the others the panel alone.
 */
#include "gallery/money_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/common/resend_question.h"
#include "pages/mine/pc/exchange/exchange_logic.h"
#include "pages/mine/pc/exchange/exchange_page.h"
#include "pages/mine/pc/transfer/my_transfer_logic.h"
#include "pages/mine/pc/transfer/my_transfer_page.h"
#include "pages/mine/pc/transfer/transfer_fx_page.h"
#include "pages/mine/pc/withdraw/cash_fx_page.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"
#include "widgets/dialog/common_dialog.h"

#include <QCoreApplication>

namespace {

// A template, because it asks of a dialog only that it has present and panel. The events between
// the two calls let the layout settle before the panel is taken.
template <class D>
QWidget* moneyPanelOf(D* dialog) {
  dialog->present();
  QCoreApplication::processEvents();
  return dialog->panel();
}

QWidget* exchangeScene(QWidget* window) {
  // Each currency gets the same available cash, so choosing another source does not change the
  // balance shown.
  auto* logic = new ExchangeLogic([](const QString& currency) {
    UnitAssetInfo unit = UnitAssetInfo::fromEmpty(currency);
    unit.fycash = 128456.789;
    return unit;
  });
  auto* page = new ExchangePage(window, logic);
  // Both currencies are chosen before the amount is entered, so the amount is handled with the
  // final pair.
  logic->changeIndex(0);
  logic->changeInIndex(2);
  logic->moneyChanged(QStringLiteral("12345.6"));
  return moneyPanelOf(page);
}

// A second exchange while the first one's outcome is unknown: asked first.
QWidget* exchangeAgainScene(QWidget* window) {
  // Builds the whole first dialog and ignores its panel, as the question is the widget to show.
  exchangeScene(window);
  CommonDialog* question = ResendQuestion::open(window, {});
  QCoreApplication::processEvents();
  return question->panel();
}

// A withdrawal whose figures the scene gives; it asks no server.
class SceneWithDropLogic final : public TradeWithDropLogic {
 public:
  // Everything is set in the constructor, and onInit is empty so that no later step replaces it.
  SceneWithDropLogic() {
    TradeWithDropState* s = state();
    DBUserTradeAccount account;
    account.accountNo = QStringLiteral("80001234");
    s->account = account;
    s->cardList = {sceneCard(11, "示例银行", "6222020012345678"), sceneCard(12, "港岛银行", "1234"),
                   sceneCard(13, "九龙银行", "88886666")};
    s->cashIndex = 2;
    s->model = FxCashModel{5000, 0.01, 5000, 0, 7046};
    // Written out by hand: keep it equal to the 5000 in the model above.
    s->canWithDropText = QStringLiteral("5,000.00");
  }
  void onInit() override {}

 private:
  // Only a number longer than four digits gets a tail: 88886666 gives 6666, while 1234 gives an
  // empty one, as its tail would be the entire number.
  static BankListModel sceneCard(qint64 id, const char* bank, const char* number) {
    BankListModel card;
    card.id = id;
    card.bankName = QString::fromUtf8(bank);
    card.cardNoEdit = QString::fromLatin1(number);
    card.cardTail = card.cardNoEdit.size() > 4 ? card.cardNoEdit.right(4) : QString();
    return card;
  }
};

// The card and the amount are set before the dialog is shown. For the open card list the window is
// enlarged first, so that the list has room.
QWidget* withdrawScene(QWidget* window, bool openCards) {
  auto* logic = new SceneWithDropLogic();
  auto* page = new TradeWithDropPage(window, logic);
  logic->chooseCard(logic->state()->cardList.first());
  logic->moneyChanged(QStringLiteral("1000"));
  if (!openCards) return moneyPanelOf(page);
  window->resize(640, 720);
  page->present();
  // The page must be laid out before the drop-down opens, as the list takes its place from the
  // box.
  QCoreApplication::processEvents();
  page->showWithDropBankCard();
  QCoreApplication::processEvents();
  return page;
}

// Follows on from the withdrawal scene: the same model and account, 100,000 cents for the 1,000
// entered there, the first card's id 11 and currency index 2.
QWidget* cashFxScene(QWidget* window) {
  CashFxRequest request{FxCashModel{5000, 0.01, 5000, 0, 7046}, QStringLiteral("80001234"),
                        MoneyCents::fromCents(100000), 11, 2};
  return moneyPanelOf(new CashFxPage(window, request, {}));
}

// A transfer with the institution's accounts the scene gives; it asks no server.
class SceneTransferLogic final : public MyTransferLogic {
 public:
  SceneTransferLogic() : MyTransferLogic(sceneServices()) {
    MyTransferState* s = state();
    // Twelve accounts, the main one first. For i = 1 the id is 4802, the number JG48002 and the
    // name ends in 01, padded to two digits. The source and target below spell out the entries for
    // i = 0 and i = 1, so change them together.
    for (int i = 0; i < 12; ++i)
      s->accounts.append(AccountTransfer{QString::number(4801 + i), QStringLiteral("JG%1").arg(48001 + i),
                                         i == 0 ? QStringLiteral("演示机构主账户")
                                                : QStringLiteral("演示机构子账户%1").arg(i, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("20000")});
    s->sourceText = QStringLiteral("JG48001  演示机构主账户");
    s->sourceId = QStringLiteral("4801");
    s->targetText = QStringLiteral("JG48002  演示机构子账户01");
    s->targetId = QStringLiteral("4802");
    s->transferIndex = 1;
    s->model = FxCashModel{20000, 0.02, 20000, 0, 0};
    s->canTransferText = QStringLiteral("20,000.00");
    // Two million cents are the 20,000.00 of the text and the model.
    s->limit = MoneyCents::fromCents(2000000);
  }
  void onInit() override {}

 private:
  // Static, because it runs before the base is constructed and so may not touch the object. Its
  // functions answer within the call, which leaves no reply to wait for.
  static Services sceneServices() {
    Services s;
    s.isStockLogin = [](QObject*, std::function<void(bool)> done) { done(false); };
    s.userId = [](QObject*, std::function<void(qint64)> done) { done(48); };
    s.accountNo = [] { return QStringLiteral("80004848"); };
    return s;
  }
};

// The same steps as in withdrawScene, with the account pop-up in place of the card list.
QWidget* transferScene(QWidget* window, bool openAccounts) {
  auto* logic = new SceneTransferLogic();
  auto* page = new MyTransferPage(window, logic);
  logic->changeMoneyValue(QStringLiteral("5000"));
  if (!openAccounts) return moneyPanelOf(page);
  window->resize(640, 760);
  page->present();
  QCoreApplication::processEvents();
  page->transferClick(true);
  QCoreApplication::processEvents();
  return page;
}

QWidget* transferFxScene(QWidget* window) {
  ReqAccountTransfer request;
  request.sourceid = QStringLiteral("4801");
  request.targetid = QStringLiteral("4802");
  // The same amount stands twice, here in whole units and below as 500,000 cents; keep the two
  // equal.
  request.money = 5000;
  request.mark = QString();
  request.currency = QStringLiteral("HKD");
  return moneyPanelOf(new TransferFxPage(
      window, TransferFxRequest{FxCashModel{20000, 0.02, 20000, 0, 0}, request, MoneyCents::fromCents(500000)}, {}));
}

}  // namespace

// The lambdas fix the flag that tells a plain dialog from one with its pop-up open.
void MoneyScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("money_exchange", exchangeScene);
  renderer.add("money_exchange_again", exchangeAgainScene);
  renderer.add("money_withdraw", [](QWidget* window) { return withdrawScene(window, false); });
  renderer.add("money_withdraw_cards", [](QWidget* window) { return withdrawScene(window, true); });
  renderer.add("money_cash_fx", cashFxScene);
  renderer.add("money_transfer", [](QWidget* window) { return transferScene(window, false); });
  renderer.add("money_transfer_accounts", [](QWidget* window) { return transferScene(window, true); });
  renderer.add("money_transfer_fx", transferFxScene);
}
