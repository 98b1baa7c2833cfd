#include "gallery/quick_trade_scenes.h"

#include "gallery/gallery_renderer.h"
#include "gallery/trade_form_scenes.h"
#include "pages/trade/pc/quick_trade_stock/quick_form_logic.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"
#include "services/bean/common/base_response.h"

namespace {

// The trade forms' scene services with the window's account; `qfii` marks
// the security's rules as traded through the QFII channel.
TradeFormServices quickSceneServices(bool qfii) {
  TradeFormServices s = TradeFormScenes::services();
  s.onStockClick = nullptr;
  s.subscribeQuote = [](const QString&) {};
  s.readTradeAccount = [](QObject*, std::function<void(const QString&)> done) { done(QStringLiteral("80004747")); };
  if (qfii) {
    s.getMinChange = [rules = s.getMinChange](QObject* context, qint64 id, std::function<void(const MinChangeInfo&)> ok,
                                              std::function<void(const BaseResponse&)> error) {
      rules(
          context, id,
          [ok = std::move(ok)](MinChangeInfo info) {
            info.qifiState = 1;
            ok(info);
          },
          std::move(error));
    };
  }
  return s;
}

// The window over `window`, on segment `segment`, with the scene security
// taken when `withStock`.
QWidget* quickScene(QWidget* window, int segment, bool withStock, bool qfii = false) {
  QuickTradeStockParams params;
  params.services = [qfii] { return quickSceneServices(qfii); };
  params.universe = TradeFormScenes::universe();
  if (withStock) params.stock = TradeFormScenes::universe()->values().value(0);
  auto* page = new QuickTradeStockPage(window, params);
  page->logic()->switchSeg(segment);
  // The forms draw their state now rather than at the next frame.
  page->restyle();
  page->present();
  return page->panel();
}

}  // namespace

namespace QuickTradeScenes {

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("quick_trade_empty"), [](QWidget* w) { return quickScene(w, 0, false); });
  renderer.add(QStringLiteral("quick_trade_buy"), [](QWidget* w) { return quickScene(w, 0, true); });
  renderer.add(QStringLiteral("quick_trade_sell_lending"), [](QWidget* w) { return quickScene(w, 1, true); });
  renderer.add(QStringLiteral("quick_trade_qfii"), [](QWidget* w) { return quickScene(w, 0, true, true); });
}

}  // namespace QuickTradeScenes
