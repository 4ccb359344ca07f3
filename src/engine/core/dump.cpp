/*
 * Turns live objects into JSON by walking the transform tree. DumpWorld starts at the roots, and
 * DumpObject writes an object's own values, then its components, then calls itself for each child.
 */
#include "engine/core/dump.hpp"

#include "platform/reflect_values.hpp"
#include "platform/world.hpp"

namespace seabed {

Json DumpObject(GameObject& o) {
    SaveContext ctx(SaveContext::Mode::Scene);
    Transform& t = o.transform();
    Json desc = {{"name", o.name},
                 {"id", o.id()},
                 {"tag", o.tag},
                 {"layer", o.layer},
                 {"active", o.activeSelf()},
                 {"position", JsonFromValue(WriteValue(t.localPosition, ctx))},
                 {"rotation", JsonFromValue(WriteValue(t.localRotation, ctx))},
                 {"scale", JsonFromValue(WriteValue(t.localScale, ctx))}};
    Json components = Json::array();
    for (const auto& c : o.components()) {
        // The transform is already written above as position, rotation and scale.
        if (c.get() == &t) continue;
        Json cs = JsonFromValue(c->Type().save(*c, ctx));
        // Set after the saved fields, so the type name wins over a field called "type".
        cs["type"] = c->Type().name;
        if (!c->enabled()) cs["enabled"] = false;
        components.push_back(std::move(cs));
    }
    desc["components"] = std::move(components);
    Json children = Json::array();
    for (int i = 0; i < t.childCount(); ++i)
        children.push_back(DumpObject(t.GetChild(i)->gameObject()));
    desc["children"] = std::move(children);
    return desc;
}

Json DumpWorld(World& world) {
    Json objects = Json::array();
    // Objects with a parent are skipped here because their parent's dump contains them.
    for (const auto& o : world.objects())
        if (!o->transform().parent() && !o->destroyed()) objects.push_back(DumpObject(*o));
    return {{"scene", world.activeSceneName()}, {"objects", std::move(objects)}};
}

}  // namespace seabed
