#include "main_window_fixture.h"
#include "open_dialog.h"

#include "pages/main/main_state.h"
#include "pages/main/navigation_rail.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/stock/stock_heads.h"
#include "pages/stock/stock_page.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// A customer switches the language in the settings over the signed-in window.
class LanguageSwitchFlowTest : public MainWindowFixture {
 protected:
  static void tap(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    drainEvents();
  }

  SettingDialog* openSettings() {
    QApplication::setActiveWindow(window.get());
    tap(page->rail()->gear());
    return openDialog<SettingDialog>();
  }

  // The display tab's language choice tapped: 0 Chinese, 1 English.
  static void chooseLanguage(SettingDialog* dialog, int choice) {
    tap(dialog->headline()->tabRow()->items().at(2));
    auto* display = dynamic_cast<SettingDisplayPage*>(dialog->headline()->currentTab());
    ASSERT_NE(display, nullptr);
    tap(display->languageChoices().at(choice));
    ASSERT_TRUE(waitUntil([choice] { return Texts::isChineseLocale() == (choice == 0); }));
  }
};

// Chosen in the settings, the language reaches the open dialog at once (its
// title and tab titles) and the pages built before: the stock page's order
// button takes the width a head built in that language has, its title whole,
// and the rail's titles show whole; and back.
TEST_F(LanguageSwitchFlowTest, ChosenInTheSettingsTheOpenWindowFollows) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  tap(page->rail()->item(MainState::kStock));
  auto* stock = qobject_cast<StockPage*>(page->page(MainState::kStock));
  ASSERT_NE(stock, nullptr);
  for (const int choice : {1, 0}) {
    SCOPED_TRACE(choice);
    SettingDialog* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    chooseLanguage(dialog, choice);
    drainEvents();
    EXPECT_EQ(dialog->titleBar()->titleLabel()->text().toStdString(), Texts::tr(QStringLiteral("设置")).toStdString());
    const QStringList titles = SettingHeadlineLogic::titles();
    for (int i = 0; i < titles.size(); ++i) {
      EXPECT_EQ(dialog->headline()->tabRow()->items().at(i)->findChild<QLabel*>("segmentTitle")->text(), titles.at(i));
    }
    tap(dialog->titleBar()->findChild<CrossButton*>());
    ASSERT_TRUE(waitUntil([] { return Dialog::openDialogs().isEmpty(); }));

    const QString order = Texts::tr(QStringLiteral("下单"));
    QDClickImageAndTitleBtn* button = stock->chartHead()->orderButton();
    ASSERT_TRUE(waitUntil([&] { return button->titleLabel()->text() == order; }));
    drainEvents();
    StockChartHead fresh({});
    fresh.refresh(*stock->state(), 2);
    EXPECT_EQ(button->width(), fresh.orderButton()->width());
    EXPECT_GE(button->titleLabel()->width(), button->titleLabel()->sizeHint().width()) << order.toStdString();
    for (int i = 0; i <= MainState::kMine; ++i) {
      QAbstractButton* item = page->rail()->item(i);
      EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
    }
  }
}

}  // namespace
