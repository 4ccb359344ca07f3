/*
 * Compiles and links GLSL programs from bodies that carry no version line, so one source can serve
 * both desktop GL and GL ES. Build puts the dialect's prefix before each stage, links the two and
 * keeps the program only when all of that worked; failures are logged with the driver's message.
 */
#include "engine/render/gl_shader.hpp"

#include <string>
#include <vector>

#include "platform/log.hpp"

namespace seabed::gfx {
namespace {

std::string_view Prefix(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision mediump sampler2D;\n";
    }
    return "#version 330 core\n";
}

GLuint CompileStage(std::string_view name, GLenum stage, GlslDialect dialect,
                    std::string_view body) {
    const std::string_view prefix = Prefix(dialect);
    // GLSL wants #version ahead of all other code, so the prefix goes first. Explicit lengths are
    // passed because a string_view need not end in a zero.
    const GLchar* parts[2] = {prefix.data(), body.data()};
    const GLint lengths[2] = {static_cast<GLint>(prefix.size()), static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero and may be 0, so the buffer holds at least
        // one character.
        std::string message(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log::Error("renderer: shader {}{} does not compile: {}", name,
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), message.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlslDialect CurrentGlslDialect() {
    return GlIsDesktop() ? GlslDialect::Desktop330 : GlslDialect::Es300;
}

GlShader::~GlShader() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, GlslDialect dialect, std::string_view vertex,
                     std::string_view fragment) {
    name_ = name;
    const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, dialect, vertex);
    const GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, dialect, fragment);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        log::Error("renderer: shader {} does not link: {}", name_, message.c_str());
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it in
    // place.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace seabed::gfx
