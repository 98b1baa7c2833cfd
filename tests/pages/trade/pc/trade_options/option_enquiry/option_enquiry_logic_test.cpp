#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/trade_changes.h"

#include <QKeyEvent>

class OptionEnquiryLogicTest : public OptionFixture {
 protected:
  OptionEnquiryLogic* start() {
    logic = ControllerRegistry::put(new OptionEnquiryLogic(recordingServices()));
    s = logic->state();
    return logic;
  }
  // A form that passes every check: 海港科技, 10 (万), "100%" and "1M".
  void fillValid() {
    logic->clickStock(QStringLiteral("00700_XHKG"));
    s->principalController.setText(QStringLiteral("10"));
    logic->reloadSelectStatus(0, 4);
    logic->reloadSelectStatus(1, 1);
  }
  QStringList commitToasts() {
    toast.texts.clear();
    logic->commit();
    return toast.texts;
  }

  OptionEnquiryLogic* logic = nullptr;
  OptionEnquiryState* s = nullptr;
};

TEST_F(OptionEnquiryLogicTest, AtMostThreeTicksPerGroupCustomIncluded) {
  start();
  logic->reloadSelectStatus(0, 7);
  logic->reloadSelectStatus(0, 0);
  logic->reloadInputStatus(0);
  ASSERT_EQ(s->structSelectList.count(true), 2);
  ASSERT_TRUE(s->isStructCustom);
  // Full: a tap on an unticked chip or on the unticked custom of the other
  // group's limit changes nothing.
  logic->reloadSelectStatus(0, 3);
  EXPECT_FALSE(s->structSelectList[3]);
  // Unticking one allows another.
  logic->reloadInputStatus(0);
  EXPECT_FALSE(s->isStructCustom);
  logic->reloadSelectStatus(0, 3);
  EXPECT_TRUE(s->structSelectList[3]);
  logic->reloadInputStatus(0);
  EXPECT_FALSE(s->isStructCustom);  // full again: the custom tick stays off

  for (int i : {0, 1, 2}) logic->reloadSelectStatus(1, i);
  logic->reloadInputStatus(1);
  EXPECT_FALSE(s->isPeriodCustom);
  EXPECT_EQ(s->periodSelectList.count(true), 3);
}

TEST_F(OptionEnquiryLogicTest, JoinedTextsKeepThePresetOrderAndEndWithTheCustomValue) {
  start();
  logic->reloadSelectStatus(0, 4);  // 100%
  logic->reloadSelectStatus(0, 0);  // 8080
  logic->reloadInputStatus(0);
  s->structController.setText(QStringLiteral("115"));
  EXPECT_EQ(logic->getSelectStructString(), "8080/100%/115%");
  logic->reloadSelectStatus(1, 3);
  logic->reloadSelectStatus(1, 1);
  EXPECT_EQ(logic->getSelectDateString(), "1M/3M");
  logic->reloadInputStatus(1);  // ticked but empty: nothing appended
  EXPECT_EQ(logic->getSelectDateString(), "1M/3M");
  s->periodController.setText(QStringLiteral("3"));
  EXPECT_TRUE(logic->arrayDeleteRepeat(1));
  EXPECT_FALSE(logic->arrayDeleteRepeat(0));
}

TEST_F(OptionEnquiryLogicTest, CommitShowsTheFirstRefusalInOrder) {
  start();
  const struct {
    const char* what;
    std::function<void(OptionEnquiryLogic*, OptionEnquiryState*)> change;
    const char* message;  // "" : accepted
  } cases[] = {
      {"accepted at the minimum", [](auto*, auto*) {}, ""},
      {"no security", [](auto* l, auto*) { l->reset(); }, "请选择股票"},
      {"typed after taking",
       [](auto* l, auto* st) {
         st->stockController.setText("海港");
         l->codeAndNameChange();
       },
       "请选择股票"},
      {"notional 5", [](auto*, auto* st) { st->principalController.setText("5"); },
       "请输入大于100万且为10万倍数的数值"},
      {"notional 15", [](auto*, auto* st) { st->principalController.setText("15"); },
       "请输入大于100万且为10万倍数的数值"},
      {"notional empty", [](auto*, auto* st) { st->principalController.clear(); }, "请输入大于100万且为10万倍数的数值"},
      {"notional 1,000", [](auto*, auto* st) { st->principalController.setText("1,000"); }, ""},
      {"no structure", [](auto* l, auto*) { l->reloadSelectStatus(0, 4); }, "请选择结构"},
      {"custom structure empty", [](auto* l, auto*) { l->reloadInputStatus(0); }, "输入的结构不能为空"},
      {"structure 79",
       [](auto* l, auto* st) {
         l->reloadInputStatus(0);
         st->structController.setText("79");
       },
       "结构范围在80%-120%之间"},
      {"structure 121",
       [](auto* l, auto* st) {
         l->reloadInputStatus(0);
         st->structController.setText("121");
       },
       "结构范围在80%-120%之间"},
      {"structure 80",
       [](auto* l, auto* st) {
         l->reloadInputStatus(0);
         st->structController.setText("80");
       },
       ""},
      {"structure 120",
       [](auto* l, auto* st) {
         l->reloadInputStatus(0);
         st->structController.setText("120");
       },
       ""},
      {"no period", [](auto* l, auto*) { l->reloadSelectStatus(1, 1); }, "请选择期限"},
      {"custom period empty", [](auto* l, auto*) { l->reloadInputStatus(1); }, "输入的期限不能为空"},
      {"period 0",
       [](auto* l, auto* st) {
         l->reloadInputStatus(1);
         st->periodController.setText("0");
       },
       "仅能填写1-24的整数！"},
      {"period 25",
       [](auto* l, auto* st) {
         l->reloadInputStatus(1);
         st->periodController.setText("25");
       },
       "仅能填写1-24的整数！"},
      {"90% twice",
       [](auto* l, auto* st) {
         l->reloadSelectStatus(0, 2);
         l->reloadInputStatus(0);
         st->structController.setText("90");
       },
       "输入的结构重复!"},
      {"3M twice",
       [](auto* l, auto* st) {
         l->reloadSelectStatus(1, 3);
         l->reloadInputStatus(1);
         st->periodController.setText("3");
       },
       "输入的期限重复!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logic->reset();
    fillValid();
    c.change(logic, s);
    const QStringList toasts = commitToasts();
    const QList<Call> sent = take("submit");
    if (QByteArray(c.message).isEmpty()) {
      EXPECT_TRUE(toasts.isEmpty());
      ASSERT_EQ(sent.size(), 1);
      sent[0].fail(refused("忙"));  // free the form for the next case
    } else {
      EXPECT_EQ(toasts, QStringList{Texts::tr(QString::fromUtf8(c.message))});
      EXPECT_TRUE(sent.isEmpty());
    }
  }
}

TEST_F(OptionEnquiryLogicTest, TheBodyCarriesTheTakenSecurityAndTheExerciseDay) {
  start();
  fillValid();
  s->principalController.setText(QStringLiteral("1,000"));
  s->remarkController.setText(QStringLiteral("备注\"一"));
  logic->commit();
  QList<Call> sent = take("submit");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, R"({"commodityId":"10700","principal":"1000","structs":"100%","timeLimit":"1M",)"
                          R"("optionStyle":"2","optionCate":"1","exerciseDate":"5","remark":"备注\"一"})");
  // One enquiry at a time.
  logic->commit();
  EXPECT_TRUE(take("submit").isEmpty());
  sent[0].fail(refused("询价服务繁忙"));
  EXPECT_EQ(toast.texts, QStringList{"询价服务繁忙"});
  EXPECT_EQ(s->principalController.text(), "1,000");  // a refusal keeps the entries

  logic->chooseExercise(1);
  logic->commit();
  sent = take("submit");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].body.contains(R"("exerciseDate":"1")"));
}

TEST_F(OptionEnquiryLogicTest, SuccessAnnouncesTheEnquiryAndEmptiesTheForm) {
  start();
  int announced = 0;
  QObject listener;
  TradeChanges::on(&listener, TradeChanges::Signal::kSuccessInquiryOption, [&] { ++announced; });
  logic->clickStock(QStringLiteral("00700_XHKG"));
  EXPECT_EQ(OptionEnquiryLogic::principalUnitOf(s->principalCurrency), "万 HKD");
  logic->reloadSelectStatus(0, 4);
  logic->reloadSelectStatus(1, 1);
  logic->reloadInputStatus(1);
  s->periodController.setText(QStringLiteral("18"));
  logic->commit();
  take("submit")[0].answer(ok());
  drainEvents();
  EXPECT_EQ(toast.texts, QStringList{"询价已提交!"});
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(s->stockController.text().isEmpty());
  EXPECT_TRUE(s->principalController.text().isEmpty());
  EXPECT_TRUE(s->periodController.text().isEmpty());
  EXPECT_EQ(s->structSelectList.count(true) + s->periodSelectList.count(true), 0);
  EXPECT_FALSE(s->isPeriodCustom || s->isStockChosen);
  EXPECT_EQ(OptionEnquiryLogic::principalUnitOf(s->principalCurrency), "万 CNY");
  EXPECT_EQ(s->selectedCode, "00700");  // kept, not shown
}

TEST_F(OptionEnquiryLogicTest, TakingASecuritySetsUnitNotionalAndCodeThenLeavesTheField) {
  start();
  logic->onInit();
  EXPECT_EQ(OptionEnquiryLogic::principalUnitOf(s->principalCurrency), "万 CNY");
  const struct {
    const char* innerCode;
    const char* unit;
  } cases[] = {{"600519_XSHG", "万 CNY"}, {"00700_XHKG", "万 HKD"}};
  for (const auto& c : cases) {
    s->searchFocusNode.setHasFocus(true);
    logic->clickStock(QString::fromLatin1(c.innerCode));
    EXPECT_EQ(OptionEnquiryLogic::principalUnitOf(s->principalCurrency), c.unit);
    EXPECT_EQ(s->principalController.text(), "100");
    EXPECT_TRUE(s->isStockChosen);
    EXPECT_EQ(s->selectedStock, stock(QString::fromLatin1(c.innerCode)));
    EXPECT_TRUE(s->searchFocusNode.hasFocus());
    clock.advance(OptionEnquiryLogic::kBlurDelayMs);
    EXPECT_FALSE(s->searchFocusNode.hasFocus());
  }
  EXPECT_EQ(tradePicks, (QStringList{"600519_XSHG", "00700_XHKG"}));
  // A security outside the universe takes nothing.
  logic->clickStock(QStringLiteral("99999_XHKG"));
  EXPECT_EQ(s->selectedStock, stock(QStringLiteral("00700_XHKG")));
  EXPECT_EQ(tradePicks.size(), 2);
}

TEST_F(OptionEnquiryLogicTest, TheMainEnterTakesTheFirstSuggestionWhileTheFieldHasTheFocus) {
  start();
  logic->onInit();
  logic->setSearchResults({stock(QStringLiteral("600519_XSHG")), stock(QStringLiteral("00700_XHKG"))});
  const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  const QKeyEvent main(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  s->remarkFocusNode.setHasFocus(true);
  MainNavigation::announceKey(main);  // elsewhere in the form: nothing
  drainEvents();
  EXPECT_FALSE(s->isStockChosen);
  s->remarkFocusNode.setHasFocus(false);
  s->searchFocusNode.setHasFocus(true);
  MainNavigation::announceKey(keypad);
  drainEvents();
  EXPECT_FALSE(s->isStockChosen);
  MainNavigation::announceKey(main);
  drainEvents();
  EXPECT_TRUE(s->isStockChosen);
  EXPECT_EQ(s->selectedCode, "600519");
}

TEST_F(OptionEnquiryLogicTest, ReEnquiryRefillsTheFormFromAnEnquiry) {
  start();
  std::optional<InquiryInfo> inquiry = InquiryInfo::fromJson(inquiryJson(3101));
  ASSERT_TRUE(inquiry);
  inquiry->structs = QStringLiteral("100%/115%/8080");
  inquiry->timeLimit = QStringLiteral("1M/18M");
  inquiry->exerciseDate = QStringLiteral("T+1");
  inquiry->principal = QStringLiteral("5000");
  logic->reEnquiry(*inquiry);
  EXPECT_EQ(s->stockController.text(), "海港科技");
  EXPECT_TRUE(s->isStockChosen);
  EXPECT_EQ(s->selectedCode, "00700");
  EXPECT_EQ(OptionEnquiryLogic::principalUnitOf(s->principalCurrency), "万 HKD");
  EXPECT_EQ(s->remarkController.text(), "季度对冲");
  EXPECT_EQ(s->exerciseIndex, 1);
  EXPECT_EQ(logic->getSelectStructString(), "8080/100%/115%");
  EXPECT_EQ(logic->getSelectDateString(), "1M/18M");
  EXPECT_EQ(s->principalController.text(), "5,000");
  EXPECT_EQ(optionListPicks, QStringList{"00700_XHKG"});
  EXPECT_EQ(tradePicks, QStringList{"00700_XHKG"});

  // An unknown exercise day keeps T+5; an underlying outside the universe is
  // shown but not taken, so the submit asks for a security.
  inquiry->exerciseDate = QStringLiteral("T+3");
  inquiry->innerCode = QStringLiteral("88888_XHKG");
  logic->reEnquiry(*inquiry);
  EXPECT_EQ(s->exerciseIndex, 0);
  EXPECT_EQ(s->stockController.text(), "海港科技");
  EXPECT_FALSE(s->isStockChosen);
  EXPECT_EQ(commitToasts(), QStringList{"请选择股票"});
}

TEST_F(OptionEnquiryLogicTest, AFrozenUserGetsTheNoticeAndNothingIsChecked) {
  start();
  frozen = true;
  EXPECT_EQ(commitToasts(), QStringList{"当前状态不能操作此功能！"});
  EXPECT_TRUE(take("submit").isEmpty());
}

TEST_F(OptionEnquiryLogicTest, ButtonsShowOnlyOnceTheUserIsKnownAndNotAnOperatorWithoutRights) {
  userAnswers = false;
  start();
  logic->onInit();
  EXPECT_FALSE(s->showsButtons());
  pendingUser(-1);
  EXPECT_FALSE(s->showsButtons());
  pendingUser(2);
  EXPECT_TRUE(s->showsButtons());
}
