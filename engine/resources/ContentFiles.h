#pragma once
// The shipped files as the content manifest lists them, one "PATH SIZE CRC32" string a
// file (tools/contentfiles.py writes them), checked at launch in one pass: a damaged or
// partial install is told by the first file that is missing or differs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ContentFiles {
  public:
    ContentFiles() = delete;

    // One line naming the first listed file under root that is missing, of another
    // size or of another CRC-32, or the entry that does not read; nullopt when every
    // file matches. An empty list is a fault: every install lists its files.
    static std::optional<std::string> FirstFault(const std::filesystem::path& root,
                                                 const std::vector<std::string>& entries);

    // CRC-32 as zlib and PNG compute it; pass the previous value to continue.
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

}  // namespace engine
