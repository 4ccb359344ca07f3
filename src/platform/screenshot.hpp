#pragma once
// Screen capture as a World service: the window backend installs one; headless worlds have none.
#include <string>

namespace seabed {

class ScreenshotService {
public:
    virtual ~ScreenshotService() = default;
    // Saves the current frame as a PNG at `scale` times the screen resolution. False (logged by
    // the implementation) when the frame could not be read back or the file not written.
    virtual bool Capture(const std::string& path, int scale) = 0;
};

}  // namespace seabed
