// Where the receive framing and the parameter-reply parser take their characters from. The same
// code then runs on the serial link, in a fuzzer and in table tests.
#pragma once

#include <cstddef>

namespace kovra {

class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Reads exactly `count` characters, or fewer when the read bound (one second on the link)
    // runs out first. Returns the number read.
    virtual std::size_t readExact(char* buffer, std::size_t count) = 0;
};

}  // namespace kovra
