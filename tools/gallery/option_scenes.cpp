/*
 * Builds the option tab's gallery scenes from canned data. Each scene function takes the gallery's
 * window, puts a page or dialog over it, drives it into the state to be shown and returns the
 * widget for that scene. Pages and the open order dialog run on optionSceneServices, whose
 * callbacks answer before the call returns, with records made by optionSceneRecord and lookups
 * from the one shared optionSceneTables. Scenes that drive a controller call settle afterwards, so
 * that queued work is done before the widget is handed back.
 */
#include "gallery/option_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/build_store/build_store_page.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_page.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/translation/texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace {

constexpr int kInquiriesWidth = 1280;

// Built on the first call and kept for the rest of the process, so the pointer that the splash
// service hands out stays valid after a scene is done. Every scene shares this one object, so a
// change made through it shows in later scenes.
SplashState& optionSceneTables() {
  static SplashState* splash = [] {
    auto* s = new SplashState();
    auto add = [s](const char* innerCode, const char* name, int type, qint64 id) {
      auto stock = std::make_shared<StockInfo>();
      stock->id = id;
      stock->innerCode = QString::fromLatin1(innerCode);
      stock->code = stock->innerCode.section(u'_', 0, 0);
      stock->name = QString::fromUtf8(name);
      stock->type = type;
      s->stockListMaps.putIfAbsent(stock->innerCode, stock);
    };
    add("00700_XHKG", "海港科技", 1, 10700);
    add("600519_XSHG", "山河酒业", 3, 600519);
    s->rateMaps.putIfAbsent(QStringLiteral("RATE_CNH_HKD_STOCK_BUY"),
                            RateInfo{QStringLiteral("RATE_CNH_HKD_STOCK_BUY"), QStringLiteral("1.0862")});
    return s;
  }();
  return *splash;
}

// The id varies the row: an odd one gets principal 100, an even one 5000, a multiple of 3 has no
// remark, and the last digit is the minute of creation. So 3102 has 5000, no remark and 09:42.
// Status 1 means still waiting, which leaves the reply date empty; an empty rate sets isOrder to
// 0.
QJsonObject optionSceneRecord(qint64 id, qint64 status, const char* structs, const char* period, const char* rate,
                              qint64 orderState) {
  const bool quoted = status != 1;
  return QJsonObject{{"id", id},
                     {"uids", id * 10},
                     {"inquiryUid", id * 10},
                     {"stockId", 10700},
                     {"principal", id % 2 ? "100" : "5000"},
                     {"structs", structs},
                     {"isOrder", QByteArray(rate).isEmpty() ? 0 : 1},
                     {"timeLimit", period},
                     {"optionStyle", 2},
                     {"optionCate", 1},
                     {"remark", id % 3 ? "季度对冲，分批建仓以控制成本" : ""},
                     {"exerciseDate", "T+5"},
                     {"createDate", "2026-03-05 09:4" + QString::number(id % 10) + ":00"},
                     {"status", status},
                     {"stockName", "海港科技"},
                     {"stockCode", "00700"},
                     {"innerCode", "00700_XHKG"},
                     {"marketType", 1},
                     {"statusStr", quoted ? "已回复" : "待回复"},
                     {"optionStyleStr", "欧式"},
                     {"optionCateStr", "看涨"},
                     {"targetName", "海港科技"},
                     {"optionRate", rate},
                     {"userName", ""},
                     {"account", ""},
                     {"cny", "HKD"},
                     {"replyDate", quoted ? "2026-03-05 10:02:00" : ""},
                     {"orderStateStr", ""},
                     {"orderState", orderState}};
}

RespInquiryList optionSceneList(const QJsonArray& rows) {
  return *RespInquiryList::fromJson(QJsonObject{{"code", "0"}, {"msg", ""}, {"data", rows}});
}

// Answers at once with the scene's enquiries and quotes; nothing is sent.
OptionServices optionSceneServices() {
  OptionServices s;
  s.organUserType = [](QObject*, std::function<void(qint64)> done) { done(1); };
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  // The filter is ignored: each search gets the same three enquiries, of which 3102 is the one
  // still waiting for a reply.
  s.searchInquiryList = [](QObject*, const ReqSearchInquiryList&, OptionServices::Ok<RespInquiryList> ok,
                           OptionServices::Failure, bool) {
    ok(optionSceneList(QJsonArray{optionSceneRecord(3101, 2, "100%/95%", "1M/3M", "", 0),
                                  optionSceneRecord(3102, 1, "8080", "6M", "", 0),
                                  optionSceneRecord(3103, 2, "103%", "12M", "", 0)}));
  };
  // The enquiry's id is ignored too, so whichever row is expanded shows these same three quotes;
  // the last has no rate.
  s.inquiryItems = [](QObject*, qint64, OptionServices::Ok<RespInquiryList> ok, OptionServices::Failure) {
    ok(optionSceneList(QJsonArray{optionSceneRecord(31011, 2, "100%", "1M", "4.50%", 2),
                                  optionSceneRecord(31013, 2, "95%", "3M", "6.35%", 1),
                                  optionSceneRecord(31015, 2, "8080", "0.5M", "", 2)}));
  };
  s.splash = [] { return &optionSceneTables(); };
  // One cent below the 5000 principal that optionSceneQuote sets.
  s.walletAvailable = [] { return 4999.99; };
  return s;
}

// Handling one event may post others, so a single pass could leave a follow-up undone. Three
// rounds cover short chains of such work; a longer chain, or a timer not yet due, would need more.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QWidget* rfqScene(QWidget* window) {
  // The page's constructor is given no controller, so the one holding the canned services is
  // registered before the page is built.
  auto* logic = ControllerRegistry::put(new OptionEnquiryLogic(optionSceneServices()));
  auto* page = new OptionEnquiryPage(0, window);
  page->setFixedSize(590, 433);
  page->show();
  logic->clickStock(QStringLiteral("00700_XHKG"));
  logic->reloadSelectStatus(0, 2);
  logic->reloadSelectStatus(0, 4);
  logic->reloadInputStatus(0);
  logic->state()->structController.setText(QStringLiteral("115"));
  logic->reloadSelectStatus(1, 1);
  logic->reloadInputStatus(1);
  logic->state()->periodController.setText(QStringLiteral("18"));
  logic->state()->remarkController.setText(QStringLiteral("季度对冲"));
  settle();
  return page;
}

QWidget* inquiriesScene(QWidget* window) {
  auto* logic = ControllerRegistry::put(new OptionQueryLogic(optionSceneServices()));
  auto* page = new OptionQueryPage(window);
  page->setFixedSize(kInquiriesWidth, 420);  // the list tab's width in a full-screen window
  page->show();
  settle();
  // first() needs a non-empty list, so the search must have filled it by now; hence the settle
  // above. The one below lets the expanded row and its quotes take their place.
  logic->chooseExpand(logic->state()->inquiryList.first());
  settle();
  return page;
}

// Id 31011 is odd and would get principal 100; insert replaces the value under an existing key, so
// the quote carries 5000 and the wanted currency instead.
InquiryInfo optionSceneQuote(const char* cny) {
  QJsonObject json = optionSceneRecord(31011, 2, "100%", "1M", "4.50%", 2);
  json.insert(QStringLiteral("principal"), QStringLiteral("5000"));
  json.insert(QStringLiteral("cny"), QString::fromLatin1(cny));
  return *InquiryInfo::fromJson(json);
}

// The way is 0 for limit, 1 for average and 2 for market, as addAll names them. Only the average
// scene has a CNY quote, the others use HKD. The way is chosen after opening because the dialog
// owns the logic that takes it.
QWidget* openOrderScene(QWidget* window, int way) {
  auto* dialog = BuildStorePage::open(window, optionSceneQuote(way == 1 ? "CNY" : "HKD"), optionSceneServices());
  dialog->logic()->selectOrderWay(way);
  settle();
  return dialog->panel();
}

QWidget* confirmScene(QWidget* window) {
  return CustomRuvoDialog::ask(window, Texts::tr(QStringLiteral("期权费提示")), {})->panel();
}

}  // namespace

namespace OptionScenes {

void quietInquiries() { ControllerRegistry::put(new OptionQueryLogic(optionSceneServices())); }

// The first three functions already take just a window; openOrderScene also needs a way, which the
// lambdas fix.
void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("option_rfq"), rfqScene);
  renderer.add(QStringLiteral("option_inquiries"), inquiriesScene);
  renderer.add(QStringLiteral("option_confirm"), confirmScene);
  renderer.add(QStringLiteral("option_open_order_limit"), [](QWidget* w) { return openOrderScene(w, 0); });
  renderer.add(QStringLiteral("option_open_order_average"), [](QWidget* w) { return openOrderScene(w, 1); });
  renderer.add(QStringLiteral("option_open_order_market"), [](QWidget* w) { return openOrderScene(w, 2); });
}

}  // namespace OptionScenes
