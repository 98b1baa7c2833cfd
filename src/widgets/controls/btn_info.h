#pragma once

#include <QColor>
#include <QList>
#include <QString>

// What a title-bar or toolbar button shows: texts, picture paths for each
// state, and an optional drop-down of further buttons.
struct BtnInfo {
  QString title;
  QString id;
  QString image;
  QString selectedImage;
  QString hoverImage;
  QString selectedHoverImage;
  bool isSelected = false;
  bool hasDropDown = false;
  bool isDropDownOpen = false;
  QList<BtnInfo> children;
  Qt::Alignment alignment = Qt::AlignCenter;
};
