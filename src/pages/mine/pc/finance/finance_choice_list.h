#pragma once

#include "services/bean/finance/configuration_item.h"

#include <QColor>
#include <QList>
#include <QListView>

#include <functional>

class QStringListModel;

// A pop-up list of configuration choices: one row 30 high per item in list
// order, the "Content" shown (through `shown` where given: the server's
// wording in the chosen language); a tap hands the item, as sent, to
// `onChoose`. The financing forms' lists are built on it.
class FinanceChoiceList : public QListView {
 public:
  struct Look {
    int textPx = 12;
    QColor textColor;
    int textTop = 0;  // 0: centred in the row
  };

  FinanceChoiceList(const QList<ConfigurationItem>& items, Look look,
                    std::function<void(const ConfigurationItem&)> onChoose, QWidget* parent,
                    const std::function<QString(const QString&)>& shown = {});

  const QList<ConfigurationItem>& items() const { return items_; }
  // The tap on row `index`.
  void choose(int index);

  // 30 per item up to `maxRows` items, else `maxRows` rows (the rest scroll).
  static int popupHeight(qsizetype count, int maxRows);

 private:
  QList<ConfigurationItem> items_;
  std::function<void(const ConfigurationItem&)> onChoose_;
};
