/*
 * Drives the option enquiry form through simulated taps and key presses, over services that record
 * requests instead of sending them. A controller is registered first and the page is then built on
 * a test window. The tests act on either of the two and check the effect on the other: taps must
 * reach the controller's state, and controller calls must reach the widgets. Events are drained
 * after building and after a language switch, so that queued updates have run before anything is
 * checked. Some tests also save a picture of the page to the temporary directory for viewing by
 * eye; nothing compares it.
 */
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_page.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/widget/choose_button_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/search_code_pop_view.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/text_fitting.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

class OptionEnquiryPageTest : public OptionFixture {
 protected:
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(900, 520);
    // Registered before the page is built, because the page is not handed the controller. The
    // first test checks that it ended up with this very instance.
    logic = ControllerRegistry::put(new OptionEnquiryLogic(recordingServices()));
    page = new OptionEnquiryPage(0, window.get());
    page->resize(590, 433);
    page->show();
    drainEvents();
  }
  // The window is destroyed before the base class clears the registry, so the widgets are gone by
  // the time their controller is dropped.
  void TearDown() override {
    PopToastManager::instance().dismiss();
    window.reset();
    OptionFixture::TearDown();
  }
  void save(const QString& name) { page->grab().save(QDir::temp().filePath("option-rfq-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  OptionEnquiryLogic* logic = nullptr;
  OptionEnquiryPage* page = nullptr;
};

TEST_F(OptionEnquiryPageTest, UsesTheRegisteredControllerAndShowsItsChips) {
  EXPECT_EQ(page->logic(), logic);
  ASSERT_TRUE(page->chip(0, 7));
  EXPECT_EQ(page->chip(0, 7)->text(), "110%");
  EXPECT_EQ(page->chip(1, 0)->text(), "0.5M");
  // Row 1 has no chip at index 6, and the accessor answers null for it. That is also why chip(0,
  // 7) is asserted before its text is read.
  EXPECT_FALSE(page->chip(1, 6));
  EXPECT_EQ(page->chip(0, 0)->size(), QSize(90, 35));
  EXPECT_EQ(page->exerciseChooser()->box()->width(), 155);
  EXPECT_EQ(page->remarkField()->field()->width(), 470);
}

TEST_F(OptionEnquiryPageTest, TapsTickChipsUpToThreeAndTheCustomTickCounts) {
  tap(page->chip(0, 4));
  tap(page->chip(0, 0));
  tap(page->customTick(0));
  EXPECT_TRUE(page->chip(0, 4)->ticked());
  EXPECT_TRUE(page->customTick(0)->property("ticked").toBool());
  tap(page->chip(0, 2));  // a fourth does nothing
  EXPECT_FALSE(page->chip(0, 2)->ticked());
  QTest::keyClicks(page->customField(0)->field(), "1155");
  EXPECT_EQ(page->customField(0)->field()->text(), "115");  // three digits at most
  // The parts come in chip order, not in tap order: 100% was tapped before 8080 but stands after
  // it. The custom value comes last and gains its percent sign here, since the field itself holds
  // only "115".
  EXPECT_EQ(logic->getSelectStructString(), "8080/100%/115%");
  save("ticked");
}

TEST_F(OptionEnquiryPageTest, TheNotionalTakesDigitsWithSeparatorsAndTheUnitFollowsTheSecurity) {
  // The letter is dropped and the remaining 12000 is grouped as it is typed, giving "12,000".
  QTest::keyClicks(page->principalField()->field(), "12a000");
  EXPECT_EQ(page->principalField()->field()->text(), "12,000");
  // Choosing a security also replaces the typed notional: the 12,000 from above becomes 100, now
  // counted in the unit shown beside the field.
  logic->clickStock(QStringLiteral("00700_XHKG"));
  EXPECT_EQ(page->principalField()->suffix()->text(), "万 HKD");
  EXPECT_EQ(page->principalField()->field()->text(), "100");
  EXPECT_EQ(page->searchView()->field()->text(), "海港科技");
  EXPECT_TRUE(page->searchView()->suffixLabel()->isVisible());
  // Typing another name only drops the code.
  QTest::keyClick(page->searchView()->field(), Qt::Key_Backspace);
  EXPECT_FALSE(logic->state()->isStockChosen);
}

// The unit follows a live switch whichever way, as a form built afresh in
// that language shows it ("万 HKD" stayed after a switch to English).
TEST_F(OptionEnquiryPageTest, TheUnitOfAChosenSecurityFollowsALiveSwitch) {
  // The unit a form shows with 00700 chosen, built in `built` and then
  // switched to `shown` (none: not switched).
  const auto unit = [this](const char* built, const char* shown) {
    // The old page goes before its controller is cleared. The locale is set before the new pair is
    // built, so that their first texts are already in `built`.
    delete page;
    ControllerRegistry::clear();
    Texts::setLocale(QString::fromLatin1(built));
    logic = ControllerRegistry::put(new OptionEnquiryLogic(recordingServices()));
    page = new OptionEnquiryPage(0, window.get());
    page->show();
    drainEvents();
    logic->clickStock(QStringLiteral("00700_XHKG"));
    if (shown) {
      // Setting the locale is not enough for widgets that already exist; the announcement tells
      // them to refresh, and draining lets queued refreshes finish before the unit is read.
      Texts::setLocale(QString::fromLatin1(shown));
      DisplayChanges::announceLanguage();
      drainEvents();
    }
    return page->principalField()->suffix()->text().toStdString();
  };
  EXPECT_EQ(unit("zh_CN", "en_US"), unit("en_US", nullptr));
  EXPECT_EQ(unit("en_US", "zh_CN"), unit("zh_CN", nullptr));
  // The two comparisons above would also hold if each side were wrong in the same way, so one unit
  // is pinned to its literal text.
  EXPECT_EQ(unit("zh_CN", nullptr), "万 HKD");
}

TEST_F(OptionEnquiryPageTest, TheExerciseChooserOffersTwoDaysAndTheButtonsFollowTheUser) {
  tap(page->exerciseChooser()->box());
  auto* pop = window->findChild<AlgoSelectPop*>();
  ASSERT_TRUE(pop);
  ASSERT_EQ(pop->rowCount(), 2);
  tap(pop->row(1));
  EXPECT_EQ(logic->state()->exerciseIndex, 1);
  EXPECT_EQ(page->exerciseChooser()->options().value, "T+1");
  EXPECT_TRUE(page->submitButton()->isVisible());
  // The user type is written straight into the state, and reset() is called before looking at the
  // page. With -1 both buttons have to be gone.
  logic->state()->organUserType = -1;
  logic->reset();
  EXPECT_FALSE(page->submitButton()->isVisible());
  EXPECT_FALSE(page->resetButton()->isVisible());
}

TEST_F(OptionEnquiryPageTest, SubmitSendsTheFormAndEnglishTextsFit) {
  logic->clickStock(QStringLiteral("600519_XSHG"));
  tap(page->chip(0, 4));
  tap(page->chip(1, 1));
  tap(page->submitButton());
  // take() also removes the request from the list. It is never answered, so the form is still
  // filled in when the language changes below.
  ASSERT_EQ(take("submit").size(), 1);
  save("zh");
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(page->chip(0, 4)->text(), "100%");
  EXPECT_TRUE(page->chip(0, 4)->ticked());  // rebuilt from the state
  save("en");
  // Every field's title reads whole: the underlying's ("Underly…") and the
  // notional's ("Notiona…") were cut at every window size.
  const QLabel* titles[] = {page->searchView()->labelBox(), page->principalField()->titleLabel(),
                            qobject_cast<QLabel*>(page->exerciseChooser()->titleLabel()),
                            page->remarkField()->titleLabel()};
  // Paired with `titles` by index, so both arrays must keep the same order and length. The Chinese
  // texts are the translation keys, and Texts::tr gives the English wording expected here.
  const char* keys[] = {"标的", "名义本金", "可行权日", "备注"};
  for (int i = 0; i < 4; ++i) {
    // The chooser's title comes through a qobject_cast, which gives null if it is not a QLabel.
    // The assertion ends the test before the pointer is used.
    ASSERT_TRUE(titles[i]) << keys[i];
    // A shortened title would differ from its translation and fail here. The next check limits how
    // far the font may be shrunk to make the text fit.
    EXPECT_EQ(titles[i]->text().toStdString(), Texts::tr(QString::fromUtf8(keys[i])).toStdString());
    EXPECT_GE(titles[i]->font().pixelSize(), TextFitting::kSmallestPx) << keys[i];
  }
}
