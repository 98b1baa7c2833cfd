#pragma once

#include <QString>

// What the history tab's frame shows: the notice, the chosen list, the date
// range of the next "查询" or "导出" and the search text as typed.
struct TradeHistoryState {
  enum ListType { kDeals = 0, kSummary = 1, kRecords = 2 };

  static constexpr double kNoticeAtStart = 26;
  static constexpr double kNotice = 28;

  double noticeHeight = kNoticeAtStart;  // 0: the notice is hidden
  QString startDate;                     // "yyyy-MM-dd"; empty: no range chosen
  QString endDate;
  int listIndex = kDeals;
  int historyListType = kDeals;
  QString searchText;
};
