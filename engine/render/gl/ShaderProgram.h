#pragma once
// A linked GL program from the sources of one vertex and one fragment shader. A
// shader that fails to compile or link logs one error line naming the program and
// leaves it invalid; callers skip what it would have drawn. Given a ProgramCache, it
// takes the kept binary of the same sources when there is one and keeps its own
// otherwise. Needs a current GL context from construction to destruction.
#include <string>

#include "engine/render/gl/Gl.h"

namespace engine {

class ProgramCache;

class ShaderProgram {
  public:
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource,
                  const ProgramCache* cache = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    const std::string& name() const { return name_; }
    GLuint id() const { return program_; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;

  private:
    // 0 when it does not compile; `problem` then holds the driver's log.
    static GLuint Compile(GLenum stage, const char* source, std::string& problem);

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace engine
