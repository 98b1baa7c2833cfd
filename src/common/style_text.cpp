/*
 * Records the small-text mark as a dynamic property on the object itself; an unmarked object reads
 * as false.
 */
#include "common/style_text.h"

#include <QObject>
#include <QVariant>

namespace {

const char kSmallByDesign[] = "qdSmallByDesign";

}  // namespace

void StyleText::markSmallByDesign(QObject* widget) { widget->setProperty(kSmallByDesign, true); }

bool StyleText::isSmallByDesign(const QObject* widget) { return widget->property(kSmallByDesign).toBool(); }
