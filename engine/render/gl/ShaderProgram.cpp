/*
 * Turns two GLSL sources into a linked program, or into id 0 and one logged line. The constructor
 * does the work: it asks the cache first, and on a miss compiles both stages, links them and
 * offers the result back to the cache. A failing step leaves its reason in one shared string,
 * which is logged at the end, once the shader objects are released.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

#include "engine/render/gl/ProgramCache.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

// The driver's log on one line, so that the failure is one error line.
std::string OneLine(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    for (char& c : log)
        if (c == '\n') c = ' ';
    return log;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing null in this length and reports 0 when there is no log; the one-byte
    // minimum keeps log.data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource,
                             const ProgramCache* cache)
    : name_(std::move(name)) {
    if (cache) program_ = cache->Load(vertexSource, fragmentSource);
    if (program_) return;
    std::string problem;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, problem);
    // A failed vertex stage skips the fragment one, so the message in `problem` is the first
    // failure's.
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, problem) : 0;
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        // Program parameters take effect at the next link, so the cache gets its turn before it.
        if (cache) cache->PrepareToLink(program_);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            // The log belongs to the program object and has to be read before the delete.
            problem = "does not link: " + ProgramLog(program_);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached to a program is only marked here; GL frees it together with that
    // program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program_)
        Debug::LogError("Shader \"" + name_ + "\" " + problem);
    else if (cache)
        cache->Store(vertexSource, fragmentSource, program_);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) const {
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

GLuint ShaderProgram::Compile(GLenum stage, const char* source, std::string& problem) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    problem = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " shader does not compile: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace engine
