#include "gallery/money_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/mine/pc/exchange/exchange_logic.h"
#include "pages/mine/pc/exchange/exchange_page.h"

#include <QCoreApplication>

namespace {

template <class D>
QWidget* moneyPanelOf(D* dialog) {
  dialog->present();
  QCoreApplication::processEvents();
  return dialog->panel();
}

QWidget* exchangeScene(QWidget* window) {
  auto* logic = new ExchangeLogic([](const QString& currency) {
    UnitAssetInfo unit = UnitAssetInfo::fromEmpty(currency);
    unit.fycash = 128456.789;
    return unit;
  });
  auto* page = new ExchangePage(window, logic);
  logic->changeIndex(0);
  logic->changeInIndex(2);
  logic->moneyChanged(QStringLiteral("12345.6"));
  return moneyPanelOf(page);
}

}  // namespace

void MoneyScenes::addAll(GalleryRenderer& renderer) { renderer.add("money_exchange", exchangeScene); }
