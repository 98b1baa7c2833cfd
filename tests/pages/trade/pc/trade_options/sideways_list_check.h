#pragma once

#include "gallery/layout_check.h"
#include "support/event_loop_wait.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// An option list in the lists area of the smallest window the pages are
// laid out for (680 px), of the laptop's (1020) and of a full-screen window
// (1500), in both languages, read as the gallery's layout check reads a view:
// no text cut, none cut to too little of itself, and the same scrolled to
// the end of its rows.
namespace SidewaysListCheck {

struct Case {
  const char* locale;
  int width;
  std::optional<bool> scrolls;  // whether the rows are wider than the list
};
inline const Case kCases[] = {{"zh_CN", 680, true},          {"en_US", 680, true},   {"zh_CN", 1020, std::nullopt},
                              {"en_US", 1020, std::nullopt}, {"zh_CN", 1500, false}, {"en_US", 1500, false}};

// For each case: the language switched live, `page` (in `window`) `width` by
// `height`, the list's strip shown as the case says, nothing found; then the
// list scrolled to the end of its rows, nothing found, and `atEnd` run there.
inline void run(QWidget* window, QWidget* page, int height, QAbstractScrollArea* list, const QStringList& data,
                const std::function<void()>& atEnd) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << c.width);
    Texts::setLocale(QString::fromLatin1(c.locale));
    DisplayChanges::announceLanguage();
    window->resize(c.width, height);
    page->resize(c.width, height);
    drainEvents();
    QScrollBar* strip = list->horizontalScrollBar();
    if (c.scrolls) {
      EXPECT_EQ(strip->isVisible() && strip->maximum() > 0, *c.scrolls);
    }
    const LayoutCheck check(c.locale != QLatin1String("zh_CN"), data);
    const auto findings = [&] {
      QStringList found;
      for (const LayoutCheck::Finding& f : check.inspect(window)) found << LayoutCheck::describe("list", f);
      return found.join(u'\n').toStdString();
    };
    EXPECT_EQ(findings(), "");
    strip->setValue(strip->maximum());
    drainEvents();
    EXPECT_EQ(findings(), "") << "scrolled to the end";
    atEnd();
    strip->setValue(0);
  }
}

}  // namespace SidewaysListCheck
