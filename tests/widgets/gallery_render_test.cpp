#include "customers/customer_config_manager.h"
#include "gallery/gallery_renderer.h"
#include "gallery/layout_check.h"
#include "gallery/widget_scenes.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// Renders every control of the widget layer to PNG files in both themes and
// both languages, for a person to look at, and checks the sizes a reviewer
// would measure. QD_GALLERY_DIR keeps the pictures; otherwise they go to a
// temporary folder that is removed afterwards.
namespace {

TEST(GalleryTest, RendersEveryControlInBothThemesAndLanguages) {
  CustomerConfigManager::init();
  QTemporaryDir temp;
  const QString kept = qEnvironmentVariable("QD_GALLERY_DIR");
  const QString folder = kept.isEmpty() ? temp.path() : kept;
  GalleryRenderer renderer(folder);
  WidgetScenes::addAll(renderer);
  const GalleryRenderer::Result result = renderer.renderAll();
  EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join(", ").toStdString();
  EXPECT_TRUE(result.markupLabels.isEmpty()) << result.markupLabels.join("\n").toStdString();
  EXPECT_EQ(result.written.size(), renderer.sceneCount() * 4);

  struct Size {
    const char* scene;
    int width, height;  // 0: not fixed
  };
  const Size sizes[] = {
      {"common_dialog", 360, 0}, {"tip_dialog", 350, 0}, {"order_book", 320, 270}, {"check_code", 58, 28}};
  for (const Size& s : sizes) {
    for (const char* variant : {"_dark_zh_CN", "_light_en_US"}) {
      const QImage image(QDir(folder).filePath(QString::fromLatin1(s.scene) + variant + ".png"));
      ASSERT_FALSE(image.isNull()) << s.scene << variant;
      EXPECT_EQ(image.width(), s.width) << s.scene;
      if (s.height) {
        EXPECT_EQ(image.height(), s.height) << s.scene;
      }
    }
  }
}

// A panel whose content is taller than it until, some turns of the event
// loop later, it grows to hold it: as a layout request climbs one level of
// nested layouts a turn, so that the main window's body grows for a row deep
// in its page after a few turns.
class LateGrowingPanel final : public QWidget {
 public:
  LateGrowingPanel(int turnsLeft, QWidget* parent) : QWidget(parent), turnsLeft_(turnsLeft) {
    setFixedSize(200, 100);
    (new QWidget(this))->setGeometry(0, 0, 200, 300);
    nextTurn();
  }

 private:
  void nextTurn() {
    if (--turnsLeft_ > 0)
      QMetaObject::invokeMethod(
          this, [this] { nextTurn(); }, Qt::QueuedConnection);
    else
      setFixedSize(200, 300);
  }

  int turnsLeft_;
};

// A view is read once the work it posted has run, however many turns of the
// event loop that takes: the layout check read the main window at 1024 x 700
// on the option tab with its body still as high as before the request for
// quote and the chart went one under the other, and found the row past its
// tab and the chart's tabs out of reach, when its frame came late on a busy
// machine and left the body's growth to the last few turns.
TEST(GalleryTest, AViewIsReadOnceTheWorkItPostedHasRun) {
  CustomerConfigManager::init();
  QTemporaryDir temp;
  GalleryRenderer renderer(temp.path());
  QStringList findings;
  int inspected = 0;
  renderer.inspectInstead([&](const QString& scene, const QString& variant, QWidget* root, const QWidget* stage) {
    ++inspected;
    for (const LayoutCheck::Finding& finding : LayoutCheck(false, {}).inspect(root, stage))
      findings << LayoutCheck::describe(scene + QStringLiteral(" (") + variant + u')', finding);
  });
  renderer.add(QStringLiteral("late_growth"), [](QWidget* window) {
    auto* panel = new LateGrowingPanel(20, window);
    panel->show();
    return panel;
  });
  renderer.renderAll();
  EXPECT_EQ(inspected, 4);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The smoke run renders the gallery in parts side by side: together they
// must render every scene exactly once, whatever the number of parts.
TEST(GalleryTest, PartsTogetherRenderEverySceneOnce) {
  CustomerConfigManager::init();
  QTemporaryDir temp;
  const auto addScenes = [](GalleryRenderer& renderer) {
    for (int i = 0; i < 7; ++i) {
      renderer.add(QStringLiteral("scene%1").arg(i), [](QWidget* window) {
        auto* view = new QWidget(window);
        view->resize(8, 8);
        return view;
      });
    }
  };
  for (int count : {1, 2, 3, 7, 9}) {
    SCOPED_TRACE(count);
    QStringList all;
    for (int index = 0; index < count; ++index) {
      GalleryRenderer renderer(temp.path());
      addScenes(renderer);
      ASSERT_TRUE(renderer.setPart(index, count));
      all += renderer.renderAll().written;
    }
    EXPECT_EQ(all.size(), 7 * 4);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 7 * 4) << "no scene twice";
  }
  GalleryRenderer renderer(temp.path());
  EXPECT_FALSE(renderer.setPart(2, 2));
  EXPECT_FALSE(renderer.setPart(-1, 2));
  EXPECT_FALSE(renderer.setPart(0, 0));
}

}  // namespace
