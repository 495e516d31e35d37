// The caller's side of a language change: start a new instance that waits for this one.
//
// The new instance gets "/waitterminate <this pid>" and the current folder; this instance then
// closes its main window, writes the profile (with the new language) and ends, and only then
// does the new one read the profile.
#pragma once

#include <QStringList>

namespace kovra {

// False when the new instance could not be started. `launchArguments` (the options this
// instance was started with) are passed on after the switch.
bool startNewInstance(const QStringList& launchArguments = {});

}  // namespace kovra
