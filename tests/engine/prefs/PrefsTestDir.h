/*
 * Gives a test its own directory and lets it read and write whole files as raw bytes, so it can
 * compare or damage what the code under test has stored.
 */
#pragma once
// A fresh directory under the system temp dir for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace prefs_test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sprint-prefs-XXXXXX");
        // mkdtemp creates the directory and fills in the X's in place; if it fails, path_ stays
        // empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // With an error_code a failed removal cannot throw out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace prefs_test
