#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <utility>

class QScrollArea;
class QVBoxLayout;

// Base of the client's dialogs: a frameless modal dialog laid over the whole
// window with a dimmed backdrop and a panel in its centre. The backdrop
// either ignores taps (and then Escape too) or closes the dialog on a tap
// outside the panel. Open dialogs are kept in opening order so that the
// navigator can close the topmost ones.
class Dialog : public QDialog {
 public:
  enum class Backdrop { IgnoreTaps, CloseOnTapOutside };

  static constexpr int kEntryMs = 100;
  static constexpr int kDimAlpha = 110;
  // Room kept free around a panel as large as the window allows.
  static constexpr int kWindowMargin = 16;

  explicit Dialog(QWidget* window, Backdrop backdrop = Backdrop::IgnoreTaps);
  ~Dialog() override;

  // Shows the dialog over its window without blocking the caller.
  void present();
  // The one way to open a dialog: builds a D over `window` and presents it.
  template <class D, class... Args>
  static D* presentNew(QWidget* window, Args&&... args) {
    auto* dialog = new D(window, std::forward<Args>(args)...);
    dialog->present();
    return dialog;
  }

  Backdrop backdrop() const { return backdrop_; }
  // Whether the main window's F6 key may close this dialog.
  bool dismissibleByShortcut() const { return dismissibleByShortcut_; }
  void setDismissibleByShortcut(bool on) { dismissibleByShortcut_ = on; }

  // The centred panel holding the dialog's content; its width is fixed by
  // the subclass and its height follows the content, at most the window's
  // height less kWindowMargin above and below: a taller content scrolls under
  // its title bar, which stays in view.
  QWidget* panel() const { return panel_; }
  QVBoxLayout* panelLayout() const { return panelLayout_; }
  // Where the content scrolls once the window was too small for it; null before.
  QScrollArea* scrollArea() const { return scroll_; }

  // Dialogs shown now, the most recently opened last.
  static QList<Dialog*> openDialogs();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Escape closes a dialog that a tap outside closes, or one with a close
  // button (through that button, as a click would).
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Puts the panel back in the centre after its content changed.
  void centrePanel();

 private:
  // The content's height at the panel's width, all of it shown.
  int wholeHeight() const;
  // Moves what lies under the title bar into a scroll area, once.
  void scrollBody();

  Backdrop backdrop_;
  bool dismissibleByShortcut_ = true;
  QWidget* panel_;
  QVBoxLayout* panelLayout_;
  // Set once the content scrolls: the scroll area, what it holds, the
  // height of what stays above it and the panel's width without a bar.
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  int pinnedHeight_ = 0;
  int bodyWidth_ = 0;
};
