/*
 * Decides whether a file is a shared library this process could load. It compares the file's ELF
 * header with the running program's own header and checks that the header tables and loadable
 * segments lie inside the file. Any read failure or mismatch gives false.
 */
#include "shell/library_file.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace kovra {

namespace {

using Header = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);

bool readHeader(std::ifstream& file, Header& header) {
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&header), sizeof header));
}

// The running program's own header: a library must match its class, byte order and machine.
bool ownHeader(Header& header) {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    return readHeader(self, header);
}

bool fits(uint64_t offset, uint64_t length, uint64_t fileSize) {
    // Offset is checked first, so fileSize - offset cannot wrap and the test avoids computing
    // offset + length.
    return offset <= fileSize && length <= fileSize - offset;
}

}  // namespace

bool isLoadableLibraryFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const auto fileSize = static_cast<uint64_t>(file.tellg());
    file.seekg(0);
    Header header{};
    Header own{};
    if (!readHeader(file, header) || !ownHeader(own)) return false;
    // Requires the magic, then the same identification bytes as this program before EI_OSABI
    // (class, byte order, version), a shared-object type and the same machine.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        std::memcmp(header.e_ident, own.e_ident, EI_OSABI) != 0 || header.e_type != ET_DYN ||
        header.e_machine != own.e_machine || header.e_phentsize != sizeof(SegmentHeader)) {
        return false;
    }
    // The sizes are multiplied in 64 bits: 3 segment headers of 56 bytes at offset 64 need at
    // least 232 bytes of file.
    if (!fits(header.e_phoff, uint64_t{header.e_phnum} * header.e_phentsize, fileSize) ||
        !fits(header.e_shoff, uint64_t{header.e_shnum} * header.e_shentsize, fileSize)) {
        return false;
    }
    std::vector<SegmentHeader> segments(header.e_phnum);
    file.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!file.read(reinterpret_cast<char*>(segments.data()),
                   static_cast<std::streamsize>(segments.size() * sizeof(SegmentHeader)))) {
        return false;
    }
    for (const SegmentHeader& segment : segments) {
        if (segment.p_type == PT_LOAD && !fits(segment.p_offset, segment.p_filesz, fileSize)) {
            return false;
        }
    }
    return true;
}

}  // namespace kovra
