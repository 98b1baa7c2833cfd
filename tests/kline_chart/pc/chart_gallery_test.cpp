#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "gallery/chart_scenes.h"
#include "gallery/gallery_renderer.h"

// Every chart scene renders in both themes and both languages. With
// CHART_PNG_DIR set the pictures stay there for a person to look at.
TEST(ChartGalleryTest, EveryChartSceneRendersInEveryThemeAndLanguage) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString folder =
      qEnvironmentVariableIsEmpty("CHART_PNG_DIR") ? scratch.path() : qEnvironmentVariable("CHART_PNG_DIR");
  GalleryRenderer renderer(folder);
  ChartScenes::addAll(renderer);
  const GalleryRenderer::Result result = renderer.renderAll();
  EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join(", ").toStdString();
  EXPECT_EQ(result.written.size(), renderer.sceneCount() * 4);
}
