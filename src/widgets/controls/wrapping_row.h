#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLayout;

// A row of parts side by side where it has room for all of them, else one
// under another: a window narrower than the row scrolls its page down
// instead of sideways. The row asks its layout for the width of its widest
// part only.
class WrappingRow : public QWidget {
  Q_OBJECT
 public:
  // `lineHeight`: the height of each line, the row as high as its lines;
  // 0: as high as its parts make it.
  explicit WrappingRow(int lineHeight = 0, QWidget* parent = nullptr);

  void addWidget(QWidget* widget, int stretch = 0);
  void addLayout(QLayout* layout, int stretch = 0);
  // A new part whose own items lie side by side in the row returned (its
  // parentWidget() is the part).
  QHBoxLayout* addRow(QMargins margins, int spacing, int stretch = 0);
  bool wrapped() const { return wrapped_; }

  QSize minimumSizeHint() const override;
  // Its height follows its lines, not its width: a row hidden, and so never
  // placed for the width it would have, does not answer for that width with
  // the height of lines it would not have.
  bool hasHeightForWidth() const override { return false; }

 Q_SIGNALS:
  void wrapChanged(bool wrapped);

 protected:
  bool event(QEvent* event) override;

 private:
  // The width the parts shown need side by side.
  int sideBySideWidth() const;
  void place();

  QBoxLayout* box_;
  QList<int> stretches_;  // each part's stretch side by side
  int lineHeight_;
  bool wrapped_ = false;
};
