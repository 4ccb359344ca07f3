#include "engine/render/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/log.hpp"

namespace seabed::gfx {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    if (path.empty() || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log::Error("renderer: cannot save \"" + path + "\": image is not " + std::to_string(width) +
                   "x" + std::to_string(height) + " RGBA");
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        log::Error("renderer: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace seabed::gfx
