#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

// The details box of a card of another bank: the label "详细信息" with an
// information icon (a tap opens the help panel) beside a 260 × 150 text box
// whose border takes the focused-field colour while highlighted. At most 300 characters;
// a tap into the text and every edit are reported.
class MyBankOtherPage final : public QWidget {
 public:
  static constexpr int kHeight = 150;
  static constexpr int kLeading = 20;
  static constexpr int kLabelWidth = 80;
  static constexpr int kLabelHeight = 30;
  static constexpr int kIconSize = 16;
  static constexpr int kBoxWidth = 260;
  static constexpr int kRadius = 5;
  static constexpr int kMaxLength = 300;
  static constexpr int kMaxLines = 8;

  struct Callbacks {
    std::function<void()> onLabel;
    std::function<void()> onTap;
    std::function<void(const QString&)> onChanged;
  };

  MyBankOtherPage(const QString& text, Callbacks callbacks, QWidget* parent);

  QPlainTextEdit* editor() const { return editor_; }
  QWidget* labelBox() const { return label_; }
  void setHighlighted(bool on);
  bool highlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepWithinLimit();

  Callbacks callbacks_;
  QWidget* label_;
  QPlainTextEdit* editor_;
  QString accepted_;
  bool highlighted_ = false;
  bool applying_ = false;
};
