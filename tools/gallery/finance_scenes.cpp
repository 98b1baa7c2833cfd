/*
 * Shows the financing pages on made-up contracts and choices. Logic subclasses override onInit()
 * to fill the state with fixed values. The application and records pages find their logic through
 * ControllerRegistry, so it is registered before the page is built, and the change signals are
 * then sent by hand. The dialogs take their data as constructor arguments and go through
 * financePanelOf, which presents them and returns their panel.
 */
#include "gallery/finance_scenes.h"

#include "gallery/gallery_renderer.h"
#include "pages/mine/pc/finance/contract_change_logic.h"
#include "pages/mine/pc/finance/contract_change_page.h"
#include "pages/mine/pc/finance/finance_ahead_over_page.h"
#include "pages/mine/pc/finance/finance_apply_backups.h"
#include "pages/mine/pc/finance/finance_apply_logic.h"
#include "pages/mine/pc/finance/finance_apply_page.h"
#include "pages/mine/pc/finance/finance_expire_way_page.h"
#include "pages/mine/pc/finance/finance_over_apply.h"
#include "pages/mine/pc/finance/finance_over_confirm.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "pages/mine/pc/finance/finance_record_page.h"
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "router/controller_registry.h"

#include <QCoreApplication>

namespace {

// Shared by the window and the records page in it, so that the page fills the full width.
constexpr int kFinancePageWidth = 1366;

// Makes one contract whose dates follow from its status code. With "effect" it gets 2026-10-01 as
// its start and the given expiry; with "applyCheck" or "applyFail" both dates stay empty and
// expireDate is ignored.
FinanceRecordModel financeSceneContract(qint64 id, const char* status, const char* statusVal, const char* renewal,
                                        const char* expireDate = "2027-01-01") {
  FinanceRecordModel r;
  r.id = id;
  r.businessType = QStringLiteral("3");
  r.accountNo = QStringLiteral("80004646");
  r.leverRate = QStringLiteral("1:2");
  r.yearRate = QStringLiteral("6.8%");
  r.closeLine = QStringLiteral("110%");
  r.warnLine = QStringLiteral("130%");
  r.effectMonth = QStringLiteral("3个月");
  r.status = QString::fromUtf8(status);
  r.statusVal = QString::fromLatin1(statusVal);
  // Decided by exclusion: a code other than these two counts as started, so "stopCheck" and
  // "stopSign" have dates too. A new code for a contract not yet in force must be added here.
  const bool started = r.statusVal != QStringLiteral("applyCheck") && r.statusVal != QStringLiteral("applyFail");
  r.takeEffectDate = started ? QStringLiteral("2026-10-01") : QString();
  r.expireDate = started ? QString::fromLatin1(expireDate) : QString();
  r.applyDate = QStringLiteral("2026-09-29 10:20:00");
  // Twice the 100000 of enRealCash, in keeping with the 1:2 ratio above. This amount is a number
  // while the other is text.
  r.enCreditCash = 200000;
  r.enRealCash = QStringLiteral("100000");
  r.enCreditCashCurrency = QStringLiteral("HKD");
  r.enRealCashCurrency = QStringLiteral("HKD");
  // Stays 1 whatever text is passed as renewal, so a contract labelled 到期终止 carries the same type
  // as one labelled 自动续期.
  r.renewalType = 1;
  r.renewalTypeStr = QString::fromUtf8(renewal);
  return r;
}

// Records that the scene gives, with the first contract selected; it asks no server.
class SceneFinanceRecordLogic final : public FinanceRecordLogic {
 public:
  explicit SceneFinanceRecordLogic(const QString& lastTradeDate) : lastTradeDate_(lastTradeDate) {}
  void onInit() override {
    FinanceRecordState* s = state();
    s->modelList = {financeSceneContract(7046, "生效中", "effect", "自动续期", "2026-12-31"),
                    financeSceneContract(7048, "终止待审核", "stopCheck", "到期终止"),
                    financeSceneContract(7049, "终止待签署", "stopSign", "自动续期"),
                    financeSceneContract(7003, "审核拒绝", "applyFail", ""),
                    financeSceneContract(7002, "待审核", "applyCheck", "")};
    // Marked before the record is copied to selectedRecord, so that the copy carries the mark as
    // well. The status is then read from the same entry, which keeps list, record and status in
    // step.
    s->modelList.first().isSelected = true;
    s->selectedRecord = s->modelList.first();
    s->selectedStatus = s->modelList.first().statusVal;
    s->lastTradeDate = lastTradeDate_;
  }

 private:
  QString lastTradeDate_;
};

// A ratio change whose ratios the scene gives; it asks no server.
class SceneContractChangeLogic final : public ContractChangeLogic {
 public:
  // The ratios are keyed by number, the warning and closing lines by the ratio's text: "3" leads
  // to "1:3", and that to 135% and 115%. The ratio 1:4 has no entry in either line list.
  void onInit() override {
    state()->levelRateList = {{"2", "1:2"}, {"3", "1:3"}, {"4", "1:4"}};
    state()->warnLineList = {{"1:2", "130%"}, {"1:3", "135%"}};
    state()->closeLineList = {{"1:2", "110%"}, {"1:3", "115%"}};
  }
};

// The application panel with the scene's choices or contract; it asks
// neither the database nor a server.
class SceneFinanceApplyLogic final : public FinanceApplyLogic {
 public:
  // sceneServices() runs before the base class is constructed, which is why it is static and uses
  // no member. readOnly_ is set after the base, so onInit() has to be called once construction is
  // complete.
  explicit SceneFinanceApplyLogic(bool readOnly)
      : FinanceApplyLogic(new FinanceApplyState(), sceneServices()), readOnly_(readOnly) {}
  void onInit() override {
    FinanceApplyState* s = state();
    s->effectMonthList = {{"3", "3个月"}, {"6", "6个月"}, {"12", "12个月"}};
    s->levelRateList = {{"2", "1:2"}, {"3", "1:3"}};
    s->warnLineList = {{"1:2", "130%"}, {"1:3", "135%"}};
    s->closeLineList = {{"1:2", "110%"}, {"1:3", "115%"}};
    // Read-only mode shows an existing contract, with applyId equal to the id of the one in the
    // list. Otherwise a period is chosen in advance; its text and id must both belong to the same
    // entry of effectMonthList, here 6个月 and "6".
    if (readOnly_) {
      s->applyId = 7046;
      s->modelList = {financeSceneContract(7046, "生效中", "effect", "自动续期", "2026-12-31")};
    } else {
      s->periodStr = QStringLiteral("6个月");
      s->periodId = QStringLiteral("6");
    }
  }

 private:
  // Fixed answers take the place of the lookups for the user type and account number.
  static Services sceneServices() {
    Services services;
    services.organUserType = [] { return qint64(0); };
    services.accountNo = [] { return QStringLiteral("80001234"); };
    return services;
  }
  bool readOnly_;
};

QWidget* financeApply(QWidget* window, bool readOnly) {
  window->resize(420, 540);
  // Comes before the page, which is given no logic of its own and is built with the registered one
  // in place.
  ControllerRegistry::put<FinanceApplyLogic>(new SceneFinanceApplyLogic(readOnly));
  auto* page = new FinanceApplyPage(window);
  page->setGeometry(0, 0, 406, 520);
  page->show();
  // The scene's onInit() writes the state without announcing it, so the signal is sent here to
  // make the page show it. The events are then run before the page is returned.
  Q_EMIT page->logic()->changed();
  QCoreApplication::processEvents();
  return page;
}

QWidget* financeRecords(QWidget* window, const QString& lastTradeDate) {
  window->resize(kFinancePageWidth, 300);
  ControllerRegistry::put<FinanceRecordLogic>(new SceneFinanceRecordLogic(lastTradeDate));
  auto* page = new FinanceRecordPage(window);
  page->setGeometry(0, 0, kFinancePageWidth, 258);
  page->show();
  // Rows and button bar have separate signals, so both are sent; with one left out, that part
  // could miss the scene's data.
  Q_EMIT page->logic()->rowsChanged();
  Q_EMIT page->logic()->barChanged();
  QCoreApplication::processEvents();
  return page;
}

// Needs present() and panel() from the dialog's type. The events in between let the layout settle
// before the panel is returned.
template <class D>
QWidget* financePanelOf(D* dialog) {
  dialog->present();
  QCoreApplication::processEvents();
  return dialog->panel();
}

}  // namespace

// Puts the logic in the registry and builds no page. Call it before creating a page that looks up
// FinanceApplyLogic.
void FinanceScenes::quietApply() { ControllerRegistry::put<FinanceApplyLogic>(new SceneFinanceApplyLogic(false)); }

void FinanceScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("finance_apply", [](QWidget* window) { return financeApply(window, false); });
  renderer.add("finance_apply_read_only", [](QWidget* window) { return financeApply(window, true); });
  // The date passes through the logic's constructor into lastTradeDate; 2099 lies far beyond the
  // selected contract's expiry of 2026-12-31.
  renderer.add("finance_records_effect", [](QWidget* window) { return financeRecords(window, "2099-01-01"); });
  // The last trading day is today: termination and expiry way are off.
  renderer.add("finance_records_effect_disabled", [](QWidget* window) { return financeRecords(window, ""); });
  // The amounts fit together: 1234.5 + 98765.5 = 100000. The letter below repeats them, so change
  // both scenes together. The callback does nothing.
  renderer.add("finance_over_apply", [](QWidget* window) {
    return financePanelOf(new FinanceOverApply(
        window, [](FinanceDone) {}, 100000, QStringLiteral("1234.5"), 98765.5));
  });
  renderer.add("finance_letter", [](QWidget* window) {
    return financePanelOf(new FinanceOverConfirm(window, QStringLiteral("吴提醒"), QStringLiteral("2026-12-16"), 100000,
                                                 QStringLiteral("1234.5"), 98765.5, true));
  });
  // The id of the contract that the records scene lists as 终止待签署, so the two pictures agree.
  renderer.add("finance_signing",
               [](QWidget* window) { return financePanelOf(new FinanceAheadOverPage(window, 7049)); });
  // Leaves out the expiry, so this contract has the default 2027-01-01 and not the 2026-12-31 of
  // the records scene.
  renderer.add("finance_ratio_change", [](QWidget* window) {
    return financePanelOf(new ContractChangePage(window, financeSceneContract(7046, "生效中", "effect", "自动续期"),
                                                 new SceneContractChangeLogic()));
  });
  renderer.add("finance_ratio_confirmation",
               [](QWidget* window) { return financePanelOf(new FinanceApplyBackups(window, [] {})); });
  renderer.add("finance_expire_way", [](QWidget* window) {
    return financePanelOf(new FinanceExpireWayPage(
        window, [](int) {}, financeSceneContract(7046, "生效中", "effect", "自动续期")));
  });
  // Takes the window as its last argument, unlike the dialogs above. Date and id are those of the
  // selected contract in the records scene.
  renderer.add("finance_remind", [](QWidget* window) {
    return financePanelOf(new FinanceRemindDialogPage(QStringLiteral("2026-12-31"), 7046, window));
  });
}
