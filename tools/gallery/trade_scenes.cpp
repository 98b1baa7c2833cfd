/*
 * Registers gallery scenes that each open one order dialog over the window handed in, filled with
 * fixed sample values. A scene builds its dialog, presents it and returns the dialog's panel, not
 * the dialog. The three confirm scenes share order(), which fills the texts by order type and
 * side, and confirm(), which adds the side's colour.
 */
#include "gallery/trade_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_stock/trade_confirm.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_num_warn.h"
#include "utils/translation/texts.h"

namespace {

TradeDialogInfo order(int typeIndex, const QString& typeName, bool buy) {
  TradeDialogInfo info;
  info.typeIndex = typeIndex;
  info.typeName = typeName;
  info.stockName = QStringLiteral("海港科技");
  info.stockCode = QStringLiteral("00700");
  info.sideText = Texts::tr(buy ? QStringLiteral("（买）") : QStringLiteral("（卖）"));
  // Type 0 shows a figure; the other types show a translated text in place of a price.
  info.priceText = typeIndex == 0 ? QStringLiteral("368.40") : Texts::tr(QStringLiteral("对手一档"));
  info.numText = QStringLiteral("12,000");
  info.amountText = QStringLiteral("4,420,800.00 HKD");
  // Type 3 alone gets a condition and a trigger price; otherwise both keep what TradeDialogInfo
  // starts them with.
  if (typeIndex == 3) {
    info.conditionText = Texts::tr(QStringLiteral("大于等于"));
    info.triggerPriceText = QStringLiteral("370.00");
  }
  return info;
}

QWidget* confirm(QWidget* window, const TradeDialogInfo& info, QRgb side) {
  // fromRgba keeps the alpha byte of side, which QColor's constructor from a QRgb would ignore.
  auto* dialog = new TradeConfirm(
      window, info, [] {}, QColor::fromRgba(side));
  dialog->present();
  return dialog->panel();
}

}  // namespace

namespace TradeScenes {

void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("trade_confirm_limit_buy"), [](QWidget* window) {
    return confirm(window, order(0, Texts::tr(QStringLiteral("限价单")), true), TradeConfirm::kBuyColor);
  });
  renderer.add(QStringLiteral("trade_confirm_twap_buy"), [](QWidget* window) {
    return confirm(window, order(1, QStringLiteral("TWAP"), true), TradeConfirm::kBuyColor);
  });
  renderer.add(QStringLiteral("trade_confirm_trigger_sell"), [](QWidget* window) {
    return confirm(window, order(3, QStringLiteral("Trigger"), false), TradeConfirm::kSellColor);
  });
  renderer.add(QStringLiteral("trade_dialog"), [](QWidget* window) {
    auto* dialog = new TradeDialog(window, Texts::tr(QStringLiteral("全部平仓")),
                                   Texts::tr(QStringLiteral("您确认将所有持仓合约平仓吗?")), [] {});
    dialog->present();
    return dialog->panel();
  });
  renderer.add(QStringLiteral("trade_num_warn"), [](QWidget* window) {
    auto* dialog = new TradeNumWarn(window, 30000);
    dialog->present();
    return dialog->panel();
  });
}

}  // namespace TradeScenes
