/*
 * Keeps linked GL programs on disk in the driver's binary form. The constructor asks for the
 * driver's binary formats; an empty formats_ turns the cache off, and FileFor then gives an empty
 * path that makes Load and Store return at once. When Load returns 0, the caller compiles, with
 * PrepareToLink before the link and Store after it. Load and Store derive the file name and the
 * key inside the file from the same hash, so they must go on computing it alike.
 */
#include "engine/render/gl/ProgramCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// A file: this magic, the key it was kept under, the binary's format, a checksum of the
// binary, then the binary. The key inside ties the file to its sources and driver: a
// file copied or renamed onto another program's name is never taken for that program.
constexpr char kMagic[8] = {'S', 'H', 'P', 'R', 'O', 'G', '0', '2'};
// The fields are packed without gaps: key at 8, format at 16, checksum at 20, binary from 28. The
// checksum is therefore not aligned to 8 bytes, which is why Load copies the fields out with
// memcpy. A change of this layout needs a new magic, or old files would be read by the new
// offsets.
constexpr std::size_t kKeyAt = sizeof(kMagic);
constexpr std::size_t kFormatAt = kKeyAt + sizeof(std::uint64_t);
constexpr std::size_t kChecksumAt = kFormatAt + sizeof(std::uint32_t);
constexpr std::size_t kHeader = kChecksumAt + sizeof(std::uint64_t);
constexpr std::size_t kLargestBinary = 16 << 20;

// FNV-1a in 64 bits. Passing an earlier result as hash continues it over more data, which is how
// Key chains its three texts.
std::uint64_t Fnv1a(const void* data, std::size_t size,
                    std::uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::uint64_t HashText(const std::string& text, std::uint64_t hash) {
    // The terminating zero keeps "ab"+"c" apart from "a"+"bc".
    return Fnv1a(text.c_str(), text.size() + 1, hash);
}

#ifdef __EMSCRIPTEN__
// WebGL has no program binaries, and emscripten links none of their calls; there the
// driver names no binary format, so the cache never reaches these.
void AllowBinary(GLuint) {}
void GetBinary(GLuint, GLsizei, GLsizei* written, GLenum*, void*) {
    *written = 0;
}
void PutBinary(GLuint, GLenum, const void*, GLsizei) {}
#else
void AllowBinary(GLuint program) {
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}
void GetBinary(GLuint program, GLsizei size, GLsizei* written, GLenum* format, void* binary) {
    glGetProgramBinary(program, size, written, format, binary);
}
void PutBinary(GLuint program, GLenum format, const void* binary, GLsizei length) {
    glProgramBinary(program, format, binary, length);
}
#endif

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

std::vector<char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1 and is caught here too. An empty result stands for each failure, and
    // Load treats it like a missing file.
    if (size <= 0 || static_cast<std::size_t>(size) > kHeader + kLargestBinary) return {};
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    return in ? bytes : std::vector<char>{};
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    // Returning here leaves formats_ empty, the sign that nothing is kept.
    if (count <= 0) return;
    formats_.resize(static_cast<std::size_t>(count));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats_.data());
    driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION);
}

void ProgramCache::PrepareToLink(GLuint program) const {
    // The hint only affects a later link, so it has to be set before the program is linked.
    if (!formats_.empty()) AllowBinary(program);
}

std::uint64_t ProgramCache::Key(const char* vertexSource, const char* fragmentSource) const {
    std::uint64_t key = HashText(driver_, 0xcbf29ce484222325ull);
    key = HashText(vertexSource, key);
    return HashText(fragmentSource, key);
}

std::filesystem::path ProgramCache::FileFor(const char* vertexSource,
                                            const char* fragmentSource) const {
    if (formats_.empty()) return {};
    std::ostringstream name;
    // Padded to 16 digits, so a key of 0x1f gives 000000000000001f.bin.
    name << std::hex << std::setw(16) << std::setfill('0') << Key(vertexSource, fragmentSource)
         << ".bin";
    return folder_ / name.str();
}

GLuint ProgramCache::Load(const char* vertexSource, const char* fragmentSource) const {
    const std::filesystem::path file = FileFor(vertexSource, fragmentSource);
    if (file.empty()) return 0;
    const std::vector<char> bytes = ReadFile(file);
    // At least one byte must follow the header, which also makes the three copies below stay
    // inside bytes.
    if (bytes.size() <= kHeader || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return 0;
    std::uint64_t key = 0, checksum = 0;
    std::uint32_t format = 0;
    std::memcpy(&key, bytes.data() + kKeyAt, sizeof(key));
    std::memcpy(&format, bytes.data() + kFormatAt, sizeof(format));
    std::memcpy(&checksum, bytes.data() + kChecksumAt, sizeof(checksum));
    const char* binary = bytes.data() + kHeader;
    const std::size_t length = bytes.size() - kHeader;
    const bool known =
        std::find(formats_.begin(), formats_.end(), static_cast<GLint>(format)) != formats_.end();
    // The key is compared although the file name already came from it, since a file can be
    // renamed. The driver is only handed a format it listed and a binary whose checksum matches.
    if (key != Key(vertexSource, fragmentSource) || !known || Fnv1a(binary, length) != checksum)
        return 0;
    const GLuint program = glCreateProgram();
    PutBinary(program, format, binary, static_cast<GLsizei>(length));
    GLint linked = GL_FALSE;
    // A driver may still refuse the binary. That shows up as a failed link, and returning 0 sends
    // the caller back to compiling.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return 0;
}

void ProgramCache::Store(const char* vertexSource, const char* fragmentSource,
                         GLuint program) const {
    const std::filesystem::path file = FileFor(vertexSource, fragmentSource);
    if (file.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kLargestBinary) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    GetBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write less than the length it announced; the checksum and the file must cover
    // only the bytes written.
    binary.resize(static_cast<std::size_t>(written));
    const std::uint64_t key = Key(vertexSource, fragmentSource);
    const std::uint32_t format32 = format;
    const std::uint64_t checksum = Fnv1a(binary.data(), binary.size());

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Written aside and renamed into place, so that another launch reading the file
    // at the same time sees the old binary or the new one, never half of one.
    std::filesystem::path part = file;
    // The process id keeps two launches that store the same program from writing into one part
    // file.
    part += ".part" + std::to_string(::getpid());
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof(kMagic));
        out.write(reinterpret_cast<const char*>(&key), sizeof(key));
        out.write(reinterpret_cast<const char*>(&format32), sizeof(format32));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
        out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(part, error);
            return;
        }
    }
    // The rename replaces an older file of that name. If it fails, the part file is removed and
    // the program is simply compiled again next time.
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
}

}  // namespace engine
