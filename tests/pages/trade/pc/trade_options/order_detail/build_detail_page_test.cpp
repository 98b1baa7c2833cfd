/*
 * Opens the order detail dialog on sample orders and checks which labels and values it shows, when
 * it loads the contract, and what its modify button does. The order type decides the path: an open
 * order shows what the order holds, while an exercise order also asks for its contract, which is
 * later handed to the change dialog. Requests are recorded and answered by hand, so a test decides
 * when the contract arrives.
 */
#include "pages/trade/pc/trade_options/order_detail/build_detail_page.h"
#include "pages/trade/pc/trade_options/option_order/option_order_fixture.h"
#include "pages/trade/pc/trade_options/order_detail/build_detail_logic.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>

// Dialogs opened by a test stay up until TearDown closes them, before their parent window is
// destroyed.
class BuildDetailPageTest : public OptionOrderFixture {
 protected:
  void SetUp() override {
    OptionOrderFixture::SetUp();
    window = makeTestWindow(900, 800);
  }
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionOrderFixture::TearDown();
  }
  // The record is dereferenced unchecked, so the JSON has to be readable. Waiting for exposure
  // makes sure the dialog is really on screen before it is measured or tapped.
  BuildDetailPage* open(QJsonObject json) {
    page = BuildDetailPage::open(window.get(), *UnderlyingDetail::fromJson(json), orderServices());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    return page;
  }
  // Order type 1 is an open order and 2 an exercise order. Price type 3 is labelled as market and
  // the other values as limit.
  static QJsonObject detailJson(qint64 orderType, qint64 priceType) {
    QJsonObject d = orderJson(6001, orderType);
    d["priceType"] = priceType;
    d["priceTypeStr"] = priceType == 3 ? "市价" : "限价";
    // A dealt amount of zero is shown as "--" and not as "0 HKD".
    d["principalDeal"] = "0";
    d["ykMoney"] = "12345.6";
    d["innerCode"] = "00700_XHKG";
    d["principalAppleEn"] = "3000000";
    d["principalAppleXq"] = "500000";
    d["principalEn"] = "8000000.00";
    return d;
  }
  void save(const QString& name) {
    page->panel()->grab().save(QDir::temp().filePath("option-order-detail-" + name + ".png"));
  }

  std::unique_ptr<QWidget> window;
  // Turns null by itself when the dialog is destroyed, so tests can ask whether the page is gone
  // without touching a dead pointer.
  QPointer<BuildDetailPage> page;
};

TEST_F(BuildDetailPageTest, AnOpenOrderAtMarketShowsNoDirectionAndNoPrice) {
  open(detailJson(1, 3));
  EXPECT_EQ(page->panel()->width(), 360);
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "详情");
  // The whole list is compared, so order counts too, and a direction or price row turning up at
  // market would fail here.
  EXPECT_EQ(page->labels(), (QStringList{"订单编号", "订单类型", "标的", "风格", "类型", "期限", "结构", "交易账户币种",
                                         "名义本金", "成交名义本金", "成交价", "交易日", "行权起始日", "下单方式",
                                         "期权费率", "预冻结期权费", "状态"}));
  EXPECT_EQ(page->valueOf("名义本金"), "2,000,000 HKD");
  EXPECT_EQ(page->valueOf("成交名义本金"), "--");
  EXPECT_EQ(page->valueOf("预冻结期权费"), "1,234.50 HKD");
  EXPECT_EQ(page->valueOf("标的"), "海港科技 00700");
  EXPECT_TRUE(take("contract").isEmpty());  // an open order asks no contract
  save("open");
}

TEST_F(BuildDetailPageTest, AnExerciseOrderShowsItsIncomeAndAsksItsContractOnce) {
  open(detailJson(2, 1));
  const QStringList labels = page->labels();
  for (const char* shown : {"行权名义本金", "方向", "价格", "预估行权收益"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(shown))) << shown;
  for (const char* hidden : {"名义本金", "期权费率", "下单价格", "预冻结期权费"})
    EXPECT_FALSE(labels.contains(QString::fromUtf8(hidden))) << hidden;
  EXPECT_EQ(page->valueOf("价格"), "365.50 HKD");
  EXPECT_EQ(page->valueOf("预估行权收益"), "12,345.60 HKD");
  const QList<Call> asked = take("contract");
  ASSERT_EQ(asked.size(), 1);
  // The contract id goes out as a string, although the reply carries it as a number.
  EXPECT_EQ(asked[0].body, R"({"id":"9101"})");
  asked[0].answer(ok(QJsonObject{{"id", 9101}, {"openPrice", 10}, {"canNominalPrice", "8"}}));
  EXPECT_TRUE(page->logic()->state()->optionModel.has_value());
  // Runs the start step again with the contract already loaded; no second request may follow.
  page->logic()->onReady(9101, 2);
  EXPECT_TRUE(take("contract").isEmpty());
  save("exercise");
}

TEST_F(BuildDetailPageTest, ModifyShowsOnlyOnAChangeableOrderAndAFrozenUserStays) {
  QJsonObject fixed = detailJson(1, 1);
  // Without this key the order counts as not changeable, and the button is not created at all,
  // hence the null pointer below.
  fixed.remove("canUpdate");
  open(fixed);
  EXPECT_EQ(page->modifyButton(), nullptr);
  // The first dialog goes before the second opens, because page follows just one of them.
  page->close();
  drainEvents();

  open(detailJson(1, 1));
  ASSERT_NE(page->modifyButton(), nullptr);
  EXPECT_EQ(page->modifyButton()->width(), 80);
  // The frozen check comes on the tap, not when the page opens: the button is there, but the tap
  // ends in a toast and the detail stays open.
  frozen = true;
  tap(page->modifyButton());
  drainEvents();
  EXPECT_EQ(toast.texts.last(), "当前状态不能操作此功能！");
  EXPECT_TRUE(page && page->isVisible());

  frozen = false;
  tap(page->modifyButton());
  drainEvents();
  // Passes both when the dialog is hidden and when it is already destroyed; the null check has to
  // come first.
  EXPECT_FALSE(page && page->isVisible());
  // The detail logic must leave the registry with its page, or a later lookup would find the one
  // of a closed order.
  EXPECT_EQ(ControllerRegistry::find<BuildDetailLogic>(), nullptr);
}

TEST_F(BuildDetailPageTest, ModifyOnAnExerciseOrderOpensItsChangeWithTheLoadedContract) {
  open(detailJson(2, 1));
  // The contract has to be answered before the tap, since the change dialog is checked for the
  // copy this page has loaded.
  take("contract")[0].answer(ok(QJsonObject{{"id", 9101}, {"openPrice", 10}, {"canNominalPrice", "8"}}));
  tap(page->modifyButton());
  drainEvents();
  ExerciseModifyPage* change = nullptr;
  // Several dialogs may be open, so the change dialog is picked by its type.
  for (Dialog* d : Dialog::openDialogs())
    if (auto* e = dynamic_cast<ExerciseModifyPage*>(d)) change = e;
  ASSERT_NE(change, nullptr);
  EXPECT_FALSE(page);
  ASSERT_TRUE(change->logic()->state()->optionModel.has_value());
  EXPECT_EQ(change->logic()->state()->optionModel->canNominalPrice, "8");
}
