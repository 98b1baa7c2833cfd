#pragma once

#include <QByteArray>
#include <QSize>

// A bank logo's bytes judged before a picture reader sees them. The server
// names the logo, so what reading it may cost is bounded by what the bytes
// state, found without inflating or decoding anything.
namespace LogoBytes {

// Whether a logo may be of `format` (as QImageReader names a format it
// recognised by content): PNG, JPEG, GIF, BMP and icons, whose readers state
// the picture's size before they decode it. An SVG's size is known only once
// its whole text is parsed, and a compressed one inflates without bound first.
bool isLogoFormat(const QByteArray& format);

// `png` without its compressed text chunks ("zTXt" and "iTXt"): the PNG
// reader inflates each one it meets, up to 8 MB apiece and a thousand of them,
// while it reads the header (a 16 x 16 logo of 254 KB cost 1.26 GB and
// seconds), and a logo has no use for its texts. Empty when `png` is no PNG
// or a chunk runs past its end.
QByteArray withoutCompressedText(const QByteArray& png);

// The PNG pictures an icon (or cursor) file holds: Qt decodes each at the
// size its own header states, whatever the icon's directory says, inflating
// its texts as above.
struct IconPngs {
  QSize largest;  // invalid when there is none or the bytes are no icon
  // Whether one holds compressed text, or a chunk that runs past the bytes.
  bool refused = false;
};
IconPngs iconPngs(const QByteArray& bytes);

}  // namespace LogoBytes
