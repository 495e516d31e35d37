// Values of the application shell that windows read: the program's version and the main
// window's title. Set once at start-up on the user-interface thread.
#pragma once

#include <QString>

namespace kovra {

// The program's version, "1.0.0.0", compiled in from the project version.
extern QString VersionText;
// String 118 formatted with VersionText: "Kovra".
extern QString AppTitle;

}  // namespace kovra
