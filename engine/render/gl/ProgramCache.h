#pragma once
// Linked shader programs kept from one launch to the next as the driver's own binaries
// (GL ES 3.0 program binaries), so that a launch after the first compiles no GLSL: a
// driver's compiler is slow to start, and on a software driver that alone costs the
// first frame milliseconds.
//
// One file per program in a folder, named by and holding a hash of the driver's name
// and version and both sources, so a changed shader, another driver or a file swapped
// in from another program never meets this program. A file whose key or checksum does
// not match, or that the driver refuses, is not used; the program is then compiled
// again and its file replaced. With no folder, or where the driver offers
// no binary format (WebGL), nothing is kept and every program is compiled.
//
// Construct and use it with a GL ES 3.0 context current.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/gl/Gl.h"

namespace engine {

class ProgramCache {
  public:
    // folder: created when the first program is kept; empty keeps nothing.
    explicit ProgramCache(std::filesystem::path folder);

    // Marks a program about to be linked as one whose binary may be kept.
    void PrepareToLink(GLuint program) const;
    // A linked program made from the kept binary of these sources, or 0.
    GLuint Load(const char* vertexSource, const char* fragmentSource) const;
    // Keeps the binary of a linked program of these sources; a failure keeps nothing.
    void Store(const char* vertexSource, const char* fragmentSource, GLuint program) const;

    // The file a program of these sources is kept in; empty when nothing is kept.
    std::filesystem::path FileFor(const char* vertexSource, const char* fragmentSource) const;

  private:
    // A hash of the driver's identity and both sources.
    std::uint64_t Key(const char* vertexSource, const char* fragmentSource) const;

    std::filesystem::path folder_;
    std::string driver_;  // vendor, renderer and version, as the key's first part
    std::vector<GLint> formats_;
};

}  // namespace engine
