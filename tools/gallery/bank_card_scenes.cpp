/*
 * Registers named gallery scenes that show the bank-card tab and the card dialogs with fixed
 * sample data. Each builder makes its widget in the window it is given and returns the part to
 * show: the tab page, a dialog's panel, or the whole dialog when the bank list is open. Dialogs
 * get their logic through the constructor, while the tab page is handed none, so its controller
 * goes into ControllerRegistry before the page is made. Sample logos travel through the shared
 * BankLogoCache, under the key each card carries in its logo field.
 */
#include "gallery/bank_card_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pages.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_dialog.h"
#include "pages/mine/pc/account/bank_card/email_code/email_vef_logic.h"
#include "pages/mine/pc/account/bank_card/email_code/my_email_code_logic.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"
#include "router/controller_registry.h"
#include "utils/database/db_user.h"
#include "widgets/form/code_countdown.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>

namespace {

constexpr int kSceneWidth = 1366;
constexpr int kSceneHeight = 300;

QPixmap sceneLogo(QRgb colour) {
  QPixmap logo(32, 32);
  // A new QPixmap starts with undefined pixels, so without this fill the corners outside the disc
  // would show garbage.
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // fromRgba keeps the alpha byte of the colour, so callers must write it out, as in 0xFFDB0011;
  // with 0x00 there the disc would be invisible.
  painter.setBrush(QColor::fromRgba(colour));
  painter.drawEllipse(QRectF(0, 0, 32, 32));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(10, 10, 12, 12));
  return logo;
}

// Keeps the full number in cardNoEdit and derives the display form from it. "6222020200018801"
// becomes "6222 **** **** 8801", while "8866" has no more than 8 characters and is shown as it is.
// Above 8, the first four and last four characters can't overlap.
BankListModel sceneCard(qint64 id, const char* number, const char* bank, const char* code, QRgb colour) {
  BankListModel card;
  card.id = id;
  card.cardNoEdit = QString::fromLatin1(number);
  card.cardNo = card.cardNoEdit.size() > 8
                    ? card.cardNoEdit.left(4) + QStringLiteral(" **** **** ") + card.cardNoEdit.right(4)
                    : card.cardNoEdit;
  card.bankName = QString::fromUtf8(bank);
  card.bankCode = QString::fromLatin1(code);
  // The key depends on the bank code alone, so cards with the same code share one cache entry and
  // should be given the same colour.
  card.logo = QStringLiteral("scene://bank/") + card.bankCode;
  BankLogoCache::instance().put(card.logo, sceneLogo(colour));
  return card;
}

// The order matters: the tab scenes cut this list with mid(), so moving a card changes which ones
// they show.
QList<BankListModel> threeCards() {
  return {sceneCard(1, "6222020200018801", "其他银行", "QTYH", 0xFF8A8F99),
          sceneCard(2, "8866", "汇丰银行", "004", 0xFFDB0011),
          sceneCard(3, "6217856000125678", "中国银行（香港）", "012", 0xFFB81C22)};
}

// The tab's controller with the scene's cards; it asks no server.
class SceneCardLogic final : public MyBankCardLogic {
 public:
  // The base gets empty sources and dialogs. The cards wait in cards_ until onInit copies them
  // into the state; only the two flags are set here.
  SceneCardLogic(QList<BankListModel> cards, qint64 organUserType)
      : MyBankCardLogic(new MyBankCardState(), BankCardSources{}, BankCardDialogs{}), cards_(std::move(cards)) {
    state()->organUserType = organUserType;
    state()->isStockEnable = true;
  }
  // Replaces the base's start-up and doesn't call it, so the state holds just what is set here and
  // in the constructor.
  void onInit() override {
    state()->cardList = cards_;
    state()->selectIndex = 0;
    // first() needs a non-empty list; with no cards, selectCard keeps its default while
    // selectIndex is still 0.
    if (!cards_.isEmpty()) state()->selectCard = cards_.first();
  }

 private:
  QList<BankListModel> cards_;
};

// Runs the event loop for 150 ms so that timers, layout and painting can proceed. It waits for
// time, not for a condition: whatever takes longer is missing from the picture.
void cardPump() {
  QDeadlineTimer deadline(150);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget* cardTab(QWidget* window, QList<BankListModel> cards, qint64 organUserType) {
  window->resize(kSceneWidth, kSceneHeight);
  // The base type is spelled out because the page can't name SceneCardLogic, which is local to
  // this file; deduction from the pointer would pick that type.
  ControllerRegistry::put<MyBankCardLogic>(new SceneCardLogic(std::move(cards), organUserType));
  auto* page = new MyBankCardPage(window);
  page->setGeometry(0, 0, kSceneWidth, kSceneHeight);
  page->show();
  cardPump();
  return page;
}

RegisterEnumInfo sceneEntry(qint64 id, const char* name, const char* code = "") {
  RegisterEnumInfo e;
  e.id = id;
  e.name = QString::fromUtf8(name);
  e.code = QString::fromLatin1(code);
  return e;
}

// The codes 012, 004, 003 and QTYH are the ones the sample cards use, so each sample card has its
// bank in this list.
QList<RegisterEnumInfo> sceneBanks() {
  return {sceneEntry(200, "中国银行（香港）", "012"), sceneEntry(201, "汇丰银行", "004"),
          sceneEntry(202, "渣打银行", "003"),         sceneEntry(203, "恒生银行", "024"),
          sceneEntry(204, "招商永隆银行", "020"),     sceneEntry(205, "中国工商银行（亚洲）", "072"),
          sceneEntry(206, "其他银行", "QTYH")};
}

QList<RegisterEnumInfo> sceneCountries() { return {sceneEntry(1, "中国大陆"), sceneEntry(2, "中国香港")}; }

// Makes the one card both the whole list and the selection. isOtherBank is taken from the card, so
// the flag and the card can't disagree.
MyBankCardState sceneCardState(bool isModify, const BankListModel& card) {
  MyBankCardState cards;
  cards.realName = QStringLiteral("陈示例");
  cards.isModify = isModify;
  cards.cardList = {card};
  cards.selectCard = card;
  cards.isOtherBank = card.isOtherBank();
  return cards;
}

BankListModel sceneListedCard() {
  BankListModel card = sceneCard(3, "6217856000125678", "中国银行（香港）", "012", 0xFFB81C22);
  // Matches the id of the first entry in sceneCountries, written as text.
  card.country = QStringLiteral("1");
  card.province = QStringLiteral("110000");
  card.city = QStringLiteral("110100");
  card.branchName = QStringLiteral("北京西单支行");
  return card;
}

BankListModel sceneOtherCard() {
  BankListModel card = sceneCard(1, "6222020200018801", "其他银行", "QTYH", 0xFF8A8F99);
  card.branchName = MyCardPopLogic::detailTemplate();
  return card;
}

// The sample values agree with each other: the number begins with 003 and 447, which are also the
// bank code and the two halves of pathCode.
BankListModel sceneCorporateCard() {
  BankListModel card = sceneCard(7, "003447000555002", "渣打银行", "003", 0xFF0473EA);
  card.bankAccount = QStringLiteral("示例企业");
  card.swiftCode = QStringLiteral("SCBLHKHH");
  card.pathCode = QStringLiteral("003-447");
  card.bankAddress = QStringLiteral("香港中环德辅道中4-4A号");
  return card;
}

// The personal view with its area already looked up.
class SceneCheckLogic final : public CardCheckPopLogic {
 public:
  using CardCheckPopLogic::CardCheckPopLogic;
  // An other-bank card returns early, with its state untouched and no signal. For a listed card
  // the area names are written first and changed() comes last, so whoever listens reads the
  // finished state.
  void onInit() override {
    if (state()->isOtherBank) return;
    state()->province = QStringLiteral("北京市");
    state()->city = QStringLiteral("北京市");
    Q_EMIT changed();
  }
};

QWidget* personalForm(QWidget* window, bool isModify, const BankListModel& card, bool hideCardBank, bool openBankList) {
  auto* dialog = new MyCardPopPage(
      window, new MyCardPopLogic(sceneCardState(isModify, card), sceneBanks(), sceneCountries(), hideCardBank, {}));
  dialog->present();
  if (openBankList) {
    // The list opens on the dialog's own layer: the picture is the whole dialog.
    window->resize(640, 560);
    // The first pump lets the resize and the dialog's own display take effect before the list
    // opens over it; the second does the same for the list.
    cardPump();
    dialog->logic()->showBankList();
    cardPump();
    return dialog;
  }
  return dialog->panel();
}

QWidget* codeDialog(QWidget* window, bool counting) {
  BankCardSources sources;
  // Answers within the call itself, so the address is there without waiting for the event loop.
  sources.user = [](QObject*, std::function<void(const DBUser&)> done) {
    DBUser user;
    user.mail = QStringLiteral("chen.shili@seldra.local");
    done(user);
  };
  auto* dialog = new MyEmailCodePage(window, new MyEmailCodeLogic(ReqBankCard(), false, sources));
  dialog->present();
  if (counting) {
    // The first second of the count.
    dialog->logic()->countdown()->start();
    // 1100 ms carries the count just past its first second and ends well before the next.
    QDeadlineTimer deadline(1100);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return dialog->panel();
}

}  // namespace

// Each lambda builds its scene anew from the helpers above and captures nothing. The controller
// registry and the logo cache are still shared between scenes.
void BankCardScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("cards_tab_three", [](QWidget* window) { return cardTab(window, threeCards(), 0); });
  // mid(2) leaves only the third card, the one with code 012.
  renderer.add("cards_tab_one", [](QWidget* window) { return cardTab(window, threeCards().mid(2), 0); });
  // mid(1) drops the other-bank card and leaves 004 and 012, with organUserType 1 instead of 0.
  renderer.add("cards_tab_read_only", [](QWidget* window) { return cardTab(window, threeCards().mid(1), 1); });
  renderer.add("cards_add_form",
               [](QWidget* window) { return personalForm(window, false, sceneOtherCard(), true, false); });
  renderer.add("cards_listed_form_bank_list",
               [](QWidget* window) { return personalForm(window, false, sceneListedCard(), false, true); });
  // Here the state has isModify set to true, unlike in the personal forms.
  renderer.add("cards_corporate_form", [](QWidget* window) -> QWidget* {
    auto* dialog =
        new MyCardOrganPopPage(window, new MyCardOrganPopLogic(sceneCardState(true, sceneCorporateCard()), {}));
    dialog->present();
    return dialog->panel();
  });
  renderer.add("cards_code_counting", [](QWidget* window) { return codeDialog(window, true); });
  renderer.add("cards_delete_code", [](QWidget* window) -> QWidget* {
    auto* dialog = new EmailVefPage(window, new EmailVefLogic(3, QStringLiteral("chen.shili@seldra.local")));
    dialog->present();
    return dialog->panel();
  });
  renderer.add("cards_view_other", [](QWidget* window) -> QWidget* {
    auto* dialog = new CardCheckPopPage(
        window, new SceneCheckLogic(sceneCardState(false, sceneOtherCard()), sceneCountries(), true));
    dialog->present();
    return dialog->panel();
  });
  renderer.add("cards_view_listed", [](QWidget* window) -> QWidget* {
    auto* dialog = new CardCheckPopPage(
        window, new SceneCheckLogic(sceneCardState(false, sceneListedCard()), sceneCountries(), false));
    dialog->present();
    return dialog->panel();
  });
  renderer.add("cards_view_corporate", [](QWidget* window) -> QWidget* {
    auto* dialog = new CardCheckOrganPage(window, sceneCorporateCard());
    dialog->present();
    return dialog->panel();
  });
}
