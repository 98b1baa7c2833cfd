/*
 * Registers gallery scenes for the contract detail dialogs and for the terminated, receipt
 * position and receipt history lists. All data starts in contractDetailRecord as JSON and passes
 * through the program's own fromJson parsers, either as a single contract for a dialog or as rows
 * of a list response. Service structs filled with lambdas answer inside the call, so no server is
 * needed. List pages are handed no controller, so it is put into ControllerRegistry first, and
 * settleContractScene runs before a scene is returned to let queued work finish.
 */
#include "gallery/contract_detail_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"
#include "router/controller_registry.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Handling one event may post another, such as a layout request or a queued signal, so three
// rounds are run. Nothing here waits: a timer that is due later has no effect on the picture.
void settleContractScene() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QJsonObject contractSceneExercise(qint64 id, const char* date, const char* principal) {
  return QJsonObject{{"id", id},
                     {"exerciseStyle", "限价"},
                     {"exerciseDate", date},
                     {"nominalPrincipal", principal},
                     {"exercisePrice", "372.0000"},
                     {"exerciseClearSum", "12500.00"}};
}

// Builds the record that all scenes share. Status 5 gives an ended contract with a last price and
// exercises, 6 one waiting for upload, and any other value, such as 1, 2 or 7, the label "生效中".
// otype 0 makes an option and anything else a receipt, so id 9601 with otype 1 gets the number
// "RC9601".
QJsonObject contractDetailRecord(qint64 id, qint64 status, qint64 otype) {
  const bool ended = status == 5;
  QJsonObject r{{"id", id},
                {"contractNo", QStringLiteral("%1%2").arg(otype == 0 ? "OC" : "RC").arg(id)},
                {"buySelldirection", "买入"},
                {"commodity", "海港科技"},
                {"code", "00700"},
                {"innerCode", "00700_XHKG"},
                {"optionStyleStr", "欧式"},
                {"mType", 1},
                {"timeLimit", "3M"},
                {"structStr", otype == 0 ? "8080" : "20%"},
                {"accountCurrency", "HKD"},
                {"principal", "1000000"},
                {"principalCny", "HKD"},
                {"canNominalPrincipal", ended ? "" : "800000"},
                {"openPrice", 362.4},
                {"cny", "HKD"},
                {"canNominalPrice", "344.28"},
                {"price", 371.2},
                {"optionRate", otype == 0 ? "5.20%" : "1.50%"},
                {"optionFee", otype == 0 ? "52000" : "15000"},
                {"proftRate", "6.80%"},
                {"tradeDate", "2026-02-14"},
                {"canNominalDate", "2026-02-21"},
                {"stopDate", "2026-03-02"},
                {"dueDate", "2026-05-14"},
                {"status", status},
                {"statusStr", ended         ? "已终止"
                              : status == 6 ? "待上传"
                                            : "生效中"},
                {"lastPrice", ended ? "371.8" : ""},
                {"settleMoney", "26140.5"},
                {"otype", otype},
                {"checkOptionexerciseList", QJsonObject{{"id", 0}}},
                {"optionexerciseList", QJsonArray{}}};
  if (ended) {
    // Overwrites the id 0 object and the empty array set above. The three principals, 200000,
    // 300000 and 500000, add up to the record's 1000000, which fits its empty canNominalPrincipal;
    // change them together.
    r["checkOptionexerciseList"] = contractSceneExercise(77, "2026-03-01", "200000");
    r["optionexerciseList"] = QJsonArray{contractSceneExercise(78, "2026-02-24", "300000"),
                                         contractSceneExercise(79, "2026-02-26", "500000")};
  }
  return r;
}

// The parsed result is dereferenced at once, so the record must always parse; a field that the
// parser requires has to stay in contractDetailRecord.
OptionsPositionInfo contractScene(qint64 id, qint64 status, qint64 otype = 0) {
  return *OptionsPositionInfo::fromJson(contractDetailRecord(id, status, otype));
}

// Nothing is sent: an upload answers at once with a stored file.
OptionDetailServices contractDetailServices() {
  OptionDetailServices s;
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  // The caller's file name comes back as fileName, while the id and the address are fixed. The
  // failure callback is left unnamed because this upload always succeeds.
  s.uploadOptionFile = [](QObject*, const QString&, const QString& name, OptionDetailServices::Ok<RespOptionFile> ok,
                          OptionDetailServices::Failure) {
    ok(*RespOptionFile::fromJson(
        QJsonObject{{"code", 0},
                    {"data", QJsonObject{{"object_id", "F1"}, {"url", "http://files/F1"}, {"fileName", name}}},
                    {"message", "success"}}));
  };
  return s;
}

RespOptionsPositionList contractSceneList(const QJsonArray& rows) {
  // The code is the string "0" here, but the number 0 in the upload reply above.
  return *RespOptionsPositionList::fromJson(QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", rows}});
}

// Starts from the shared record and overrides what tells the rows of a list apart.
QJsonObject contractSceneRow(qint64 id, qint64 status, qint64 otype, const char* innerCode, const char* name,
                             const char* lastPrice) {
  QJsonObject r = contractDetailRecord(id, status, otype);
  r["innerCode"] = innerCode;
  // Keeps the part before the underscore: "00700_XHKG" gives "00700".
  r["code"] = QString::fromLatin1(innerCode).section(u'_', 0, 0);
  r["commodity"] = name;
  r["lastPrice"] = lastPrice;
  // Derives a repeatable amount from the id, between -3000.00 and 4407.00, so that rows differ and
  // both signs occur. 9501 % 7 is 2, which gives 2 * 1234.5 - 3000 = "-531.00"; 9502 gives
  // "703.50".
  r["ykmoney"] = QString::number(id % 7 * 1234.5 - 3000, 'f', 2);
  // Removes the key altogether instead of leaving it empty, so a row without a last price has no
  // settlement either.
  if (QByteArray(lastPrice).isEmpty()) r.remove("settleMoney");
  return r;
}

// The terminated list's rows: one without a final price or settlement.
OptionDetailServices endedSceneServices(qint64 otype) {
  OptionDetailServices s;
  // otype is captured by value because the lambda is called after this function has returned. The
  // query is ignored, so every request gets the same three rows.
  s.getOptionTerminateList = [otype](QObject*, const OrderedJsonMap&,
                                     OptionDetailServices::Ok<RespOptionsPositionList> ok,
                                     OptionDetailServices::Failure) {
    ok(contractSceneList(QJsonArray{contractSceneRow(9501, 5, otype, "00700_XHKG", "海港科技", "371.8"),
                                    contractSceneRow(9502, 5, otype, "00005_XHKG", "汇丰控股", ""),
                                    contractSceneRow(9503, 5, otype, "600519_XSHG", "山河酒业", "1702.5")}));
  };
  return s;
}

QWidget* terminatedScene(QWidget* window) {
  // Must come before the page, which is constructed without a controller.
  ControllerRegistry::put(new OptionHistoryLogic(endedSceneServices(0)));
  auto* page = new OptionHistoryPage(window);
  page->setFixedSize(1280, 360);
  page->show();
  settleContractScene();
  return page;
}

// The receipts home with its positions (two on one underlying, live-priced)
// and its history; `tab` in front.
QWidget* receiptsScene(QWidget* window, int tab) {
  OptionServices positions;
  // The four rows cover statuses 2, 1, 6 and 7, and the first two share an innerCode so that one
  // price update concerns both.
  positions.optionPositionList = [](QObject*, const OrderedJsonMap&, OptionServices::Ok<RespOptionsPositionList> ok,
                                    OptionServices::Failure) {
    ok(contractSceneList(QJsonArray{contractSceneRow(9201, 2, 1, "00700_XHKG", "海港科技", ""),
                                    contractSceneRow(9202, 1, 1, "00700_XHKG", "海港科技", ""),
                                    contractSceneRow(9203, 6, 1, "00005_XHKG", "汇丰控股", ""),
                                    contractSceneRow(9204, 7, 1, "600519_XSHG", "山河酒业", "")}));
  };
  auto* list = ControllerRegistry::put(new ReceiptTradeLogic(positions));
  // The history controller is registered whichever tab is in front, as the home page covers both
  // lists.
  ControllerRegistry::put(new ReceiptHistoryLogic(endedSceneServices(1)));
  auto* home = new ReceiptHomePage(window);
  home->setFixedSize(1280, 360);
  home->show();
  settleContractScene();
  // Comes after the first settling, when the rows have had the chance to load; a price applied
  // earlier could find no row to change.
  list->applyPrice(QStringLiteral("00700_XHKG"), 388.6);
  // Tab 0 shows the positions and 1 the history. The switch needs the second settling below before
  // the picture is taken.
  home->logic()->changeTopType(tab);
  settleContractScene();
  return home;
}

QWidget* waitingScene(QWidget* window, bool uploaded) {
  // The status is given twice, in the record and as an argument, here and in the two scenes below;
  // keep both equal.
  auto* dialog = OptionPopDetailPage::open(window, contractScene(9106, 6), 6, 0, contractDetailServices());
  if (uploaded) {
    // The scene's upload goes through the controller's own path, without a file dialog.
    dialog->logic()->state()->fileInfo =
        OptionFileInfo{QStringLiteral("F1"), QStringLiteral("http://files/F1"), QStringLiteral("合同.pdf")};
    // The file details were written straight into the state, with the same id that the upload
    // service returns, so this signal is what announces the change.
    Q_EMIT dialog->logic()->updateRequested(QString());
  }
  settleContractScene();
  return dialog->panel();
}

QWidget* endedScene(QWidget* window) {
  auto* dialog = OptionPopDetailPage::open(window, contractScene(9501, 5), 5, 1, contractDetailServices());
  settleContractScene();
  return dialog->panel();
}

QWidget* receiptDetailScene(QWidget* window) {
  // otype 1 makes the record a receipt. Unlike the option dialogs, this one is opened without a
  // service struct.
  auto* dialog = ReceiptPopDetailPage::open(window, contractScene(9601, 5, 1), 5);
  settleContractScene();
  return dialog->panel();
}

}  // namespace

namespace ContractDetailScenes {

// Builders that take only the window are passed directly; the lambdas are there to fix the extra
// argument of the others.
void addAll(GalleryRenderer& renderer) {
  renderer.add(QStringLiteral("option_contract_detail_waiting"), [](QWidget* w) { return waitingScene(w, false); });
  renderer.add(QStringLiteral("option_contract_detail_uploaded"), [](QWidget* w) { return waitingScene(w, true); });
  renderer.add(QStringLiteral("option_contract_detail_ended"), endedScene);
  renderer.add(QStringLiteral("receipt_detail"), receiptDetailScene);
  renderer.add(QStringLiteral("option_terminated"), terminatedScene);
  renderer.add(QStringLiteral("receipt_positions"), [](QWidget* w) { return receiptsScene(w, 0); });
  renderer.add(QStringLiteral("receipt_history"), [](QWidget* w) { return receiptsScene(w, 1); });
}

}  // namespace ContractDetailScenes
