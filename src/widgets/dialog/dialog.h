#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <utility>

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
  // the subclass and its height follows the content.
  QWidget* panel() const { return panel_; }
  QVBoxLayout* panelLayout() const { return panelLayout_; }

  // Dialogs shown now, the most recently opened last.
  static QList<Dialog*> openDialogs();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Puts the panel back in the centre after its content changed.
  void centrePanel();

 private:
  Backdrop backdrop_;
  bool dismissibleByShortcut_ = true;
  QWidget* panel_;
  QVBoxLayout* panelLayout_;
};
