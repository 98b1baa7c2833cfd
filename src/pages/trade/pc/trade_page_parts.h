#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

// A rule of the trade page's frame, 1 px (or `thickness`) in the divider colour.
class TradeRule final : public QWidget {
 public:
  explicit TradeRule(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The left pane of the order and request-for-quote areas: a title row (a bar
// and the translated title), a thin rule, then `content`; a border on the right.
class TradeTitledPane final : public QWidget {
 public:
  static constexpr int kWidth = 590;
  static constexpr int kTitleHeight = 32;
  static constexpr int kContentHeight = 433;

  TradeTitledPane(QString titleKey, QWidget* content, QWidget* parent = nullptr);
  QString title() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString titleKey_;
};

// The icon at the right of a list tab row that collapses or expands the area
// above the lists; its arrows point the way the lists will grow.
class TradeExpandButton final : public QAbstractButton {
 public:
  static constexpr int kSize = 20;

  explicit TradeExpandButton(QWidget* parent = nullptr);
  void setExpanded(bool expanded);
  bool expanded() const { return expanded_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool expanded_ = false;
};
