/*
 * Serves readExact from a 4096-character buffer refilled by readAtLeast. A request larger than the
 * buffer goes straight to the link's own readExact.
 */
#include "link/buffered_link_reader.h"

#include <algorithm>

#include "link/serial_link.h"

namespace kovra {

std::size_t BufferedLinkReader::takePending(char* buffer, std::size_t count) {
    const std::size_t taken = std::min(count, end_ - begin_);
    std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(begin_), taken, buffer);
    begin_ += taken;
    return taken;
}

std::size_t BufferedLinkReader::readExact(char* buffer, std::size_t count) {
    const std::size_t taken = takePending(buffer, count);
    const std::size_t missing = count - taken;
    if (missing == 0) return count;
    // The buffer is already drained here, so bypassing it loses nothing.
    if (missing > pending_.size()) return taken + kovra::readExact(buffer + taken, missing);
    begin_ = 0;
    // If fewer than the missing count arrive, the second takePending hands out only what came,
    // giving a short count.
    end_ = readAtLeast(pending_.data(), missing, pending_.size());
    return taken + takePending(buffer + taken, missing);
}

}  // namespace kovra
