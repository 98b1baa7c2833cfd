#pragma once

#include <QList>
#include <QString>
#include <Qt>

// One column of a history table: its title (a text key; empty for a gap)
// and its width, either fixed pixels or a share of what the fixed columns
// leave.
struct HistoryColumn {
  int id = 0;  // what the column shows, in its model's terms
  QString titleKey;
  int width = 0;
  bool fixed = false;
  Qt::Alignment align = Qt::AlignLeft;
  // The widest value the column is expected to show, whole however narrow
  // the table (a code of six digits); the table scrolls sideways instead.
  QString widest;

  HistoryColumn showingWhole(const QString& value) const {
    HistoryColumn wider = *this;
    wider.widest = value;
    return wider;
  }

  static HistoryColumn px(int id, const char* titleKey, int pixels, Qt::Alignment align = Qt::AlignLeft) {
    return {id, QString::fromUtf8(titleKey), pixels, true, align, {}};
  }
  static HistoryColumn share(int id, const char* titleKey, int share, Qt::Alignment align = Qt::AlignLeft) {
    return {id, QString::fromUtf8(titleKey), share, false, align, {}};
  }
};

namespace HistoryColumns {

// Pixel widths of `columns` across `available` pixels: fixed columns keep
// theirs, the shares split the rest (never below 0), rounded so the row is
// filled exactly; no column is narrower than its entry of `minimums` (a
// column without one has none), the shares then split what is left.
QList<int> widths(const QList<HistoryColumn>& columns, int available, const QList<int>& minimums = {});
// The sum of the fixed widths (the width of a table of fixed columns only).
int fixedWidth(const QList<HistoryColumn>& columns);

}  // namespace HistoryColumns
