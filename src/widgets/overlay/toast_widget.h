#pragma once

#include "utils/seams/toast.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

// The toast of the desktop client: a rounded label near the bottom of the
// window that lets every input through and goes away by itself. It shows on
// top of what is open over the window: a dialog is a window of its own laid
// over it, whose backdrop would hide a label of the window beneath, so the
// label goes on the topmost dialog open over the window (within its panel,
// above its buttons: ToastPlacement), and when that dialog closes while the
// label shows, on to what is then on top. A long text wraps within the
// window (the dialog's panel) and shows at most kMaxLines lines, the last one
// ending with an ellipsis wherever anything was left out; only the start
// that such lines can hold is laid out, counted in whole characters and
// measured in the font, so a server's memo of any size or make-up costs a
// toast about the same. The console log keeps the whole text.
//
// Held notices (IToast::hold) show in a label of their own, one text a
// line, with no time limit; an ordinary notice shown meanwhile goes above
// them, and takes them along to the dialog it shows on.
class Toast final : public IToast {
 public:
  static constexpr int kDurationMs = 2000;
  // Between a toast and the bottom of the main window.
  static constexpr int kBottomMargin = 80;
  static constexpr int kPaddingH = 16;
  static constexpr int kPaddingV = 8;
  static constexpr int kFontSize = 14;
  static constexpr int kRadius = 6;
  // Room kept between a toast and each side of its window.
  static constexpr int kSideMargin = 40;
  static constexpr int kMaxLines = 3;
  // Between the held notices and an ordinary one above them.
  static constexpr int kHeldGap = 8;

  // `window`: where toasts show; none means the active window at each call.
  explicit Toast(QWidget* window = nullptr);
  ~Toast() override;

  void toast(const QString& text) override;
  int hold(const QString& text) override;
  void release(int id, Release how) override;
  // Takes the ordinary notice down now; answers whether one was shown.
  bool dismiss();

  // The label currently shown, or none.
  QLabel* currentLabel() const { return label_; }
  // The label of the held notices, or none.
  QLabel* heldLabel() const { return heldLabel_; }

  // What a toast over `window` shows on: the topmost dialog open over it
  // (one opened from a dialog over it included), else the window itself.
  // `closing`: a dialog on its way out, passed over.
  static QWidget* surfaceOver(QWidget* window, const QWidget* closing = nullptr);

 private:
  struct Held {
    int id = 0;
    QString text;
    bool releasing = false;  // goes once an ordinary notice's time is up
  };

  QWidget* hostWindow() const;
  // A notice's label showing `text` on `surface`, placed by a carrier.
  QLabel* showLabel(QWidget* host, QWidget* surface, const QString& text, bool held);
  // Shows the held texts on the top surface again (none: takes them down),
  // and the ordinary notice above them.
  void showHeld();
  // How far an ordinary notice goes up to clear the held ones.
  int heldLift() const;

  QPointer<QWidget> window_;
  QPointer<QLabel> label_;
  QString text_;  // the whole text of the label shown
  QList<Held> held_;
  QPointer<QLabel> heldLabel_;
  QObject releases_;  // context of the releases' timers
  int lastHold_ = 0;
};
