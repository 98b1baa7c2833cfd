#pragma once

class QRandomGenerator;

// Where the client's drawings take their chance from (a picture code's
// letters, sizes and noise): the system's generator, or a seeded one that a
// tool installs to draw the same picture every time (the gallery).
namespace Seams {
QRandomGenerator* random();
// Not owned; nullptr puts the system's generator back. Answers the previous one.
QRandomGenerator* setRandom(QRandomGenerator* instance);
}  // namespace Seams
