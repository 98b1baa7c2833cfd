/*
 * Fills itself with the ground colour read at paint time, so a repaint follows the theme.
 */
#include "pages/mine/pc/mine_placeholder.h"

#include "pages/mine/pc/mine_colors.h"

#include <QPainter>

MinePlaceholder::MinePlaceholder(QWidget* parent) : QWidget(parent) {}

void MinePlaceholder::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), MineColors::current().background); }
