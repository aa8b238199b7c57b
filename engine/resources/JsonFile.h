#pragma once
// Reading a JSON document from disk without exceptions (the web build may not catch
// them): a malformed file is reported with its line and column.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
  public:
    struct Place {
        int line = 1;
        int column = 1;  // in characters, not bytes
    };

    // Past this a file is refused unread: a damaged or hostile file must not take all
    // memory (the parsed form is many times the size of the text).
    static constexpr size_t kMaxBytes = size_t{32} << 20;

    // The document, or nullopt: a missing file gets a plain log line, a malformed or
    // oversized one one error line "file:line:column: ..." or "file: N bytes, ...".
    static std::optional<nlohmann::json> Read(const std::string& file);
    // Whether the file holds one JSON object, learnt without building the document (a
    // fraction of Read's time); faults are reported as Read reports them.
    static bool HoldsObject(const std::string& file);
    // The line and column of the character at a byte offset (clamped to the text).
    static Place PlaceOf(std::string_view text, size_t offset);

  private:
    static std::optional<std::string> ReadText(const std::string& file);
    static void ReportFault(const std::string& file, std::string_view text, size_t offset,
                            const std::string& message);
};

}  // namespace engine
