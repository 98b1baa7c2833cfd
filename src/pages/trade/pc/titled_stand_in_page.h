#pragma once

#include <QString>
#include <QWidget>

// A page of the trade page that later work fills: its title, centred in the
// muted text colour, so that the tab it belongs to reads as intended.
class TitledStandInPage : public QWidget {
 public:
  explicit TitledStandInPage(QString titleKey, QWidget* parent = nullptr);

  // The translated title.
  QString title() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString titleKey_;
};
