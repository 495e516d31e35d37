// A ByteReader over a fixed text, for feeding the framing and the reply parser byte streams.
// Each readExact takes what is left, up to the count, as a link read that timed out would.
#pragma once

#include <algorithm>
#include <string>

#include "link/byte_reader.h"

namespace kovra::test {

class StringReader : public ByteReader {
public:
    explicit StringReader(std::string text) : text_(std::move(text)) {}

    std::size_t readExact(char* buffer, std::size_t count) override {
        const std::size_t n = std::min(count, text_.size() - position_);
        std::copy_n(text_.data() + position_, n, buffer);
        position_ += n;
        return n;
    }

    bool atEnd() const { return position_ == text_.size(); }
    std::string rest() const { return text_.substr(position_); }

private:
    std::string text_;
    std::size_t position_ = 0;
};

}  // namespace kovra::test
