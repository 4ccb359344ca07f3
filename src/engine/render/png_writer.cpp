/*
 * Checks an RGBA image against its stated size and hands it to stb_image_write, whose
 * implementation is compiled here and so must not be defined in a second source file.
 */
#include "engine/render/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/log.hpp"

namespace seabed::gfx {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    // Widening before multiplying keeps large dimensions from overflowing int.
    if (path.empty() || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log::Error("renderer: cannot save \"{}\": image is not {}x{} RGBA", path, width, height);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        log::Error("renderer: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace seabed::gfx
