// Whether a file can be a shared library for this program, judged from the file alone.
//
// A language library is offered only when it can be loaded; loading it just to find out would run
// its code, so the file is checked instead: an ELF shared object of the program's own class, byte
// order and machine, long enough to hold every header and segment it declares. A missing file,
// one cut short by an interrupted copy, and a file of any other kind fail.
#pragma once

#include <string>

namespace kovra {

bool isLoadableLibraryFile(const std::string& path);

}  // namespace kovra
