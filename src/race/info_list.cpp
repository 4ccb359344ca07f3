#include "race/info_list.hpp"

#include <charconv>
#include <glm/geometric.hpp>

#include "common/pref_keys.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "race/lap_trigger_script.hpp"
#include "race/race_session.hpp"

namespace seabed {

namespace {
Transform* CheckPoints() {
    RaceSession* session = RaceSession::current.Get();
    return session ? session->checkPoints() : nullptr;
}
}  // namespace

void InfoList::Start() {
    Transform* points = CheckPoints();
    if (points && points->childCount() > 0) {
        nextLapTrigger = points->GetChild(0);
        totalCheckPoints = points->childCount();
    } else {
        log::Error("InfoList: the session has no checkpoints for {}", gameObject().name);
    }
    m_Trnasform = &transform();
    SetLabelVisible(false);
    if (nextLapTrigger)
        distanceToNextTrigger = glm::distance(nextLapTrigger->position(), transform().position());
    if (world().prefs().GetInt(keys::Mode) == 1) Invoke("EnableTextMesh", 5);
}

void InfoList::Update() {
    if (nextLapTrigger && m_Trnasform)
        distanceToNextTrigger = glm::distance(nextLapTrigger->position(), m_Trnasform->position());
}

void InfoList::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag(CheckPoint) || !nextLapTrigger) return;
    RaceSession* session = RaceSession::current.Get();
    if (&hit.transform() == nextLapTrigger.Get() && CrossesForwards(hit.transform())) {
        ++triggerCount;
        if (isPlayerCar && session) session->ShowWrongWay(false);
        lastPassed_ = &hit.transform();
        auto* link = hit.GetComponent<LapTriggerScript>();
        if (link && link->nextTrigger) {
            nextLapTrigger = &link->nextTrigger->transform();
        } else {
            // A broken chain would freeze this car's progress; staying on the same checkpoint
            // at least keeps the counts consistent.
            log::Error("InfoList: checkpoint {} has no next checkpoint", hit.name);
        }
        if (triggerCount == totalCheckPoints) {
            triggerCount = 0;
            ++lapNo;
            const int laps = session ? session->lapsToRace() : 0;
            if (lapNo >= laps) {
                SetLabelVisible(false);
                // The line crossed forwards after every checkpoint of the last lap in order is
                // the finish, wherever the finish marker stands.
                if (isPlayerCar && session && session->isLapRace() && laps > 0)
                    session->MissionComplete();
            } else if (isPlayerCar && session) {
                session->LapComplete();
            }
        }
    } else if (&hit.transform() == lastPassed_.Get() && CrossesForwards(hit.transform())) {
        // Back on the checkpoint just passed, as a put-back leaves a car, or rolling over it
        // again: nothing is wrong with the way the car is going.
    } else if (isPlayerCar && session && session->isLapRace()) {
        session->ShowWrongWay(true);
    }
}

bool InfoList::CrossesForwards(const Transform& checkpoint) const {
    // A checkpoint faces along the track; a car backing through it does not pass it. A car
    // without a body, or barely moving, is given the benefit of the doubt.
    const Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return true;
    const Vec3 v = body->velocity();
    if (glm::dot(v, v) < 1.0f) return true;
    return glm::dot(v, checkpoint.forward()) > 0;
}

void InfoList::EnableTextMesh() { SetLabelVisible(true); }

void InfoList::SetLabelVisible(bool visible) {
    if (!textMesh) return;
    if (&textMesh->gameObject() == &gameObject())
        textMesh->SetEnabled(visible);
    else
        textMesh->gameObject().SetActive(visible);
}

void InfoList::SetLabel(int rankNumber, const std::string& suffix) {
    if (!textMesh) return;
    // The standings set it every frame; it is written only when it reads differently.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, rankNumber).ptr;
    const auto n = static_cast<std::size_t>(end - digits);
    std::string& label = textMesh->text;
    if (label.size() == n + suffix.size() && label.compare(0, n, digits, n) == 0 &&
        label.compare(n, suffix.size(), suffix) == 0)
        return;
    label.assign(digits, n);
    label += suffix;
}

}  // namespace seabed
