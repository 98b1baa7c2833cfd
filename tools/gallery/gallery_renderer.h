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
  bool renderOne(const QString& name, const Scene& scene, const QString& file, QStringList& markupLabels);

  QString folder_;
  QList<std::pair<QString, Scene>> scenes_;
  int partIndex_ = 0;
  int partCount_ = 1;
};
