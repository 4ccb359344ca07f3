/*
 * Polls the toast queue each frame and compares its serial with the last one shown. A new notice
 * replaces the text and restarts the timer, and of several raised between two frames only the last
 * appears.
 */
#include "outside/toast/toast_panel.hpp"

#include "outside/toast/toast_queue.hpp"
#include "platform/world.hpp"

namespace seabed {

void ToastPanel::Start() {
    // Notices from before this scene belong to the scene they were raised in.
    queue_ = dynamic_cast<const ToastQueue*>(world().Service<Toast>());
    if (queue_) shown_ = queue_->serial();
    if (panel) panel->SetActive(false);
}

void ToastPanel::Update() {
    const ToastQueue* queue = queue_;
    const double now = world().time().unscaledTime;
    if (queue && queue->serial() != shown_) {
        shown_ = queue->serial();
        hideAt_ = now + queue->seconds();
        if (label) label->text = queue->text();
        if (panel) panel->SetActive(true);
    } else if (panel && panel->activeSelf() && now >= hideAt_) {
        panel->SetActive(false);
    }
}

}  // namespace seabed
