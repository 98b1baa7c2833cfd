/*
 * Pictures the market page over fifteen fixed securities, with no network behind it.
 * marketTables() builds the records, quotes included, in one static store; openMarketPage gives a
 * new page a pointer to it, and each scene then drives the page and runs the event loop for a
 * while. Pages share the records, so a change to one lasts until resetTables() empties the store.
 * Other scenes can borrow the tables, a ready page and quote snapshots through MarketScenes.
 */
#include "gallery/market_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_page.h"
#include "services/bean/market/tick_info.h"
#include "services/bean/socket/ys_hq_info.h"
#include "widgets/market/text_change_animation.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// The number comes from the code's digits: "00700" gives 700, and "AAPL", which is no number,
// gives 0. The US securities thus share 0, and `innerCode` is what tells them apart.
StockRef marketSecurity(const QString& code, const QString& innerCode, const QString& marketNo, int type,
                        const QString& name, int tradeState = 0) {
  auto s = std::make_shared<StockInfo>(code, code.toLongLong(), innerCode, marketNo, name, type);
  s->tradeState = tradeState;
  return s;
}

// Quote of a security around `preClose`, moved by `change`.
void marketQuote(StockInfo& s, double preClose, double change, qint64 volume, bool emptyBid = false) {
  s.preClosingPrice = preClose;
  s.lastPrice = preClose + change;
  s.riseNum = change;
  s.risePercent = preClose ? change / preClose * 100 : 0;
  s.openingPrice = preClose * 0.995;
  // Taken from the higher and the lower of close and last price, so that both lie inside the
  // range: 8.12 moved by 0.15 gives a last price of 8.27, a high of 8.3527 and a low of 8.0388.
  s.highPrice = std::max(preClose, s.lastPrice) * 1.01;
  s.lowPrice = std::min(preClose, s.lastPrice) * 0.99;
  s.limitUpPrice = preClose * 1.1;
  s.limitDownPrice = preClose * 0.9;
  // Price and quantity are left empty together so that the two lists keep the same length; the ask
  // side has its one level either way.
  s.bidPrices = emptyBid ? QList<double>() : QList<double>{s.lastPrice - 0.01};
  s.bidQtys = emptyBid ? QList<qint64>() : QList<qint64>{volume / 97};
  s.askPrices = {s.lastPrice + 0.01};
  s.askQtys = {volume / 131};
  s.totalQty = volume;
  // The last digit of the volume becomes the last digit of the seconds: 18820077 gives
  // 10:31:07.250.
  s.quoteTime = QStringLiteral("2026-12-15 10:31:0%1.250").arg(volume % 10);
}

// The universe the scenes list; kept until the next scene (resetTables).
SplashState& marketTables() {
  static SplashState splash;
  if (!splash.stockListMaps.isEmpty()) return splash;
  struct Row {
    const char* code;
    const char* suffix;
    const char* market;
    int type;
    const char* name;
    // Ends up in the record's tradeState, through the last argument of marketSecurity.
    int pool;
    double preClose, change;
    qint64 volume;
  };
  const Row rows[] = {
      {"600000", "_XSHG", "101", 3, "浦发银行", 0, 8.12, 0.15, 45213800},
      {"600519", "_XSHG", "101", 3, "贵州名酒", 1, 1688.0, -23.5, 3120450},
      {"601318", "_XSHG", "101", 3, "平安保险", 0, 42.3, 0, 21560030},
      {"000001", "_XSHE", "102", 3, "平安银行", 1, 11.02, 0.31, 86230190},
      {"000858", "_XSHE", "102", 3, "五粮佳酿股份有限公司", 0, 142.6, -1.08, 9120400},
      {"300750", "_XSHE", "102", 3, "宁德时代新能源科技股份有限公司", 1, 188.9, 4.2, 18820077},
      {"002594", "_XSHE", "102", 3, "比亚迪", 0, 245.0, -0.5, 7120008},
      {"600036", "_XSHG", "101", 3, "招商银行", 0, 33.55, 0.02, 53333001},
      {"00700", "_XHKG", "103", 1, "海港科技", 1, 316.8, 3.4, 18203456},
      {"00005", "_XHKG", "103", 1, "汇丰控股", 0, 61.25, -0.35, 22330105},
      {"00388", "_XHKG", "103", 1, "香港交易所", 0, 288.2, 0, 3120404},
      {"09988", "_XHKG", "103", 1, "阿里巴巴-SW", 1, 78.45, 1.25, 60211302},
      {"AAPL", "_XNAS", "106", 2, "果园电脑", 0, 189.25, 1.12, 52113009},
      {"IBM", "_XNYS", "105", 2, "国际商业机器", 0, 142.1, -0.8, 3210006},
      {"SPY", "_XASE", "104", 2, "标普指数基金", 0, 468.2, 0.35, 72110501},
  };
  for (const Row& r : rows) {
    const QString code = QString::fromLatin1(r.code);
    StockRef s = marketSecurity(code, code + QString::fromLatin1(r.suffix), QString::fromLatin1(r.market), r.type,
                                QString::fromUtf8(r.name), r.pool);
    marketQuote(*s, r.preClose, r.change, r.volume, code == u"601318");
    splash.stockListMaps.putIfAbsent(s->innerCode, s);
    const QString market = s->marketNo;
    // The maps share one record per security. Besides the full map, 600000 lands in the hs and h
    // maps, and 00700 in the hk map alone, as no branch tests for market 103.
    if (r.type == 3) splash.hsStockListMaps.putIfAbsent(s->innerCode, s);
    if (r.type == 1) splash.hkStockListMaps.putIfAbsent(s->innerCode, s);
    if (r.type == 2) splash.usStockListMaps.putIfAbsent(s->innerCode, s);
    if (market == u"101") splash.hStockListMaps.putIfAbsent(s->innerCode, s);
    if (market == u"102") splash.sStockListMaps.putIfAbsent(s->innerCode, s);
    if (market == u"104") splash.mStockListMaps.putIfAbsent(s->innerCode, s);
    if (market == u"105") splash.nyStockListMaps.putIfAbsent(s->innerCode, s);
    if (market == u"106") splash.naStockListMaps.putIfAbsent(s->innerCode, s);
  }
  for (const auto& [id, name] : {std::pair{"101", "上海证券交易所"},
                                 {"102", "深圳证券交易所"},
                                 {"103", "香港交易所"},
                                 {"104", "美国证券交易所"},
                                 {"105", "纽约证券交易所"},
                                 {"106", "纳斯达克交易所"}}) {
    StockMarketInfo m;
    m.id = QString::fromLatin1(id);
    m.name = QString::fromUtf8(name);
    splash.marketMaps.putIfAbsent(m.id, m);
  }
  return splash;
}

// Has no condition to end on, so it runs for the full time even when nothing is left to do; with 0
// it handles no event.
void marketPump(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A market page without network: the scene's records carry the quotes.
MarketPage* openMarketPage(QWidget* window) {
  auto* page = new MarketPage(window, new MarketLogic(new MarketState(), &marketTables(), MarketServices{}));
  // The size is copied once and no layout follows the window, so `window` must have its final size
  // before this call.
  page->setGeometry(window->rect());
  page->show();
  return page;
}

QWidget* marketAShares(QWidget* window) {
  MarketPage* page = openMarketPage(window);
  page->logic()->onStockClick(2);
  page->state()->cursorRow = 2;
  marketPump(40);
  return page;
}

QWidget* marketHongKong(QWidget* window) {
  MarketPage* page = openMarketPage(window);
  page->logic()->onChooseMarket(1);
  marketPump(40);
  return page;
}

QWidget* marketUsDropDown(QWidget* window) {
  MarketPage* page = openMarketPage(window);
  page->logic()->onChooseMarketDroDown(2);
  marketPump(40);
  return window;
}

QWidget* marketMidFlash(QWidget* window) {
  MarketPage* page = openMarketPage(window);
  marketPump(40);
  YsHqInfo q;
  const StockInfo& first = *page->state()->rows.at(0);
  q.contractNo1 = first.innerCode;
  q.qPreClosingPrice = first.preClosingPrice;
  q.qLastPrice = first.lastPrice + 0.05;
  // Worked out from the new price so that the three figures agree: a record at 8.27 with a
  // previous close of 8.12 goes to 8.32, a change of 0.20 or 2.46 per cent.
  q.qChangeValue = q.qLastPrice - q.qPreClosingPrice;
  q.qChangeRate = q.qChangeValue / q.qPreClosingPrice * 100;
  q.qOpeningPrice = first.openingPrice;
  q.qHighPrice = first.highPrice;
  q.qLowPrice = first.lowPrice;
  q.qLimitUpPrice = first.limitUpPrice;
  q.qLimitDownPrice = first.limitDownPrice;
  q.qBidPrice = {q.qLastPrice - 0.01};
  q.qBidQty = first.bidQtys;
  q.qAskPrice = {q.qLastPrice};
  q.qAskQty = first.askQtys;
  q.qTotalQty = first.totalQty + 1200;
  // Later than any stamp marketQuote gives out, the last of which is 10:31:09.250, so the quote is
  // newer than the record it moves.
  q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:31:09.500");
  page->logic()->handleMarket(q);
  // Half the animation's length, applied once the quote is in: earlier there would be no change to
  // animate, and at the full length it would be over.
  GalleryRenderer::advanceClock(TextChangeAnimation::kDurationMs / 2);
  marketPump(40);
  return page;
}

}  // namespace

SplashState& MarketScenes::tables() { return marketTables(); }

// Assigns into the same static object, so pointers to the store stay valid but find it empty until
// tables() is next called and fills it again.
void MarketScenes::resetTables() { marketTables() = SplashState(); }

QWidget* MarketScenes::pageIn(QWidget* parent) { return marketAShares(parent); }

void MarketScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("market_a_shares", marketAShares);
  renderer.add("market_hong_kong", marketHongKong);
  // An open drop-down closes as the settings are tapped: no switch meets it.
  renderer.add("market_us_drop_down", marketUsDropDown, GalleryRenderer::AtSwitch::Never);
  renderer.add("market_mid_flash", marketMidFlash);
}

// Carries a record's quote over into a tick, so that both show the same figures. The limits are
// the exception: marketQuote gives every security a pair, but a type other than 3 gets 0 here, as
// 00700 does instead of 348.48.
TickInfo MarketScenes::snapshotOf(const StockInfo& q) {
  TickInfo t;
  t.ContractNo1 = q.innerCode;
  t.TAPIDTSTAMP = q.quoteTime;
  t.QLastPrice = q.lastPrice;
  t.QChangeValue = q.riseNum;
  t.QChangeRate = q.risePercent;
  t.QBidPrice = q.bidPrices;
  t.QBidQty = q.bidQtys;
  t.QAskPrice = q.askPrices;
  t.QAskQty = q.askQtys;
  t.QTotalQty = double(q.totalQty);
  t.QPreClosingPrice = q.preClosingPrice;
  t.QOpeningPrice = q.openingPrice;
  t.QHighPrice = q.highPrice;
  t.QLowPrice = q.lowPrice;
  // Hong Kong and US securities have no limit prices.
  t.QLimitUpPrice = q.type == 3 ? q.limitUpPrice : 0;
  t.QLimitDownPrice = q.type == 3 ? q.limitDownPrice : 0;
  return t;
}
