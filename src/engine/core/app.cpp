/*
 * Guards two application-wide requests: a quality level outside the range is logged and the old
 * one kept, and a link is recorded before the optional opener gets it.
 */
#include "platform/app.hpp"

#include "platform/log.hpp"

namespace seabed {

void App::SetQualityLevel(int level) {
    if (level < 0 || level >= kQualityLevels) {
        log::Error("SetQualityLevel: no quality level {}", level);
        return;
    }
    quality_ = level;
}

void App::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log::Error("OpenURL: refused a link that is not http(s): {}", url);
        return;
    }
    openedUrls_.push_back(url);
    log::Info("OpenURL: {}", url);
    if (urlOpener) urlOpener(url);
}

}  // namespace seabed
