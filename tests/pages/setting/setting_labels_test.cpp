// Label columns of the settings tabs and dialogs: the Chinese widths stay as
// designed, other languages widen a column only as far as its texts need and
// the rows still fit their view.
#include "pages/setting/account_safety_page.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_login_pwd_page.h"
#include "pages/setting/modify_phone_page.h"
#include "setting_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>

#include <functional>
#include <set>

namespace {

class SettingLabelsTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(1000, 700);
    // QWidget::isVisible answers true only while every ancestor is shown, so with the window
    // hidden the rows of pages inside it would be skipped by the sibling check below.
    window.show();
  }

  struct View {
    const char* name;
    std::function<QWidget*(QWidget* window)> build;  // answers the widget that holds the rows
    // Distinct widths only: {70, 300} holds for any number of labels as long as both widths occur
    // and no third one does.
    std::set<int> chineseWidths;
  };

  static std::vector<View> views() {
    auto dialog = [](auto* page) {
      page->present();
      return page->panel();
    };
    auto tab = [](QWidget* page) {
      // The test window has no layout that would size a tab, so the width its rows must fit is set
      // here.
      page->setFixedWidth(528);
      page->show();
      return page;
    };
    // The builders copy dialog and tab, which are locals of this function and gone by the time a
    // builder runs.
    return {
        {"authorisation", [=](QWidget* w) { return dialog(new AuthorizeTradePage(w, false, {})); }, {70}},
        {"password", [=](QWidget* w) { return dialog(new ModifyLoginPwdPage(w, {})); }, {70}},
        {"e-mail", [=](QWidget* w) { return dialog(new ModifyEmailPage(w)); }, {50}},
        {"phone", [=](QWidget* w) { return dialog(new ModifyPhonePage(w)); }, {60}},
        {"account safety", [=](QWidget* w) { return tab(new AccountSafetyPage(w)); }, {70, 300}},
        {"basic information", [=](QWidget* w) { return tab(new BasicInfoPage(w)); }, {40}},
    };
  }

  QWidget* build(const View& view) {
    QWidget* holder = view.build(&window);
    drainEvents();
    // Applies any pending layout at once, so that the widths and positions read next are final.
    if (holder->layout()) holder->layout()->activate();
    return holder;
  }

  QWidget window;
};

TEST_F(SettingLabelsTest, ChineseColumnsKeepTheirDesignedWidths) {
  signIn();
  for (const View& view : views()) {
    SCOPED_TRACE(view.name);
    QWidget* holder = build(view);
    std::set<int> widths;
    // Pages built for earlier views are not deleted in between, so the search starts at this
    // view's holder and not at the window.
    for (QLabel* label : holder->findChildren<QLabel*>(QStringLiteral("formLabel"))) widths.insert(label->width());
    EXPECT_EQ(widths, view.chineseWidths);
  }
}

TEST_F(SettingLabelsTest, EnglishLabelsAreWholeAndRowsStayInside) {
  Texts::setLocale(QStringLiteral("en_US"));
  signIn();
  for (const View& view : views()) {
    SCOPED_TRACE(view.name);
    QWidget* holder = build(view);
    const QList<QLabel*> labels = holder->findChildren<QLabel*>(QStringLiteral("formLabel"));
    // Without a label the loop below would pass having checked nothing.
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* label : labels) {
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
          << label->text().toStdString();
      // The row's field follows the label inside the view.
      for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A sibling is in the label's row when its vertical centre lies between the label's top
        // and bottom. For a label from y 10 to 29, a field centred at 20 is checked and one
        // centred at 45 is skipped.
        if (!sibling->isVisible() || sibling->geometry().center().y() < label->geometry().top() ||
            sibling->geometry().center().y() > label->geometry().bottom())
          continue;
        // Geometry is relative to the direct parent, so the position is converted to the holder's
        // coordinates before the two rectangles are compared.
        const QRect inHolder(sibling->mapTo(holder, QPoint(0, 0)), sibling->size());
        EXPECT_TRUE(holder->rect().contains(inHolder)) << label->text().toStdString();
      }
    }
  }
}

}  // namespace
