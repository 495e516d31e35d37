// The serial ports present on the machine, for the port combo box.
#pragma once

#include <string>
#include <vector>

namespace kovra {

// Fills `entries` with one text per port, "name" or "name (description)", in the system's order,
// and returns their count (0 when there are none).
int enumeratePorts(std::vector<std::string>& entries);

// The port name of an entry: the text before the first space.
std::string portNameOfEntry(const std::string& entry);

}  // namespace kovra
