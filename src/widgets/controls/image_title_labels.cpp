/*
 * Makes the picture and title labels and holds the setters that change them later. Both makers
 * fill their label through the matching setter, so a new label and an updated one get their
 * content the same way.
 */
#include "widgets/controls/image_title_labels.h"

#include "utils/common/file_util.h"
#include "widgets/style/palette_colors.h"

#include <QLabel>
#include <QPixmap>

QLabel* ImageTitleLabels::image(const QString& path, QWidget* parent) {
  auto* label = new QLabel(parent);
  setImage(label, path);
  label->setAlignment(Qt::AlignCenter);
  // Taps go to the button underneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

QLabel* ImageTitleLabels::title(const QString& text, int fontSize, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps a title with markup characters from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = label->font();
  font.setPixelSize(fontSize);
  label->setFont(font);
  setTitle(label, text, color);
  return label;
}

void ImageTitleLabels::setImage(QLabel* label, const QString& path) {
  label->setPixmap(QPixmap(FileUtil::assetPath(path)));
}

void ImageTitleLabels::setTitle(QLabel* label, const QString& text, const QColor& color) {
  label->setText(text);
  PaletteColors::set(label, QPalette::WindowText, color);
}
