#include "pages/main/navigation_rail.h"
#include "widgets/widget_test_window.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

QList<BtnInfo> railItems(const QStringList& titles) {
  QList<BtnInfo> items;
  for (const QString& title : titles) {
    BtnInfo info;
    info.title = title;
    info.id = title + QStringLiteral("Item");
    items << info;
  }
  return items;
}

}  // namespace

// The rail keeps its buttons over an update: a tapped item whose handler
// moves the selection (the controller redraws the rail at once) is not
// deleted inside its own click, and every item shows its new title.
TEST(NavigationRailTest, AnUpdateKeepsTheButtonsAndATappedOneSurvivesItsHandler) {
  auto window = makeTestWindow(80, 400);
  auto* rail = new NavigationRail(window.get());
  rail->setItems(railItems({"a", "b", "c"}), 0);
  rail->show();
  drainEvents();
  const QList<QAbstractButton*> before{rail->item(0), rail->item(1), rail->item(2)};
  QList<int> chosen;
  QObject::connect(rail, &NavigationRail::itemChosen, rail, [&](int i) {
    chosen << i;
    rail->setItems(railItems({"A", "B", "C"}), i);
  });
  QPointer<QAbstractButton> tapped = rail->item(1);
  tap(tapped);
  drainEvents();
  ASSERT_FALSE(tapped.isNull());
  EXPECT_EQ(chosen, QList<int>{1});
  EXPECT_EQ((QList<QAbstractButton*>{rail->item(0), rail->item(1), rail->item(2)}), before);
  EXPECT_EQ(rail->item(1)->text(), "B");
  EXPECT_EQ(rail->item(1)->objectName(), "BItem");

  rail->setItems(railItems({"A", "B"}), 0);
  drainEvents();
  EXPECT_EQ(rail->item(1), before[1]);
  EXPECT_EQ(rail->item(2), nullptr);
}

// The main window redraws the rail at every frame its controller asks for
// (live index quotes among them): a button whose look did not change keeps
// its picture (read from its file when set) and only the moved selection
// sets new ones.
TEST(NavigationRailTest, AFrameWithNothingChangedSetsNoPicture) {
  auto window = makeTestWindow(80, 400);
  auto* rail = new NavigationRail(window.get());
  QList<BtnInfo> items = railItems({"a", "b", "c"});
  for (qsizetype i = 0; i < items.size(); ++i) {
    items[i].image = QStringLiteral("assets/pc/images/nav_icon_setup.png");
    items[i].selectedImage = QStringLiteral("assets/pc/images/message_normal.png");
  }
  rail->setItems(items, 0);
  const auto pictures = [rail] {
    return QList<qint64>{rail->item(0)->icon().cacheKey(), rail->item(1)->icon().cacheKey(),
                         rail->item(2)->icon().cacheKey()};
  };
  const QList<qint64> first = pictures();
  rail->setItems(items, 0);
  EXPECT_EQ(pictures(), first);
  rail->setItems(items, 1);
  const QList<qint64> moved = pictures();
  EXPECT_NE(moved[0], first[0]);
  EXPECT_NE(moved[1], first[1]);
  EXPECT_EQ(moved[2], first[2]);
}

// The rail is as wide as its widest title in the language shown: after the
// titles change in place (a live language switch) it is as wide as a rail
// given those titles first, both ways; it stayed at the old titles' width,
// cutting "Markets" after Chinese and too wide after English.
TEST(NavigationRailTest, TitlesSetAgainGiveTheWidthOfARailBuiltWithThem) {
  const QStringList chinese{QStringLiteral("行情"), QStringLiteral("自选"), QStringLiteral("交易")};
  const QStringList english{QStringLiteral("Markets"), QStringLiteral("Watch\nList"), QStringLiteral("Trading")};
  auto window = makeTestWindow(120, 400);
  auto* rail = new NavigationRail(window.get());
  rail->setItems(railItems(chinese), 0);
  rail->show();
  drainEvents();
  for (const QStringList& titles : {english, chinese}) {
    rail->setItems(railItems(titles), 0);
    drainEvents();
    NavigationRail fresh(window.get());
    fresh.setItems(railItems(titles), 0);
    EXPECT_EQ(rail->minimumWidth(), fresh.minimumWidth()) << titles.first().toStdString();
  }
  NavigationRail wide(window.get());
  wide.setItems(railItems(english), 0);
  EXPECT_GT(wide.minimumWidth(), rail->minimumWidth());
}
