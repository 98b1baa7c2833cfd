#pragma once

#include <QList>
#include <QSize>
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
  // Runs the event loop for a few frames, and on until no frame's work is
  // left on the gallery's clock: views redraw, and fill what they build late,
  // at most once a frame (16 ms) after a change.
  static void settleFrames();

  // Instead of writing pictures, hands every built view to `inspector` (the
  // layout check): each window the scene shows (`root`: the gallery's own
  // window, `stage`, or a dialog over it), while its theme and language are set.
  using Inspector =
      std::function<void(const QString& scene, const QString& variant, QWidget* root, const QWidget* stage)>;
  void inspectInstead(Inspector inspector);
  // A scene that shows a dialog (its view in a window of its own) is seen
  // again over the gallery's window at each of `sizes`: by `inspector` when
  // inspecting (variant "<theme>, <locale>, <w>x<h>"), else pictured as
  // <scene>_<w>x<h>_<theme>_<locale>.png.
  void dialogsAlsoAt(QList<QSize> sizes, Inspector inspector);

  // The language switch pass, after the fresh builds: each scene built again
  // in the dark theme (what customers see) in each language, switched live by
  // `switchTo` (as the settings dialog switches) to the other language and
  // back, and pictured or inspected after each switch as a fresh build is:
  // <scene>_dark_<built>_to_<other>.png and
  // <scene>_dark_<built>_to_<other>_to_<built>.png, variants
  // "dark, <built> > <other>" and "dark, <built> > <other> > <built>".
  using LanguageSwitch = std::function<void(const QString& locale)>;
  void switchLanguagesToo(LanguageSwitch switchTo) { switchTo_ = std::move(switchTo); }

  // Whether a live language switch can meet a scene's view as it is
  // pictured. The language switches in the settings dialog, which the main
  // window opens: a switch meets the main window's views and that dialog.
  //   ByWindow: it meets a view in the gallery's window (a page, a part of
  //     one) and not a dialog over it (modal: closed while the settings are
  //     open);
  //   Never: a control pictured alone with the texts its scene gave it (the
  //     views holding it are pictured switched), an open popup (the tap on
  //     the settings closes it), a toast, the sign-in window (built anew
  //     after a sign-out);
  //   Shown: the settings dialog.
  enum class AtSwitch { ByWindow, Never, Shown };
  void add(const QString& name, Scene scene, AtSwitch atSwitch = AtSwitch::ByWindow);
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
  struct Entry {
    QString name;
    Scene scene;
    AtSwitch atSwitch;
  };
  // One picture or inspection of a built scene, after `before` (none: as
  // built); a language switch only where it can meet the view.
  struct Shot {
    std::function<void()> before;
    QString variant;  // "<theme>, <locale>..."
    QString file;
    bool switchesLanguage = false;
  };
  static bool meetsLanguageSwitch(AtSwitch atSwitch, const QWidget* view, const QWidget* window);
  void renderOne(const Entry& entry, const QList<Shot>& shots, Result& result);
  void switchLanguages(Result& result, const std::function<bool(const QString&)>& wanted,
                       const std::function<void()>& prepare);
  void seeDialogAtSizes(const QString& name, const Shot& shot, QWidget* dialog, QWidget* window, Result& result);

  QString folder_;
  QList<Entry> scenes_;
  int partIndex_ = 0;
  int partCount_ = 1;
  Inspector inspector_;
  QList<QSize> dialogSizes_;
  Inspector dialogInspector_;
  std::function<void()> reset_;
  LanguageSwitch switchTo_;
};
