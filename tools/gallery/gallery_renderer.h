#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Renders views offscreen to PNG files, every view in the dark and the light
// theme and in Chinese and English, for a person to look at:
//   <folder>/<scene>_<dark|light>_<zh_CN|en_US>.png
// A scene builds its view inside the given window (parented to it, or a
// dialog over it) and answers the widget to picture.
class GalleryRenderer {
 public:
  using Scene = std::function<QWidget*(QWidget* window)>;

  static constexpr int kWindowWidth = 900;
  static constexpr int kWindowHeight = 700;

  explicit GalleryRenderer(QString folder);

  // Scenes are built at a still instant (StillClock) with seeded chance
  // (Seams::random), both set afresh for each scene, and text cursors do
  // not blink: two runs write the same bytes. A scene that pictures a moment
  // of an animation moves the clock on itself.
  static void advanceClock(qint64 ms);
  // Runs before each scene is built: puts process-wide state back (the page
  // controllers a scene registered), so that a scene shows the same whether
  // or not others ran before it in the process.
  void resetBeforeEachScene(std::function<void()> reset) { reset_ = std::move(reset); }

  // Runs the event loop until `done` (a worker's reply arrived), at most a
  // few seconds; false when it never came.
  static bool settleUntil(const std::function<bool()>& done);

  // Instead of writing pictures, hands every built view to `inspector` (the
  // layout check): each window the scene shows (`root`: the gallery's own
  // window, `stage`, or a dialog over it), while its theme and language are set.
  using Inspector =
      std::function<void(const QString& scene, const QString& variant, QWidget* root, const QWidget* stage)>;
  void inspectInstead(Inspector inspector);

  void add(const QString& name, Scene scene);
  int sceneCount() const { return scenes_.size(); }
  // Renders only part `index` (from 0) of `count` parts: every count-th
  // scene from the index-th on, so that parts can run side by side and
  // together render every scene once. False (and no change) for a part
  // that does not exist.
  bool setPart(int index, int count);

  struct Result {
    QStringList written;  // file paths
    QStringList failed;   // scene names with theme and language
    // Labels that would show a text holding markup as markup (automatic
    // text format): "<scene>: <label>". Server and user texts must never be
    // read as rich text (a tag could load local files).
    QStringList markupLabels;
  };
  // The stored theme and the language are put back afterwards.
  Result renderAll();

 private:
  bool renderOne(const QString& name, const QString& variant, const Scene& scene, const QString& file, Result& result);

  QString folder_;
  QList<std::pair<QString, Scene>> scenes_;
  int partIndex_ = 0;
  int partCount_ = 1;
  Inspector inspector_;
  std::function<void()> reset_;
};
