#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

// The details box of a card of another bank: the label "详细信息" with an
// information icon (a tap opens the help panel) beside a 260 × 150 text box (250 outside zh_CN)
// whose border takes the focused-field colour while highlighted. At most 300 characters
// of a few units each (GraphemeText::fitted); a tap into the text and every edit are
// reported.
class MyBankOtherPage final : public QWidget {
 public:
  static constexpr int kHeight = 150;
  static constexpr int kLeading = 20;
  static constexpr int kLabelWidth = 80;
  static constexpr int kLabelHeight = 30;
  static constexpr int kIconSize = 16;
  static constexpr int kBoxWidth = 260;
  // Outside zh_CN the card form's labels are 110 wide ("Country/Region" is
  // 109) and its rows end 20 px before the dialog's right edge, as they start.
  static constexpr int kLabelWidthOther = 110;
  static constexpr int kBoxWidthOther = 250;
  static constexpr int kRadius = 5;
  static constexpr int kMaxLength = 300;
  static constexpr int kMaxLines = 8;

  struct Callbacks {
    std::function<void()> onLabel;
    std::function<void()> onTap;
    std::function<void(const QString&)> onChanged;
  };

  MyBankOtherPage(const QString& text, Callbacks callbacks, QWidget* parent);

  // The label column and box width in the current language; the card form's rows align to them.
  static int labelWidth();
  static int boxWidth();

  QPlainTextEdit* editor() const { return editor_; }
  QWidget* labelBox() const { return label_; }
  void setHighlighted(bool on);
  bool highlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The most characters the text may hold: the limit, or the longer text set before.
  qsizetype ceiling() const;
  // `entry`, about to replace the selection, fitted to the room left.
  QString fittedEntry(const QString& entry) const;
  void keepWithinLimit();
  void putBack(const QString& text, qsizetype position);

  Callbacks callbacks_;
  QWidget* label_;
  QPlainTextEdit* editor_;
  QString accepted_;
  qsizetype acceptedCharacters_ = 0;
  bool highlighted_ = false;
  bool applying_ = false;
};
