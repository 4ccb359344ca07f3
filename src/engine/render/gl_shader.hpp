#pragma once
// One linked GL program. Sources are written without a #version line; the dialect prefix
// (desktop GL 3.3 core or GLES 3.00) is chosen once for the context, so the same text runs on
// desktop and phones.
#include <string>
#include <string_view>

#include "engine/render/gl_api.hpp"

namespace seabed::gfx {

enum class GlslDialect { Desktop330, Es300 };

// The dialect matching the current context.
GlslDialect CurrentGlslDialect();

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Logs the compiler's message with `name` and returns false when a stage does not build.
    bool Build(std::string_view name, GlslDialect dialect, std::string_view vertex,
               std::string_view fragment);
    void Use() const { glUseProgram(program_); }
    // -1 (which GL ignores) for a uniform the compiler dropped.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
    std::string name_;
};

}  // namespace seabed::gfx
