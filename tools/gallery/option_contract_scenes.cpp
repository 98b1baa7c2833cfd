/*
 * Draws the option contract list and the exercise dialog from records in the server's JSON form.
 * Because the records go through the beans' own fromJson, the scenes also depend on its field
 * names. The services built here answer the list request inside the call and hand out one shared
 * table of securities. The list scene registers a controller with these services, shows the page,
 * and then applies a live price on top of the loaded rows. The exercise scene takes its contract
 * from the first of the same records.
 */
#include "gallery/option_contract_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "router/controller_registry.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>

namespace {

// The stock code is cut from the inner code at the underscore: 00700_XHKG gives 00700. Status 6
// leaves the exercisable principal empty, which shows how the list treats a missing amount.
QJsonObject contractSceneRecord(qint64 id, const char* innerCode, const char* name, const char* structure,
                                qint64 status, const char* statusText, qint64 exercisable, double price) {
  return QJsonObject{{"id", id},
                     {"contractNo", QStringLiteral("OC%1").arg(id)},
                     {"buySelldirection", "买入"},
                     {"mType", 1},
                     {"principal", "1250000"},
                     {"principalCny", "HKD"},
                     {"canNominalPrincipal", status == 6 ? "" : "1250000"},
                     {"canNominalPrice", "300.00"},
                     {"isCanNominal", exercisable},
                     {"openPrice", 375.2},
                     {"price", price},
                     {"innerCode", innerCode},
                     {"commodity", name},
                     {"code", QString::fromLatin1(innerCode).section(u'_', 0, 0)},
                     {"dueDate", "2027-03-15"},
                     {"canNominalDate", "2026-12-01"},
                     {"structStr", structure},
                     {"cny", "HKD"},
                     {"timeLimit", "3M"},
                     {"tradeDate", "2026-09-15"},
                     {"status", status},
                     {"statusStr", statusText},
                     {"ykmoney", "-1234.5"},
                     {"accountCurrency", "HKD"},
                     {"optionStyleStr", "美式"}};
}

// exerciseScene takes row 0, the only one marked as exercisable, so keep that contract first. The
// first two rows share an underlying, so one price update touches both.
QJsonArray contractSceneRows() {
  return QJsonArray{
      contractSceneRecord(9101, "00700_XHKG", "海港科技", "8080", 2, "生效中", 1, 381.4),
      contractSceneRecord(9102, "00700_XHKG", "海港科技", "9090", 2, "生效中", 0, 381.4),
      // A long name and a price of four figures, as the server may send them.
      contractSceneRecord(9103, "03750_XHKG", "宁德时代新能源科技股份有限公司", "9595", 2, "生效中", 0, 1054.2),
      contractSceneRecord(9104, "00005_XHKG", "汇港控股", "95%", 6, "待上传", 0, 61.35),
      contractSceneRecord(9105, "00388_XHKG", "港交易所", "103%", 1, "待审核-新增", 0, 298.2),
      contractSceneRecord(9106, "00005_XHKG", "汇港控股", "8080", 7, "待审核-行权", 0, 61.35)};
}

// Built on the first call and kept until the process ends, since the services hand out its
// address. It knows just the one underlying whose price the list scene moves.
SplashState& contractSceneTables() {
  static SplashState* splash = [] {
    auto* s = new SplashState();
    auto stock = std::make_shared<StockInfo>();
    stock->innerCode = QStringLiteral("00700_XHKG");
    stock->code = QStringLiteral("00700");
    stock->type = 1;
    s->stockListMaps.putIfAbsent(stock->innerCode, stock);
    return s;
  }();
  return *splash;
}

// The parsed reply is dereferenced unchecked, so the records above must stay readable for
// fromJson. The request's parameters are ignored and the failure callback is not used.
OptionServices contractSceneServices() {
  OptionServices s;
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  s.optionPositionList = [](QObject*, const OrderedJsonMap&, OptionServices::Ok<RespOptionsPositionList> ok,
                            OptionServices::Failure) {
    ok(*RespOptionsPositionList::fromJson(QJsonObject{{"code", "0"}, {"msg", ""}, {"data", contractSceneRows()}}));
  };
  s.splash = [] { return &contractSceneTables(); };
  return s;
}

// Handling one event can post another, for instance a layout request after new rows, so a single
// pass may leave work behind. The three rounds are a fixed number and not a wait until the queue
// is empty.
void settleContracts() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// A live price on the first underlying; `scrolled`: the table scrolled to its actions.
QWidget* contractsScene(QWidget* window, bool scrolled) {
  // The controller is registered before the page is built, so the page finds this one.
  auto* logic = ControllerRegistry::put(new OptionTradeLogic(contractSceneServices()));
  auto* page = new OptionTradePage(window);
  page->setFixedSize(1280, 300);
  page->show();
  settleContracts();
  // Needs the rows from the first settling. It moves the two contracts on this underlying from
  // 381.4 to 383.6.
  logic->applyPrice(QStringLiteral("00700_XHKG"), 383.6);
  // Applies the waiting price change now, so the picture does not depend on when an update would
  // come by itself.
  page->table()->contracts()->flush();
  if (scrolled) {
    QScrollBar* strip = page->table()->horizontalScrollBar();
    // The bar knows its maximum only after the table has been laid out, hence the settling above.
    strip->setValue(strip->maximum());
  }
  settleContracts();
  return page;
}

// Enters 1,200,000, slightly less than the 1,250,000 the contract allows, and then picks the order
// way: 0 or 1 in the scenes below.
QWidget* exerciseScene(QWidget* window, int way) {
  auto record = OptionsPositionInfo::fromJson(contractSceneRows().at(0).toObject());
  auto* dialog = ExerciseOrderPage::open(window, *record, contractSceneServices());
  dialog->logic()->getEstimatedExerciseIncome(QStringLiteral("1200000"));
  dialog->logic()->selectOrderWay(way);
  settleContracts();
  return dialog->panel();
}

}  // namespace

namespace OptionContractScenes {

// The list is not fetched here: the services answer once a page or the controller asks.
void quietContracts() { ControllerRegistry::put(new OptionTradeLogic(contractSceneServices())); }

void addAll(GalleryRenderer& renderer) {
  // Scrolled by hand: a live switch keeps the offset, which no fresh build
  // has; the list is switched unscrolled.
  renderer.add(
      QStringLiteral("option_contracts"), [](QWidget* w) { return contractsScene(w, true); },
      GalleryRenderer::AtSwitch::Never);
  renderer.add(QStringLiteral("option_contracts_unscrolled"), [](QWidget* w) { return contractsScene(w, false); });
  renderer.add(QStringLiteral("option_exercise"), [](QWidget* w) { return exerciseScene(w, 0); });
  renderer.add(QStringLiteral("option_exercise_average"), [](QWidget* w) { return exerciseScene(w, 1); });
}

}  // namespace OptionContractScenes
