/*
 * Builds the deposit dialogs on fixed data and registers them with the renderer, one function per
 * scene name. Two logic subclasses fill their state in the constructor and replace onInit() with
 * an empty body, so the pages start from the values given here. A scene function takes the
 * gallery's window, creates a page over it, presents it and runs the pending events. It hands back
 * the dialog's panel, or the whole page where a drop-down or a notice is shown as well.
 */
#include "gallery/deposit_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/mine/pc/deposit/qd_trade_golden_logic.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/trade_online_start_golden_logic.h"
#include "pages/mine/pc/deposit/trade_startgolden/my_start_golden_company_account.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/toast_widget.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Accepts a type that has present() and panel(); no common base is needed. Events run between the
// two calls so that the layout requests posted while presenting are handled before the panel is
// handed on.
template <class D>
QWidget* depositPanelOf(D* dialog) {
  dialog->present();
  QCoreApplication::processEvents();
  return dialog->panel();
}

// A photographed receipt: a white slip with lines of print, saved in a folder
// removed as the program ends.
QString receiptPicture(int n) {
  // Static, so the folder is made on the first call and lasts until the program ends. The state is
  // given paths, not images, so the files must outlive this function. A second call with the same
  // n writes over the same file.
  static const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("receipt-%1.png").arg(n));
  QImage image(180, 240, QImage::Format_RGB32);
  image.fill(n == 1 ? QColor(0x6B, 0x7A, 0x8C) : QColor(0x8C, 0x7A, 0x5E));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFA, 0xFA, 0xF5));
  p.drawRect(24, 16, 132, 208);
  p.setBrush(QColor(0x55, 0x5B, 0x66));
  // Nine bars 18 pixels apart, from y 34 to y 178. Bars 2, 5 and 8 are 60 wide instead of 108,
  // like the end of a paragraph. The last one stops at x 96, clear of the red seal, which begins
  // at x 102.
  for (int line = 0; line < 9; ++line) p.drawRect(36, 34 + line * 18, line % 3 == 2 ? 60 : 108, 5);
  p.setBrush(QColor(0xD9, 0x3A, 0x32));
  p.drawEllipse(QPointF(118, 196), 16, 16);
  p.end();
  image.save(path);
  return path;
}

// The bank name holds Chinese characters and so is read as UTF-8; the number is plain digits, for
// which Latin-1 is enough. The tail is derived from cardNoEdit, which must be set before it.
BankListModel depositCard(qint64 id, const char* bank, const char* number) {
  BankListModel card;
  card.id = id;
  card.bankName = QString::fromUtf8(bank);
  card.cardNoEdit = QString::fromLatin1(number);
  card.cardTail = BankListModel::tailOf(card.cardNoEdit);
  return card;
}

// An offline deposit whose inputs the scene gives; it asks no server.
class SceneStartGoldenLogic final : public TradeStartGoldenLogic {
 public:
  SceneStartGoldenLogic() {
    TradeStartGoldenState* s = state();
    s->cardList = {depositCard(11, "示例银行", "6222020012345678"), depositCard(12, "港岛银行", "1234"),
                   depositCard(13, "九龙银行", "88886666")};
    // Taken from the list filled just above, so the order matters: first() must not be called on
    // an empty list.
    s->selectCard = s->cardList.first();
    s->startCurrency = 2;
    s->accountCurrency = 3;
    s->amountText = QStringLiteral("12,345.60");
    s->img = receiptPicture(1);
    s->objectId = QStringLiteral("obj1");
    s->imgTwo = receiptPicture(2);
    s->objectIdTwo = QStringLiteral("obj2");
  }
  // Empty so that the base's version does not run and the constructor's values stand.
  void onInit() override {}
};

// With openCards the window is resized before the page is presented, and events run once before
// the card list opens and once after it, so the list opens over a page that is already laid out.
QWidget* offlineScene(QWidget* window, bool openCards) {
  auto* page = new QDTradeStartGoldenPage(window, new SceneStartGoldenLogic());
  if (!openCards) return depositPanelOf(page);
  window->resize(640, 900);
  page->present();
  QCoreApplication::processEvents();
  page->showGoldenCard();
  QCoreApplication::processEvents();
  return page;
}

// The form sent without its currency: its notice shows over it, within its
// panel right above 提交, where the customer looks; at every size the
// dialog is pictured at.
QWidget* offlineToastScene(QWidget* window) {
  auto* logic = new SceneStartGoldenLogic();
  // Replaces the 2 set by the constructor before the page is built, so that the page starts
  // without a currency, as the notice says.
  logic->state()->startCurrency = 0;
  auto* page = new QDTradeStartGoldenPage(window, logic);
  page->present();
  QCoreApplication::processEvents();
  // The notice lives on the dialog; the toast object only until the next scene.
  static std::unique_ptr<Toast> notice;
  // The static pointer keeps the toast alive after the return. On the next call the new toast is
  // built first, then the old one is destroyed.
  notice = std::make_unique<Toast>(window);
  notice->toast(Texts::tr(QStringLiteral("请选择入金币种!")));
  // Kept for every picture: its time runs on the clock, theirs does not.
  if (QLabel* label = notice->currentLabel())
    if (auto* timer = label->findChild<QTimer*>()) timer->stop();
  return page;
}

QWidget* companyAccountScene(QWidget* window) {
  const QString html = QStringLiteral(
      "<h3>演示证券有限公司 收款账户</h3>"
      "<table><tr><td>收款银行</td><td>示例银行香港分行</td></tr>"
      "<tr><td>账户名称</td><td>演示证券有限公司</td></tr>"
      "<tr><td>银行账号</td><td>012-345-678901</td></tr>"
      "<tr><td>SWIFT</td><td>DEMOHKHH</td></tr>"
      "<tr><td>银行地址</td><td>香港中环示例大厦</td></tr></table>"
      "<p>汇款附言请填写您的资金账号。<a href=\"https://example.invalid/guide\">汇款说明</a></p>");
  return depositPanelOf(new MyStartGoldenCompanyAccount(window, html));
}

// An online deposit with the channels the scene gives; it asks no server.
class SceneOnlineStartGoldenLogic final : public TradeOnlineStartGoldenLogic {
 public:
  SceneOnlineStartGoldenLogic() {
    TradeOnlineStartGoldenState* s = state();
    s->usdtRate = 7.23;
    const auto channel = [](qint64 id, const char* name) {
      ChargeChannelInfo c;
      c.enable = 1;
      c.id = id;
      c.name = QString::fromUtf8(name);
      return c;
    };
    // Position and id differ here: USDT sits at index 1 but has id 5, while id 1 belongs to the
    // first entry.
    s->channelList = {channel(1, "网银支付"), channel(5, "USDT"), channel(6, "扫码支付")};
  }
  void onInit() override {}
};

// The page is built first and the choices are then made through the logic's own methods, not
// written into its state, so they take the same path as a customer's input. The amount goes in as
// bare digits.
QWidget* onlineScene(QWidget* window) {
  auto* logic = new SceneOnlineStartGoldenLogic();
  auto* page = new QDTradeOnlineStartGoldenPage(window, logic);
  logic->selectChannel(1);
  logic->chooseProtocol(QStringLiteral("TRC20"));
  logic->moneyChanged(QStringLiteral("12500"));
  return depositPanelOf(page);
}

// The flag is captured by value because the logic may call the function after this one has
// returned.
QWidget* chooserScene(QWidget* window, bool online) {
  return depositPanelOf(new QDTradeGoldenPage(window, new QDTradeGoldenLogic([online] { return online; })));
}

}  // namespace

void DepositScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("deposit_chooser_one", [](QWidget* window) { return chooserScene(window, false); });
  renderer.add("deposit_chooser_two", [](QWidget* window) { return chooserScene(window, true); });
  renderer.add("deposit_offline", [](QWidget* window) { return offlineScene(window, false); });
  renderer.add("deposit_offline_cards", [](QWidget* window) { return offlineScene(window, true); });
  renderer.add("toast_over_deposit", offlineToastScene);
  renderer.add("deposit_company_account", companyAccountScene);
  renderer.add("deposit_online", onlineScene);
}
