#pragma once

#include <QImage>
#include <QString>

// Pictures read ahead on a worker: a large picture that the next window shows
// (the sign-in window's art) is decoded while the splash waits for the
// servers, so that building the window does not decode it on the interface
// thread. Used from the application's thread only.
namespace PicturePreload {

// Starts reading the picture at `path` (an "@2x" name gives its pixel ratio).
void start(const QString& path);
// The picture at `path`: the one read ahead when it has arrived, else read
// now. A picture is handed out once; a later call reads it again.
QImage take(const QString& path);

}  // namespace PicturePreload
