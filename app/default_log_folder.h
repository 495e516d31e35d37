// The default folder for communication logs: the user's data folder + "/Kovra/".
#pragma once

#include <QString>

namespace kovra {

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; then "/Kovra/".
QString defaultLogFolder();

}  // namespace kovra
