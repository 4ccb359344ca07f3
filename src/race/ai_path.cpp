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
    // Second pass: every child carries its number now, so neighbours resolve by name.
    for (int i = 0; i < n; ++i) {
        Transform* child = root.GetChild(i);
        AINode* node = child->gameObject().GetComponent<AINode>();
        if (!node) continue;
        if (Transform* next = root.Find(std::to_string(i + 1))) node->nextNode = next;
        if (i > 0)
            if (Transform* prev = root.Find(std::to_string(i - 1))) node->previousNode = prev;
        if (Transform* next = node->nextNode.Get(); next && next != child) {
            const Vec3 flat = next->position() - child->position();
            if (glm::dot(flat, flat) > 1e-8f) child->LookAt(next->position());
        }
    }
}

}  // namespace seabed
