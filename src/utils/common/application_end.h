#pragma once

class QObject;

// Process-wide objects that must go while the application object exists.
namespace ApplicationEnd {

// Deletes `object` as the application object starts to go (among its post
// routines, the first step of its destructor): events are still delivered
// then, and the process's static data is whole. An object with a thread of
// its own (a network manager's connection thread) stops it there instead of
// running on into the process's end. One deleted earlier is skipped; the
// latest handed over goes first.
void deleteWithTheApplication(QObject* object);

}  // namespace ApplicationEnd
