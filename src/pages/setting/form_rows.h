#pragma once

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QWidget;

// Rows of the settings' small forms: a label of fixed width and its content.
namespace FormRows {

// A centred row of `label` (width `labelWidth`) and `content`; answers the
// row so that more can be added behind the content.
QHBoxLayout* add(QBoxLayout* column, const QString& label, int labelWidth, QWidget* content);

}  // namespace FormRows
