/*
 * Loads a text file whole and either parses it into a document or only scans it. Read and
 * HoldsObject both start with ReadText, which applies the size limit before any memory is taken
 * for the text. Read parses without exceptions and runs the Scanner only when that fails, to find
 * the place and the reason; HoldsObject runs the Scanner alone. A fault from either goes through
 * ReportFault, which turns the byte offset into a line and column with PlaceOf.
 */
#include "engine/resources/JsonFile.h"

#include <fstream>

#include "engine/services/Debug.h"

namespace engine {
namespace {

using nlohmann::json;

// Accepts everything and keeps the first fault, and what kind of value the document
// starts with: a pass that builds nothing, to learn where a document breaks or
// whether it holds an object.
class Scanner final : public nlohmann::json_sax<json> {
  public:
    size_t offset = 0;
    std::string message;
    bool failed = false;
    // Is settled by the first value, so it can be true for a document that breaks later; failed
    // has to be checked first.
    bool topIsObject = false;

    bool null() override { return Value(false); }
    bool boolean(bool) override { return Value(false); }
    bool number_integer(number_integer_t) override { return Value(false); }
    bool number_unsigned(number_unsigned_t) override { return Value(false); }
    bool number_float(number_float_t, const string_t&) override { return Value(false); }
    bool string(string_t&) override { return Value(false); }
    bool binary(binary_t&) override { return Value(false); }
    bool start_object(std::size_t) override { return Value(true); }
    // A key is not a value and can only follow start_object, so it leaves the top-level kind
    // alone.
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return Value(false); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& fault) override {
        offset = position;
        message = fault.what();
        failed = true;
        // Returning false ends the scan, so the first fault is the one that is kept.
        return false;
    }

  private:
    // Only the first call counts: for [{}] the array comes first, so topIsObject stays false.
    // Returning true lets the scan go on.
    bool Value(bool isObject) {
        if (!started_) topIsObject = isObject;
        started_ = true;
        return true;
    }
    bool started_ = false;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." →
// "syntax error ...": the place is given in our own form.
std::string Reason(const std::string& message) {
    // The search is for "parse error" with a space, so the "parse_error" in the bracketed tag does
    // not match. A message without this form is returned whole.
    const size_t start = message.find("parse error");
    const size_t colon = start == std::string::npos ? start : message.find(": ", start);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::optional<std::string> JsonFile::ReadText(const std::string& file) {
    // Binary mode keeps line endings untranslated, so the size found by seeking equals the number
    // of bytes read and parser offsets match the text.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::Log("Resources: no file \"" + file + "\"");
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(in.tellg());
    // Checked before the string is allocated. A file of exactly kMaxBytes still passes.
    if (size > kMaxBytes) {
        Debug::LogEngineError(file + ": " + std::to_string(size) + " bytes, more than the " +
                              std::to_string(kMaxBytes >> 20) + " MiB an asset may hold");
        return std::nullopt;
    }
    std::string text(size, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void JsonFile::ReportFault(const std::string& file, std::string_view text, size_t offset,
                           const std::string& message) {
    // The parser counts the offending character as read: its offset is one past it.
    const Place place = PlaceOf(text, offset > 0 ? offset - 1 : 0);
    Debug::LogEngineError(file + ":" + std::to_string(place.line) + ":" +
                          std::to_string(place.column) + ": malformed JSON: " + Reason(message));
}

std::optional<json> JsonFile::Read(const std::string& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return std::nullopt;
    // The last argument turns exceptions off: a malformed text gives a discarded value, which
    // carries no position. The second run below finds it, so only broken files pay for it.
    json document = json::parse(*text, nullptr, false);
    if (!document.is_discarded()) return document;
    Scanner scanner;
    json::sax_parse(*text, &scanner);
    ReportFault(file, *text, scanner.offset, scanner.message);
    return std::nullopt;
}

bool JsonFile::HoldsObject(const std::string& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return false;
    Scanner scanner;
    json::sax_parse(*text, &scanner);
    if (scanner.failed) {
        ReportFault(file, *text, scanner.offset, scanner.message);
        return false;
    }
    if (!scanner.topIsObject) Debug::LogEngineError(file + ": expects a JSON object {...}");
    return scanner.topIsObject;
}

JsonFile::Place JsonFile::PlaceOf(std::string_view text, size_t offset) {
    Place place;
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((byte & 0xC0) != 0x80) {  // UTF-8 continuation bytes share a column
            ++place.column;
        }
    }
    return place;
}

}  // namespace engine
