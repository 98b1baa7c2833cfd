#pragma once

#include "picture_assets/line_icons.h"

// The brand's larger pictures: monogram logos, the title-bar mark, the
// sign-in picture, the update picture and the two account placeholders.
namespace picture_assets::brand_pictures {

// The drawing of that name, or nullptr.
line_icons::Drawing find(const QString& name);

}  // namespace picture_assets::brand_pictures
