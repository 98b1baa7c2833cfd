#pragma once

#include "picture_assets/picture_inventory.h"

#include <QImage>

namespace picture_assets {

// Paints one inventory entry at its stored resolution; a null image when the
// entry names a drawing that does not exist.
QImage paintPicture(const Entry& entry);

}  // namespace picture_assets
