#pragma once

class ListTableView;
class ListTopBar;
class QWidget;

// Lays out a trade list page (its top bar above its table) and keeps both in
// the look and language in force: a theme switch restyles them, a language
// switch retitles the bar and the table's titles.
namespace ListPageFrame {
void assemble(QWidget* page, ListTopBar* bar, ListTableView* table);
}
