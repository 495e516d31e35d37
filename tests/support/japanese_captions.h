// The Japanese caption of every template caption that differs from the English one, from the
// file the template generator writes the Japanese set with (resources/ja/template_captions.tsv),
// looked up as the generator looks it up: a parameter caption ("30  Motor1 total gain:") without
// its address. Captions that read the same in both sets (numbers, units, range captions, the
// lamps' own "IN1" to "OUT6") are the ones isSameInBothLanguages() accepts; any other English
// caption in a Japanese template is a fault.
#pragma once

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kovra::test {

inline const std::map<std::string, std::string>& japaneseCaptionFile() {
    static const std::map<std::string, std::string> captions = [] {
        std::map<std::string, std::string> read;
        std::ifstream file(KOVRA_JAPANESE_CAPTIONS);
        std::string line;
        while (std::getline(file, line)) {
            const size_t tab = line.find('\t');
            if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
            read.emplace(line.substr(0, tab), line.substr(tab + 1));
        }
        return read;
    }();
    return captions;
}

inline std::optional<std::string> japaneseCaption(const std::string& english) {
    const auto& captions = japaneseCaptionFile();
    std::string address;
    std::string caption = english;
    const size_t digits = english.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string::npos && english.compare(digits, 2, "  ") == 0) {
        address = english.substr(0, digits + 2);
        caption = english.substr(digits + 2);
    }
    const auto found = captions.find(caption);
    if (found == captions.end()) return std::nullopt;
    return address + found->second;
}

inline bool isSameInBothLanguages(const std::string& caption) {
    static const std::set<std::string> same = {
        "", "---", "rpm", "V", "/div", "OK", "Kovra V 1. 0. 0. 0", "グラフ描画"};
    const bool number = caption.find_first_not_of("-0123456789") == std::string::npos;
    const bool lamp = (caption.rfind("IN", 0) == 0 || caption.rfind("OUT", 0) == 0) &&
                      caption.size() <= 4 &&
                      std::isdigit(static_cast<unsigned char>(caption.back()));
    const bool range = caption.find("[0 ～ ") != std::string::npos;
    return same.count(caption) > 0 || number || lamp || range;
}

}  // namespace kovra::test
