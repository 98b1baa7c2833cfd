#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

// What a title-bar or toolbar button shows: texts, picture paths for each
// state, and an optional drop-down of further buttons.
struct BtnInfo {
  QString title;
  QColor color;
  QString id;
  QString image;
  QString selectedImage;
  QString hoverImage;
  QString selectedHoverImage;
  bool isSelected = false;
  bool hasDropDown = false;
  bool isDropDownOpen = false;
  QList<BtnInfo> children;
  QSize size;
  Qt::Alignment alignment = Qt::AlignCenter;
};
