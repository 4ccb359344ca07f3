#include "race/ai_path.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "race/ai_node.hpp"

namespace seabed {

void AIPath::BuildPath() {
    Transform& root = transform();
    const int n = root.childCount();
    for (int i = 0; i < n; ++i) {
        Transform* child = root.GetChild(i);
        GameObject& o = child->gameObject();
        AINode* node = o.GetComponent<AINode>();
        if (!node) node = o.AddComponent<AINode>();
        if (!node) continue;
        node->GizmosColor = pathColor;
        const std::string name = std::to_string(i);
        if (o.name != name) o.name = name;
    }
    // Second pass: every child carries its number now, so the neighbours named i + 1 and i - 1
    // are the children beside it (taken by index: a search by name would cost a lap of a
    // thousand waypoints a million comparisons).
    for (int i = 0; i < n; ++i) {
        Transform* child = root.GetChild(i);
        AINode* node = child->gameObject().GetComponent<AINode>();
        if (!node) continue;
        if (i + 1 < n) node->nextNode = root.GetChild(i + 1);
        if (i > 0) node->previousNode = root.GetChild(i - 1);
        if (Transform* next = node->nextNode.Get(); next && next != child) {
            const Vec3 flat = next->position() - child->position();
            if (glm::dot(flat, flat) > 1e-8f) child->LookAt(next->position());
        }
    }
}

}  // namespace seabed
