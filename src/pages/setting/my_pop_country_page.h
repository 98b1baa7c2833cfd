#pragma once

#include "services/bean/login/register_enum_info.h"

#include <QList>
#include <QWidget>

#include <functional>

class QListView;

// The country pop of the phone change: one 20-high row "(+code)name" per
// entry in list order, scrolling when longer than the pop. A tap on a row
// calls `onChosen` with its entry.
class MyPopCountryPage final : public QWidget {
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kFontSize = 12;
  static constexpr int kWidth = 225;
  static constexpr int kMaxHeight = 300;
  static constexpr int kScrollingFrom = 16;

  MyPopCountryPage(const QList<RegisterEnumInfo>& countries, std::function<void(const RegisterEnumInfo&)> onChosen,
                   QWidget* parent = nullptr);

  // 300 for 16 or more entries, else 20 per entry.
  static int popHeight(qsizetype entries);
  static QString rowText(const RegisterEnumInfo& country);

  QListView* list() const { return list_; }

 private:
  QList<RegisterEnumInfo> countries_;
  QListView* list_;
};
