#pragma once

#include "services/bean/funds/city_model.h"
#include "services/bean/login/register_enum_info.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListView;
class QStringListModel;

// A pop-up list of the personal card form: one 30-high row per entry (12
// point, label colour, left margin 10) on the panel ground; a tap calls
// `onTap` with the row and leaves the panel open.
class CardPickPanel : public QWidget {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kRowHeight = 30;

  CardPickPanel(const QStringList& entries, std::function<void(int)> onTap, QWidget* parent = nullptr);

  QListView* list() const { return list_; }
  // 30 per entry up to `visibleRows`, beyond which the list scrolls.
  static int heightFor(int entries, int visibleRows);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringListModel* model_;
  QListView* list_;
};

// The four lists; a tap fires the list's event with the entry.
namespace CardPickers {

inline constexpr int kVisibleRows = 10;
inline constexpr int kVisibleCities = 9;

class MyPopCardListPage final : public CardPickPanel {
 public:
  explicit MyPopCardListPage(const QList<RegisterEnumInfo>& banks, QWidget* parent = nullptr);
};
// The card forms' country list (the settings' phone form has its own).
class MyPopCountryPage final : public CardPickPanel {
 public:
  explicit MyPopCountryPage(const QList<RegisterEnumInfo>& countries, QWidget* parent = nullptr);
};
class MyPopProvincePage final : public CardPickPanel {
 public:
  explicit MyPopProvincePage(const QList<CityModel>& provinces, QWidget* parent = nullptr);
};
class MyPopCityPage final : public CardPickPanel {
 public:
  explicit MyPopCityPage(const QList<CityModel>& cities, QWidget* parent = nullptr);
};

}  // namespace CardPickers
