#pragma once

#include "trade_lists_fixture.h"

#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "api_trade/trading_rules.h"
#include "common/theme_utils.h"
#include "look_switch.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "router/my_app.h"
#include "services/bean/trade/min_change_info.h"
#include "utils/eventbus/display_changes.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

// The buy and sell forms in the real main window after a real sign-in: a
// security typed and taken with Return, rules and snapshot from the broker,
// orders over the trade socket to the broker's order engine, and the lists,
// the account panel and the sell form following its pushes.
class TradeFormFlowTest : public TradeListsFlowTest {
 protected:
  CustomerBook& bookOf(qint64 uid) { return TradeBook::of(broker()).customer(uid); }
  // The sell form's "可卖股数" reads `count` (a lending customer's line follows it).
  static bool showsSellable(TradeFormPage* sell, qint64 count) {
    return sell->countValue()->text().section(u' ', 0, 0) == QDUtils::formatMoney(double(count));
  }

  // A Hong Kong security of the lending pool that the demo customer neither
  // holds nor watches, priced where the ladder's step is above 0.001.
  const UniverseRecord* freshHongKong() {
    const OptionalLogic* watchlist = ControllerRegistry::find<OptionalLogic>();
    for (const UniverseRecord* s : TradeSeed::lendingPool()) {
      if (watchlist && watchlist->isOptional(s->innerCode)) continue;
      if (st().positionMap.contains(s->innerCode) || s->lastPrice < 1) continue;
      return s;
    }
    return nullptr;
  }

  // Signed in as the demo customer, the trade page's buy form holding a
  // fresh security (freshHongKong) taken by its typed code.
  struct BuyForm {
    TradePage* trade = nullptr;
    TradeBuyPage* buy = nullptr;
    const UniverseRecord* security = nullptr;
  };
  BuyForm openBuyOfFreshStock() {
    BuyForm form;
    openSignedIn();
    if (HasFatalFailure()) return form;
    form.trade = openTradePage();
    if (!form.trade) return form;
    form.buy = form.trade->stockPage()->buyPage();
    form.security = freshHongKong();
    EXPECT_NE(form.security, nullptr);
    if (form.security) takeByReturn(form.buy, form.security->code);
    return form;
  }

  // Types the code into the form's code field and takes the first hit with Return.
  void takeByReturn(TradeFormPage* form, const QString& code) {
    QLineEdit* field = form->searchRow()->field();
    // A dialog shown meanwhile may have taken the window's activation.
    QApplication::setActiveWindow(form->window());
    tapWidget(field);
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    // The field shows the name of a security taken before; the customer
    // selects it to type over it (typed after it, the code finds nothing).
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    typeAndTake(form, code);
  }
  // Types the code and Return where the keyboard focus is, as the window
  // system delivers keys, and waits until the form holds the first hit.
  void typeAndTake(TradeFormPage* form, const QString& code) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), code);
    TradeFormState* s = form->formLogic()->formState();
    ASSERT_TRUE(waitUntil([&] { return !s->searchList.isEmpty() && s->searchList.first()->code == code; }))
        << s->searchList.size() << " hits; the keys went to " << QApplication::focusWidget()->metaObject()->className();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return s->changeModel && !s->tradePriceVC->text().isEmpty(); }, kRoundTripBoundMs))
        << toast.texts.join(u'|').toStdString();
    // The view's next frame: the price field takes the security's decimals.
    ASSERT_TRUE(waitUntil([&] { return form->currencyLabel()->text() == s->currency; }));
  }
  static void tapWidget(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
  // Replaces a form field's text as typed keys do.
  static void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

  // "买入"/"卖出", then "确定"; answers the confirm dialog that showed.
  TradeConfirm* submitAndConfirm(TradeFormPage* form) {
    tap(form->submitButton());
    auto* confirm = shownDialog<TradeConfirm>();
    EXPECT_NE(confirm, nullptr);
    if (confirm) tap(confirm->confirmButton());
    return confirm;
  }
  // `price` moved `n` steps of the rules' ladder (down when negative).
  static double stepped(const MinChangeInfo& rules, double price, int n) {
    for (int i = 0; i < std::abs(n); ++i) {
      const double tick = rules.tick(n > 0 ? price + 1e-9 : price - 1e-9).value_or(0.001);
      price = std::round((n > 0 ? price + tick : price - tick) * 1000) / 1000;
    }
    return price;
  }
  // A quote of `s` at `last` whose best ask is `bestAsk` showing `bestLots`
  // lots, the next asks a step apart and the bids from a step under `last`
  // showing `otherLots` each.
  void moveTo(const UniverseRecord& s, const MinChangeInfo& rules, double last, double bestAsk, qint64 bestLots,
              qint64 otherLots = 10) {
    const qint64 lot = TradingRules::handOf(s);
    HqMsg::YsHqInfo quote = quotes->quote(s.innerCode, last);
    quote.clear_qaskprice();
    quote.clear_qaskqty();
    quote.clear_qbidprice();
    quote.clear_qbidqty();
    for (int level = 0; level < 5; ++level) {
      quote.add_qaskprice(stepped(rules, bestAsk, level));
      quote.add_qaskqty((level == 0 ? bestLots : otherLots) * lot);
      quote.add_qbidprice(stepped(rules, last, -1 - level));
      quote.add_qbidqty(otherLots * lot);
    }
    ASSERT_GT(quoteServer().pushQuote(quote), 0) << "the window watches the security";
  }
  // The market of a held security deep at a price of its ladder near the
  // client's: the last trade there, a hundred lots at each of five asks from
  // it up and at each of five bids from a step under it down. Answers the
  // price, once the client values the holding at it.
  double deepMarketOfHeld(const UniverseRecord& s, const MinChangeInfo& rules) {
    const double held = st().positionMap.find(s.innerCode)->currentPrice;
    const double tick = rules.tick(held).value_or(0.001);
    const double price = std::round(std::round(held / tick) * tick * 1000) / 1000;
    moveTo(s, rules, price, price, 100, 100);
    EXPECT_TRUE(waitUntil([&] { return std::abs(st().positionMap.find(s.innerCode)->currentPrice - price) < 1e-9; }));
    return price;
  }

  int toasts(const QString& text) const { return int(toast.texts.count(text)); }
  bool toastCountReaches(const QString& text, int count) {
    return waitUntil([&] { return toasts(text) >= count; }, kRoundTripBoundMs);
  }

  TradeStockPage* segment(TradePage* trade) { return trade->stockPage(); }

  // Runs `shoot` in the light and the dark theme, each in Chinese and
  // English, with the folder for pictures ($QD_TRADE_PICTURES when set, for
  // a person to look at, else a scratch folder) and the file name ending
  // "_<theme>_<locale>.png".
  void inEachLook(const std::function<void(const QDir& folder, const QString& suffix)>& shoot) {
    QTemporaryDir scratch;
    const QString folder =
        qEnvironmentVariableIsSet("QD_TRADE_PICTURES") ? qEnvironmentVariable("QD_TRADE_PICTURES") : scratch.path();
    ASSERT_TRUE(QDir().mkpath(folder));
    ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
    const struct {
      const char* theme;
      qint64 topicColor;
      const char* locale;
    } looks[] = {{"light", 1, "zh_CN"}, {"light", 1, "en_US"}, {"dark", 2, "en_US"}, {"dark", 2, "zh_CN"}};
    for (const auto& look : looks) {
      SCOPED_TRACE(std::string(look.theme) + " " + look.locale);
      ASSERT_TRUE(switchLook(look.topicColor, look.locale));
      shoot(QDir(folder),
            QStringLiteral("_%1_%2.png").arg(QString::fromLatin1(look.theme), QString::fromLatin1(look.locale)));
      if (::testing::Test::HasFatalFailure()) break;
    }
    ThemeUtils::setRebuildHook({});
  }
};
