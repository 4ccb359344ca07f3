/*
 * Uploads a frame's quads and walks them once, cutting the list wherever the kind stored in
 * params[3] changes. Each run asks UiPrograms for its program, which is built if need be and given
 * the matrix only when the stamp differs from the last one it saw. GL objects are made on the
 * first Draw that has quads, so a context must be current from then until destruction.
 */
#include "engine/render/ui_batcher.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/shader_sources.hpp"

namespace seabed::gfx {

UiBatcher::~UiBatcher() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

bool UiPrograms::Build(GlslDialect dialect) {
    dialect_ = dialect;
    // The kinds every screen draws now, so a broken shader shows at start; radial fills (a
    // program the driver would otherwise hold all game for a rare screen) on first use.
    for (const int kind : {kUiSprite, kUiText, kUiRounded}) {
        if (!BuildKind(kind)) return false;
    }
    return true;
}

bool UiPrograms::BuildKind(int kind) {
    static const char* const kNames[kUiKinds] = {"ui sprite", "ui text", "ui rounded", "ui radial"};
    // Set before the build, so a kind that fails is not compiled again each time it is drawn.
    tried_[kind] = true;
    const std::string fragment =
        "#define UI_KIND " + std::to_string(kind) + "\n" + std::string(shaders::kUiFragment);
    GlShader& s = shaders_[kind];
    if (!s.Build(kNames[kind], dialect_, shaders::kUiVertex, fragment)) return false;
    matrix_[kind] = s.Uniform("uMatrix");
    // glUniform1i writes to the program in use, so this comes before the sampler is set. Text
    // reads unit 1, the other kinds unit 0.
    s.Use();
    glUniform1i(s.Uniform(kind == kUiText ? "uFont" : "uAtlas"), kind == kUiText ? 1 : 0);
    ok_[kind] = true;
    return true;
}

bool UiPrograms::Use(int kind, const glm::mat4& matrix, std::uint64_t stamp) {
    kind = std::clamp(kind, 0, kUiKinds - 1);
    if (!tried_[kind]) BuildKind(kind);
    if (!ok_[kind]) return false;
    shaders_[kind].Use();
    // Each program keeps its own uniform, hence a stamp per kind. The stamps start at 0, so
    // callers need to begin with another value for the first matrix to be uploaded.
    if (matrixStamp_[kind] != stamp) {
        glUniformMatrix4fv(matrix_[kind], 1, GL_FALSE, glm::value_ptr(matrix));
        matrixStamp_[kind] = stamp;
    }
    return true;
}

void UiBatcher::Draw(const std::vector<UiGpuVertex>& vertices, UiPrograms& programs,
                     const glm::mat4& matrix, std::uint64_t stamp) {
    runs_ = 0;
    const int quads = static_cast<int>(vertices.size() / 4);
    if (quads == 0) return;
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        // glVertexAttribPointer records the buffer bound at the time, so the buffer is bound
        // before the attributes are described. The colour bytes are normalised: 255 reaches the
        // shader as 1.0.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(UiGpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiGpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiGpuVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(UiGpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiGpuVertex, params)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame lets the driver keep drawing from last frame's copy.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiGpuVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so this must follow glBindVertexArray.
    indices_.Bind(quads);
    const auto kindOf = [&](int quad) {
        // The first vertex speaks for its quad; adding 0.5 rounds the float to the nearest kind.
        return static_cast<int>(vertices[static_cast<std::size_t>(quad) * 4].params[3] + 0.5f);
    };
    for (int start = 0; start < quads;) {
        const int kind = kindOf(start);
        int end = start + 1;
        while (end < quads && kindOf(end) == kind) ++end;
        // Order is kept, so sprite, sprite, text, sprite makes three runs. A run starting at quad
        // 10 reads its indices from byte 10 * 6 * 4 = 240. A kind without a program is skipped and
        // the later runs still draw.
        if (programs.Use(kind, matrix, stamp)) {
            glDrawElements(GL_TRIANGLES, (end - start) * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(start) * 6 *
                                                   sizeof(std::uint32_t)));
            ++runs_;
        }
        start = end;
    }
    glBindVertexArray(0);
}

}  // namespace seabed::gfx
