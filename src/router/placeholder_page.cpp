/*
 * Makes a blank widget that can be recognised by its object name.
 */
#include "router/placeholder_page.h"

PlaceholderPage::PlaceholderPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PlaceholderPage"));
}
