#include "widgets/controls/kept_widgets.h"
#include "widgets/widget_test_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Shrinking keeps the first widgets as they are, hides the rest at once and
// deletes them only on the event loop's next turn; growing builds the missing
// ones by their index.
TEST(KeptWidgets, FitsTheCountKeepingTheFirstAndLettingTheRestGoLater) {
  const std::unique_ptr<QWidget> window = makeTestWindow(200, 100);
  QList<QLabel*> labels;
  QList<qsizetype> made;
  const auto make = [&](qsizetype i) {
    made << i;
    auto* label = new QLabel(QString::number(i), window.get());
    label->show();
    return label;
  };

  EXPECT_TRUE(KeptWidgets::fit(labels, 3, make));
  EXPECT_EQ(made, (QList<qsizetype>{0, 1, 2}));
  const QList<QLabel*> first = labels;

  EXPECT_FALSE(KeptWidgets::fit(labels, 3, make));
  EXPECT_EQ(labels, first);

  const QPointer<QLabel> gone = first[2];
  EXPECT_TRUE(KeptWidgets::fit(labels, 2, make));
  EXPECT_EQ(labels, first.mid(0, 2));
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(gone);

  made.clear();
  EXPECT_TRUE(KeptWidgets::fit(labels, 4, make));
  EXPECT_EQ(made, (QList<qsizetype>{2, 3}));
  EXPECT_EQ(labels.mid(0, 2), first.mid(0, 2));
  EXPECT_EQ(labels.size(), 4);
}

}  // namespace
