#pragma once
// Writes RGBA8 images (rows top to bottom) as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace seabed::gfx {

// False (logged) when the pixels do not match the size or the file cannot be written.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height);

}  // namespace seabed::gfx
