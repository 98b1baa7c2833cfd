#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

struct BtnInfo;
class QDIconButton;
class QHBoxLayout;
class QPushButton;
class RadioListTileSuper;

// The 46-high bar above a trade list: a radio per tab (text keys), the
// refresh picture button, a stretch, then the list's action buttons. Texts
// are looked up again on `retitle`; colours taken again on `restyle`.
class ListTopBar final : public QWidget {
  Q_OBJECT
 public:
  ListTopBar(QStringList tabKeys, int chosen, std::function<void(int)> onTab, std::function<void()> onRefresh,
             QWidget* parent = nullptr);

  // An outlined action button titled by the text key `key`, at the bar's end.
  QPushButton* addAction(const QString& key, std::function<void()> onTap);
  void setChosen(int tab);
  void retitle();
  void restyle();

  // Puts the refresh button at the bar's right end, after the free space.
  void moveRefreshToEnd();
  // The refresh button's texts and pictures in the language in force.
  static BtnInfo refreshInfo();

  RadioListTileSuper* tab(int i) const { return tabs_.value(i); }
  QDIconButton* refreshButton() const { return refresh_; }

 private:
  void fitTabs();

  QStringList tabKeys_;
  QList<RadioListTileSuper*> tabs_;
  QDIconButton* refresh_ = nullptr;
  QHBoxLayout* row_ = nullptr;
  QList<QPair<QPushButton*, QString>> actions_;
};
