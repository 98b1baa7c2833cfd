/*
 * Draws the small line icons and finds them by name. Nearly every icon first maps the picture's
 * centred square onto a 24-unit grid through toGrid(), often by way of outline(), and then draws
 * with fixed grid coordinates; the check box and the switch use the picture's own units instead.
 * Colours come from the Ink or are fixed per icon, and a selected Ink changes the fill or the
 * shape of some icons. The mapping adds to the painter's transform and is not undone, so it may
 * run once per drawing, and the caller must supply a fresh or restored painter.
 */
#include "picture_assets/line_icons.h"

#include <QHash>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace picture_assets::line_icons {

namespace {

// The coordinates in the icons are written for this grid. Changing the number alone would shrink
// or crop them all.
constexpr qreal kGrid = 24.0;

// Maps the picture's centred square onto the grid and answers the stroke
// width in grid units: about 1.5 pixels at 16, thicker up to 2.4 pixels.
qreal toGrid(QPainter& p, const QSizeF& size) {
  // The size must not be empty, because the side ends up as a divisor. The shift comes before the
  // scale so that it counts in picture units: 32 by 24 gives a side of 24 and a shift of 4 to the
  // right.
  const qreal side = std::min(size.width(), size.height());
  p.translate((size.width() - side) / 2, (size.height() - side) / 2);
  p.scale(side / kGrid, side / kGrid);
  // A side of 16 gives 1.45 pixels, which is 2.18 grid units. A side of 48 would give 4.36, is
  // held at 2.4, and comes to 1.2 units.
  const qreal strokePx = std::clamp(side / 11.0, 1.3, 2.4);
  return strokePx * kGrid / side;
}

// Chosen rail icons carry a soft fill of their own colour.
QBrush softFill(const Ink& ink) {
  // Unselected icons get no brush at all, so whatever lies beneath shows through. The alpha
  // replaces the one the line colour had; it is not multiplied with it.
  if (!ink.selected()) return Qt::NoBrush;
  QColor soft = ink.line;
  soft.setAlphaF(0.25);
  return soft;
}

// The usual first step of an icon: grid, stroke pen and no fill. Icons that change the pen later,
// or size a dot by the stroke, ask for the width through the pointer; the others leave it null.
void outline(QPainter& p, const QSizeF& size, const QColor& color, qreal* width = nullptr) {
  const qreal w = toGrid(p, size);
  p.setPen(roundPen(color, w));
  p.setBrush(Qt::NoBrush);
  if (width) *width = w;
}

void personPlus(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInAccent);
  p.drawEllipse(QPointF(9.5, 8), 3.6, 3.6);
  QPainterPath shoulders;
  shoulders.moveTo(3, 20.5);
  // The box is centred on (9.5, 20.5), so the arc starts exactly at the moveTo() point and goes
  // clockwise over the top. The path stays open at the bottom.
  shoulders.arcTo(QRectF(3, 14, 13, 13), 180, -180);
  p.drawPath(shoulders);
  p.drawLine(QPointF(19.5, 6.5), QPointF(19.5, 13.5));
  p.drawLine(QPointF(16, 10), QPointF(23, 10));
}

void padlock(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInAccent);
  p.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2.5, 2.5);
  QPainterPath shackle;
  shackle.moveTo(8, 10.5);
  shackle.lineTo(8, 7.5);
  // Begins where the left leg ends, at (8, 7.5), and comes down at (16, 7.5). Both legs stand on
  // the body's top edge at 10.5.
  shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
  shackle.lineTo(16, 10.5);
  p.drawPath(shackle);
  p.drawLine(QPointF(12, 15), QPointF(12, 17.5));
}

void envelope(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInAccent);
  p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2.5, 2.5);
  // The flap starts one unit inside the body's sides and meets in the middle at x = 12.
  p.drawPolyline(QPolygonF{{4, 7.5}, {12, 13}, {20, 7.5}});
}

void key(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInAccent);
  p.drawEllipse(QPointF(8, 12), 4.5, 4.5);
  // The shaft begins on the ring's right edge, 8 + 4.5 = 12.5. The two short strokes below it are
  // the teeth.
  p.drawLine(QPointF(12.5, 12), QPointF(21.5, 12));
  p.drawLine(QPointF(18, 12), QPointF(18, 15.5));
  p.drawLine(QPointF(21.5, 12), QPointF(21.5, 15));
}

void clear(QPainter& p, const QSizeF& size, const Ink& ink) {
  // Calls toGrid() directly because the disc is filled without an outline; the width is kept for
  // the white cross. The disc's grey depends on the theme flag, not on the ink's line colour.
  const qreal w = toGrid(p, size);
  p.setPen(Qt::NoPen);
  p.setBrush(ink.dark ? QColor::fromRgba(0xFFA0ABB5) : QColor::fromRgba(0xFFBBBBBB));
  p.drawEllipse(QPointF(12, 12), 10, 10);
  p.setPen(roundPen(Qt::white, w));
  p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
  p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

void eyeOpen(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInGrey);
  QPainterPath eye;
  eye.moveTo(2, 12);
  // A quadratic curve reaches only halfway to its control point. The lids therefore peak at 7 and
  // 17, which leaves room for the iris of radius 3.
  eye.quadTo(12, 2, 22, 12);
  eye.quadTo(12, 22, 2, 12);
  p.drawPath(eye);
  p.drawEllipse(QPointF(12, 12), 3, 3);
}

void eyeClosed(QPainter& p, const QSizeF& size, const Ink&) {
  outline(p, size, plain::kSignInGrey);
  QPainterPath lid;
  lid.moveTo(2.5, 9.5);
  // The lid's lowest point is at 14.25, so the middle lash starts right beneath it at 14.3.
  lid.quadTo(12, 19, 21.5, 9.5);
  p.drawPath(lid);
  p.drawLine(QPointF(6, 13), QPointF(4.3, 15.8));
  p.drawLine(QPointF(12, 14.3), QPointF(12, 17.6));
  p.drawLine(QPointF(18, 13), QPointF(19.7, 15.8));
}

void magnifier(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
  // The handle starts just outside the lens, whose edge crosses the diagonal at about 15.1.
  p.drawLine(QPointF(15.5, 15.5), QPointF(20.5, 20.5));
}

// Drawn in logical pixels: boxes are 14 or 15 wide and want crisp edges.
void checkBox(QPainter& p, const QSizeF& size, const Ink& ink) {
  // A stroke one unit wide is centred on its path. The inset of a half puts it on whole pixels: a
  // 14-wide box runs from 0.5 to 13.5.
  const QRectF box = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
  if (ink.selected()) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    // There is no outline here, so the inset is taken back and the filled box covers the same area
    // as a stroked one.
    p.drawRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), 2.5, 2.5);
    p.setPen(roundPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    // The tick is given in fractions of the box, so it keeps its shape at each box size.
    p.drawPolyline(QPolygonF{{box.left() + box.width() * 0.24, box.top() + box.height() * 0.52},
                             {box.left() + box.width() * 0.43, box.top() + box.height() * 0.71},
                             {box.left() + box.width() * 0.77, box.top() + box.height() * 0.32}});
    return;
  }
  // Plain boxes sit on either theme: the neutral grey reads on both.
  const QColor edge = ink.line == plain::kGrey ? plain::kGrey : themeColor("COLOR_67737D_ADB5BE", ink.dark);
  p.setPen(QPen(edge, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 2.5, 2.5);
}

void bell(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  QPainterPath dome;
  dome.moveTo(6, 17);
  dome.lineTo(6, 11);
  // Joins the two sides at y = 11, the middle of the arc's box. The path is closed along the rim
  // so that the soft fill of a chosen bell has a straight lower edge.
  dome.arcTo(QRectF(6, 4.5, 12, 13), 180, -180);
  dome.lineTo(18, 17);
  dome.closeSubpath();
  p.setBrush(softFill(ink));
  p.drawPath(dome);
  p.drawLine(QPointF(4, 17), QPointF(20, 17));
  p.drawLine(QPointF(12, 2.5), QPointF(12, 4.5));
  p.setBrush(Qt::NoBrush);
  // drawArc() counts in sixteenths of a degree, unlike arcTo(). From 180 degrees a positive sweep
  // passes through the bottom, which gives the clapper hanging below the rim.
  p.drawArc(QRectF(9.5, 17.5, 5, 4), 180 * 16, 180 * 16);
}

void marketChart(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.setBrush(softFill(ink));
  // The frame is painted before the price line, so the soft fill of a chosen icon lies under it.
  p.drawRoundedRect(QRectF(3, 3.5, 18, 17), 3, 3);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{{6.5, 15.5}, {10, 11.5}, {13, 14}, {17.5, 8.5}});
}

void star(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  QPolygonF points;
  for (int i = 0; i < 10; ++i) {
    // Even corners are tips, odd ones the notches between them.
    const qreal radius = i % 2 == 0 ? 9.5 : 4.4;
    const qreal angle = -M_PI / 2 + i * M_PI / 5;
    // The centre is lowered to 12.8 because a star reaches less far down than up: its tips span
    // 3.3 to about 20.5, close to the middle of the grid.
    points << QPointF(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
  }
  p.setBrush(softFill(ink));
  p.drawPolygon(points);
}

void candles(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawLine(QPointF(8, 3), QPointF(8, 21));
  p.drawLine(QPointF(16, 5), QPointF(16, 19));
  const QColor ground = themeColor("COLOR_1E1F22_F7F9FB", ink.dark);
  // The bodies need a solid fill to hide the wicks drawn before them. That is why the unselected
  // icon uses the ground colour instead of no brush, and the selected one the full line colour
  // instead of the soft fill.
  p.setBrush(ink.selected() ? QBrush(ink.line) : QBrush(ground));
  // Each body is centred on its wick: 5 + 3 = 8 and 13 + 3 = 16.
  p.drawRoundedRect(QRectF(5, 7, 6, 9), 1.2, 1.2);
  p.drawRoundedRect(QRectF(13, 10, 6, 6), 1.2, 1.2);
}

void exchange(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawLine(QPointF(4, 8), QPointF(20, 8));
  p.drawPolyline(QPolygonF{{16, 4}, {20, 8}, {16, 12}});
  // The lower arrow is the upper one turned by half a circle around (12, 12).
  p.drawLine(QPointF(20, 16), QPointF(4, 16));
  p.drawPolyline(QPolygonF{{8, 12}, {4, 16}, {8, 20}});
}

void person(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.setBrush(softFill(ink));
  p.drawEllipse(QPointF(12, 8), 4.2, 4.2);
  QPainterPath shoulders;
  shoulders.moveTo(4, 21);
  shoulders.arcTo(QRectF(4, 14.5, 16, 13), 180, -180);
  // Closed, unlike the shoulders of the icon with the plus, because this one can carry the soft
  // fill and needs a base line.
  shoulders.closeSubpath();
  p.drawPath(shoulders);
}

void gear(QPainter& p, const QSizeF& size, const Ink& ink) {
  qreal w = 0;
  outline(p, size, ink.line, &w);
  const QPointF c(12, 12);
  // The teeth use a wide pen with flat caps, so that they end square. Their width is fixed in grid
  // units and does not follow the stroke width.
  p.setPen(QPen(ink.line, 3.2, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 8; ++i) {
    const qreal a = i * M_PI / 4;
    // Eight teeth, 45 degrees apart, run from radius 5.5 to 9. They start inside the ring of
    // radius 6.6, so that tooth and ring join.
    p.drawLine(c + QPointF(5.5 * std::cos(a), 5.5 * std::sin(a)), c + QPointF(9 * std::cos(a), 9 * std::sin(a)));
  }
  // Back to the normal stroke for the ring and the hub; this is why the width was asked for above.
  p.setPen(roundPen(ink.line, w));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 6.6, 6.6);
  p.drawEllipse(c, 2.6, 2.6);
}

void orderTicket(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawRoundedRect(QRectF(4.5, 3, 13, 18), 2.5, 2.5);
  p.drawLine(QPointF(8, 8), QPointF(14, 8));
  p.drawLine(QPointF(8, 12), QPointF(12, 12));
  // The slanted stroke crosses the ticket's right edge at (17.5, 17.5).
  p.drawLine(QPointF(14.5, 20.5), QPointF(21.5, 13.5));
}

// Leaves the painter on the grid, which signalLost() builds on. The stroke width is ignored, as
// the bars are filled without an outline.
void signalBars(QPainter& p, const QSizeF& size, const QColor& color, qreal alpha) {
  toGrid(p, size);
  QColor bar = color;
  bar.setAlphaF(alpha);
  p.setPen(Qt::NoPen);
  p.setBrush(bar);
  for (int i = 0; i < 4; ++i) {
    // Heights are 5, 9.5, 14 and 18.5, all standing on y = 21, so the tallest bar reaches up to
    // 2.5.
    const qreal h = 5 + i * 4.5;
    p.drawRoundedRect(QRectF(3 + i * 5, 21 - h, 3.2, h), 1, 1);
  }
}

void signalOk(QPainter& p, const QSizeF& size, const Ink&) { signalBars(p, size, plain::kGreen, 1.0); }

void signalLost(QPainter& p, const QSizeF& size, const Ink&) {
  signalBars(p, size, plain::kGrey, 0.55);
  // The grid is already set by signalBars(); mapping again would scale twice. The red cross takes
  // the free corner above the two short bars, the second of which begins at 11.5.
  p.setPen(roundPen(plain::kRed, 2.6));
  p.drawLine(QPointF(3, 3), QPointF(10, 10));
  p.drawLine(QPointF(10, 3), QPointF(3, 10));
}

void idCard(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2.5, 2.5);
  p.drawEllipse(QPointF(8.5, 10), 2.2, 2.2);
  // The upper half of an ellipse centred under the head makes the shoulders.
  p.drawArc(QRectF(5, 13.5, 7, 6), 0, 180 * 16);
  p.drawLine(QPointF(14.5, 10), QPointF(18.5, 10));
  p.drawLine(QPointF(14.5, 14.5), QPointF(17.5, 14.5));
}

void shield(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  QPainterPath path;
  path.moveTo(12, 2.5);
  path.lineTo(20, 5.5);
  path.lineTo(20, 11);
  // The two curves mirror each other about x = 12 and meet in the lower point. A change to one
  // side has to be made to the other: 16.5 pairs with 7.5, and 20 with 4.
  path.cubicTo(20, 16, 16.5, 19.5, 12, 21.5);
  path.cubicTo(7.5, 19.5, 4, 16, 4, 11);
  path.lineTo(4, 5.5);
  path.closeSubpath();
  p.drawPath(path);
  p.drawPolyline(QPolygonF{{8.5, 11.5}, {11, 14}, {15.5, 9.5}});
}

void monitor(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawRoundedRect(QRectF(2.5, 3.5, 19, 13), 2, 2);
  // The stand starts on the screen's lower edge, 3.5 + 13 = 16.5.
  p.drawLine(QPointF(12, 16.5), QPointF(12, 20.5));
  p.drawLine(QPointF(7.5, 20.5), QPointF(16.5, 20.5));
}

void info(QPainter& p, const QSizeF& size, const Ink& ink) {
  qreal w = 0;
  outline(p, size, ink.line, &w);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  p.drawLine(QPointF(12, 11), QPointF(12, 17));
  p.setPen(Qt::NoPen);
  p.setBrush(ink.line);
  // The dot is one and a half strokes across, so it keeps its weight against the stem at small
  // sizes, where the stroke is wider in grid units.
  p.drawEllipse(QPointF(12, 7.3), w * 0.75, w * 0.75);
}

// A circled question mark: help on a field.
void question(QPainter& p, const QSizeF& size, const Ink& ink) {
  qreal w = 0;
  outline(p, size, ink.line, &w);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  QPainterPath hook;
  hook.moveTo(9, 9.5);
  hook.cubicTo(9, 6.5, 15, 6.5, 15, 9.5);
  // The first control point lies straight below the joint, in line with the curve before it, so
  // the hook bends without a corner.
  hook.cubicTo(15, 11.5, 12, 11.8, 12, 14);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(ink.line);
  p.drawEllipse(QPointF(12, 17.2), w * 0.75, w * 0.75);
}

// Drawn in logical pixels: the track fills the 38 × 23 picture.
void toggle(QPainter& p, const QSizeF& size, const Ink& ink) {
  // At 38 by 23 the track is 36 by 19 with a corner radius of 9.5, which makes its ends half
  // circles.
  const QRectF track(1, 2, size.width() - 2, size.height() - 4);
  const qreal r = track.height() / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(ink.selected() ? plain::kAccent : themeColor("COLOR_A1ADBA_818B95", false));
  p.drawRoundedRect(track, r, r);
  const qreal knob = r - 2;
  // The knob shares its centre with the round end of the track, leaving an even rim of 2. In the
  // 38-wide picture it sits at x = 10.5 when off and at 27.5 when on.
  const QPointF centre(ink.selected() ? track.right() - r : track.left() + r, track.center().y());
  // The shadow is painted first and 0.6 lower, so just a thin edge of it shows under the white
  // knob.
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawEllipse(centre + QPointF(0, 0.6), knob, knob);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, knob, knob);
}

// Besides the disc it sets up the white pen and the empty brush with which male() and female()
// draw their signs, so it must come first there.
void genderDisc(QPainter& p, const QSizeF& size, const QColor& color) {
  toGrid(p, size);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(12, 12), 11.5, 11.5);
  p.setPen(roundPen(Qt::white, 2.2));
  p.setBrush(Qt::NoBrush);
}

void male(QPainter& p, const QSizeF& size, const Ink&) {
  genderDisc(p, size, plain::kBlue);
  p.drawEllipse(QPointF(10, 14), 4, 4);
  // The shaft starts on the ring's edge towards the upper right, and its end is also the corner of
  // the arrow head.
  p.drawLine(QPointF(12.9, 11.1), QPointF(17.5, 6.5));
  p.drawPolyline(QPolygonF{{13.5, 6.5}, {17.5, 6.5}, {17.5, 10.5}});
}

void female(QPainter& p, const QSizeF& size, const Ink&) {
  genderDisc(p, size, plain::kRose);
  p.drawEllipse(QPointF(12, 9.5), 4, 4);
  // The stem starts at the lowest point of the ring, 9.5 + 4 = 13.5.
  p.drawLine(QPointF(12, 13.5), QPointF(12, 19.5));
  p.drawLine(QPointF(9.3, 16.8), QPointF(14.7, 16.8));
}

void choiceTick(QPainter& p, const QSizeF& size, const Ink& ink) {
  qreal w = 0;
  outline(p, size, ink.line, &w);
  // Replaces the pen set by outline() with one a fifth thicker.
  p.setPen(roundPen(ink.line, w * 1.2));
  p.drawPolyline(QPolygonF{{4.5, 12.5}, {9.5, 17.5}, {19.5, 7}});
}

void chevron(QPainter& p, const QSizeF& size, const Ink& ink, bool up) {
  outline(p, size, ink.line);
  // The sign turns the angle over. Pointing down, the ends lie at 9 and the tip at 15; pointing
  // up, the ends lie at 15 and the tip at 9.
  const qreal dy = up ? -3 : 3;
  p.drawPolyline(QPolygonF{{6.5, 12 - dy}, {12, 12 + dy}, {17.5, 12 - dy}});
}

void chevronDown(QPainter& p, const QSizeF& size, const Ink& ink) { chevron(p, size, ink, false); }
void chevronUp(QPainter& p, const QSizeF& size, const Ink& ink) { chevron(p, size, ink, true); }

// Market badges of the market buttons: a rounded tile in the region's
// colours, legible at 15 logical pixels.
void regionTile(QPainter& p, const QSizeF& size, const QColor& ground) {
  // Leaves the grid in place and the pen off, so the region badges need to set just a brush for
  // their signs.
  toGrid(p, size);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4.5, 4.5);
}

void regionHs(QPainter& p, const QSizeF& size, const Ink&) {
  regionTile(p, size, plain::kRed);
  p.setBrush(plain::kAccent);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Odd corners take the small radius, so the star starts with a tip pointing up.
    const qreal r = i % 2 ? 2.6 : 6.2;
    const qreal a = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(12 + r * std::cos(a), 12.4 + r * std::sin(a));
  }
  p.drawPolygon(star);
}

void regionHk(QPainter& p, const QSizeF& size, const Ink&) {
  regionTile(p, size, plain::kRed);
  p.setBrush(Qt::white);
  for (int i = 0; i < 5; ++i) {
    const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
    // The centres lie 72 degrees apart, about 4.9 units from one to the next. With a radius of 2.6
    // neighbouring discs just overlap and read as one flower with a small opening in the middle.
    p.drawEllipse(QPointF(12 + 4.2 * std::cos(a), 12 + 4.2 * std::sin(a)), 2.6, 2.6);
  }
}

void regionUs(QPainter& p, const QSizeF& size, const Ink&) {
  regionTile(p, size, plain::kBlue);
  p.setBrush(Qt::white);
  // Bars start at 6.5, 11 and 15.5 and are 2 high, so the group ends at 17.5 and is centred on 12.
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6, 6.5 + i * 4.5, 12, 2));
}

void globe(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  // The narrow ellipse has the same height as the outer circle, so both meet at the poles like a
  // meridian.
  p.drawEllipse(QPointF(12, 12), 4, 9);
  p.drawLine(QPointF(3, 12), QPointF(21, 12));
}

void refresh(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  // Most of a circle, open at the top right, with the arrow head at its end.
  p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 290 * 16);
  // The middle point of the arrow head lies next to the arc's 60-degree point, about (15.75, 5.5).
  // Moving the arc means moving these points too.
  p.drawPolyline(QPolygonF{{14.5, 3.2}, {16.3, 5.6}, {13.6, 7.6}});
}

// Two small triangles; the active direction in the accent.
void sortMark(QPainter& p, const QSizeF& size, const Ink& ink, int active) {
  toGrid(p, size);
  p.setPen(Qt::NoPen);
  const QColor idle = plain::kGrey;
  // A negative value lights the upper triangle, a positive one the lower. Zero lights neither.
  p.setBrush(active < 0 ? ink.accent : idle);
  p.drawPolygon(QPolygonF{{12, 3}, {18, 10}, {6, 10}});
  p.setBrush(active > 0 ? ink.accent : idle);
  p.drawPolygon(QPolygonF{{6, 14}, {18, 14}, {12, 21}});
}

void sortDefault(QPainter& p, const QSizeF& size, const Ink& ink) { sortMark(p, size, ink, 0); }
void sortUp(QPainter& p, const QSizeF& size, const Ink& ink) { sortMark(p, size, ink, -1); }
void sortDown(QPainter& p, const QSizeF& size, const Ink& ink) { sortMark(p, size, ink, 1); }

// Two currencies trading places: a ring with turning arrows around a dot.
void rate(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  // Two arcs of 140 degrees, starting half a turn apart, leave gaps of 40 degrees at the left and
  // the right. The arrow heads are placed in the same half-turn symmetry.
  p.drawArc(QRectF(3.5, 3.5, 17, 17), 20 * 16, 140 * 16);
  p.drawArc(QRectF(3.5, 3.5, 17, 17), 200 * 16, 140 * 16);
  p.drawPolyline(QPolygonF{{20.5, 5.5}, {20, 9.2}, {16.5, 8.5}});
  p.drawPolyline(QPolygonF{{3.5, 18.5}, {4, 14.8}, {7.5, 15.5}});
  p.drawLine(QPointF(12, 8.5), QPointF(12, 15.5));
  p.drawLine(QPointF(9.5, 12), QPointF(14.5, 12));
}

void cross(QPainter& p, const QSizeF& size, const Ink& ink) {
  const qreal w = toGrid(p, size);
  p.setPen(Qt::NoPen);
  QColor disc = ink.line;
  // Lets a little of the ground through the disc. The copy is needed because the ink is constant.
  disc.setAlphaF(0.85);
  p.setBrush(disc);
  p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
  // On the dark theme the cross takes a theme colour instead of white.
  p.setPen(roundPen(ink.dark ? themeColor("COLOR_1E1F22_FFFFFF", true) : Qt::white, w));
  p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
  p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

void coin(QPainter& p, const QSizeF& size, const Ink& ink) {
  const qreal w = toGrid(p, size);
  p.setPen(Qt::NoPen);
  // The face takes the accent, not the line colour; ring and stroke on it are white.
  p.setBrush(ink.accent);
  p.drawEllipse(QPointF(12, 12), 11, 11);
  p.setPen(roundPen(Qt::white, w));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(12, 12), 7, 7);
  p.drawLine(QPointF(12, 8.5), QPointF(12, 15.5));
}

void picturePlus(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  p.drawRoundedRect(QRectF(2.5, 4.5, 15, 13), 2, 2);
  p.drawPolyline(QPolygonF{{3, 15.5}, {8, 10.5}, {12, 14}, {14, 12.5}, {17, 15}});
  p.drawEllipse(QPointF(12.8, 8.6), 1.3, 1.3);
  // The plus is centred on (19.5, 18), at the lower right corner of the frame, which is kept small
  // and to the upper left to make room for it.
  p.drawLine(QPointF(19.5, 14), QPointF(19.5, 22));
  p.drawLine(QPointF(15.5, 18), QPointF(23.5, 18));
}

// A window with one side panel; the panel is filled while it shows.
void sidePanel(QPainter& p, const QSizeF& size, const Ink& ink, bool left) {
  outline(p, size, ink.line);
  p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2.5, 2.5);
  // Both positions lie 3.5 from the middle, so the two variants are mirror images.
  const qreal x = left ? 8.5 : 15.5;
  p.drawLine(QPointF(x, 4.5), QPointF(x, 19.5));
  if (!ink.selected()) return;
  p.setPen(Qt::NoPen);
  p.setBrush(ink.line);
  // The fill stays a little inside the frame and the divider, 3.8 to 8 on the left and 16 to 20.2
  // on the right.
  p.drawRect(left ? QRectF(3.8, 5.3, 4.2, 13.4) : QRectF(16, 5.3, 4.2, 13.4));
}

void panelLeft(QPainter& p, const QSizeF& size, const Ink& ink) { sidePanel(p, size, ink, true); }
void panelRight(QPainter& p, const QSizeF& size, const Ink& ink) { sidePanel(p, size, ink, false); }

// Four corner brackets pointing out, or in while full screen is on.
void fullScreen(QPainter& p, const QSizeF& size, const Ink& ink) {
  outline(p, size, ink.line);
  const bool in = ink.selected();
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of the corner number picks left or right, bit 1 top or bottom: 0 is top left, 3 is
    // bottom right.
    const qreal sx = corner % 2 ? -1 : 1;
    const qreal sy = corner / 2 ? -1 : 1;
    // Pointing out, the top left tip is at (4, 4) with arms to (9, 4) and (4, 9). Pointing in, the
    // tip moves to (9, 9) and the negative reach sends the arms back outwards, to (4, 9) and (9,
    // 4).
    const QPointF tip(12 - sx * (in ? 3 : 8), 12 - sy * (in ? 3 : 8));
    const qreal reach = in ? -5 : 5;
    p.drawPolyline(QPolygonF{{tip.x() + sx * reach, tip.y()}, tip, {tip.x(), tip.y() + sy * reach}});
  }
}

}  // namespace

// The table is built once, on the first call. The names are the lookup keys and need not match the
// functions: "switch" leads to toggle(), as switch is a reserved word in C++, and "envelope_code"
// to envelope().
Drawing find(const QString& name) {
  static const QHash<QString, Drawing> drawings = {
      {QStringLiteral("person_plus"), personPlus},
      {QStringLiteral("padlock"), padlock},
      {QStringLiteral("envelope_code"), envelope},
      {QStringLiteral("key"), key},
      {QStringLiteral("clear"), clear},
      {QStringLiteral("eye_open"), eyeOpen},
      {QStringLiteral("eye_closed"), eyeClosed},
      {QStringLiteral("magnifier"), magnifier},
      {QStringLiteral("check_box"), checkBox},
      {QStringLiteral("bell"), bell},
      {QStringLiteral("market_chart"), marketChart},
      {QStringLiteral("star"), star},
      {QStringLiteral("candles"), candles},
      {QStringLiteral("exchange"), exchange},
      {QStringLiteral("person"), person},
      {QStringLiteral("gear"), gear},
      {QStringLiteral("order_ticket"), orderTicket},
      {QStringLiteral("signal_ok"), signalOk},
      {QStringLiteral("signal_lost"), signalLost},
      {QStringLiteral("id_card"), idCard},
      {QStringLiteral("shield"), shield},
      {QStringLiteral("monitor"), monitor},
      {QStringLiteral("info"), info},
      {QStringLiteral("switch"), toggle},
      {QStringLiteral("question"), question},
      {QStringLiteral("male"), male},
      {QStringLiteral("female"), female},
      {QStringLiteral("choice_tick"), choiceTick},
      {QStringLiteral("chevron_down"), chevronDown},
      {QStringLiteral("chevron_up"), chevronUp},
      {QStringLiteral("refresh"), refresh},
      {QStringLiteral("sort_default"), sortDefault},
      {QStringLiteral("sort_up"), sortUp},
      {QStringLiteral("sort_down"), sortDown},
      {QStringLiteral("rate"), rate},
      {QStringLiteral("cross"), cross},
      {QStringLiteral("coin"), coin},
      {QStringLiteral("picture_plus"), picturePlus},
      {QStringLiteral("panel_left"), panelLeft},
      {QStringLiteral("panel_right"), panelRight},
      {QStringLiteral("full_screen"), fullScreen},
      {QStringLiteral("region_hs"), regionHs},
      {QStringLiteral("region_hk"), regionHk},
      {QStringLiteral("region_us"), regionUs},
      {QStringLiteral("globe"), globe},
  };
  // An unknown name yields nullptr and adds no entry, so the caller must check before drawing.
  return drawings.value(name, nullptr);
}

}  // namespace picture_assets::line_icons
