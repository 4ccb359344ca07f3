/*
 * Turns parsed scene and template documents into object trees in the world, in two passes per
 * file. The first creates objects and components depth first and queues each component's
 * description; the second loads the queued fields, once the ids of that file are known. A template
 * met on the way goes through both passes with a context of its own before the outer file goes on,
 * so ids stay private to their file. The objects of a whole build land in one list, which the
 * world's FinishBuild gets at the end. Bad content throws a ContentError naming file and field.
 */
#include "engine/core/scene_loader.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "platform/game_object.hpp"
#include "platform/json_read.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/reflect_values.hpp"
#include "platform/world.hpp"

namespace seabed {

// Resolves ids within one file and names the file and field in every error.
class BuildContext final : public LoadContext {
public:
    BuildContext(World& world, SceneLoader& loader, std::string file, bool uniqueIds)
        : world(world), loader(loader), file(std::move(file)), uniqueIds(uniqueIds) {}

    // Knows only objects already built from this file, which is why fields are loaded after the
    // whole tree stands.
    GameObject* ResolveObject(const std::string& id) override {
        auto it = ids.find(id);
        if (it == ids.end()) Fail("", "no object with id '" + id + "' in this file");
        return it->second;
    }
    Material* ResolveMaterial(const std::string& name) override {
        Material* m = world.FindMaterial(name);
        if (!m) Fail("", "no material named '" + name + "'");
        return m;
    }
    bool TemplateExists(const std::string& name) override { return loader.TemplateExists(name); }
    // Joins file, current path and field: a bad layer in level.json gives "level.json:
    // objects[2](Lamp).layer: expected ...", with the file's full path in front.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) override {
        std::string where = FieldPath();
        if (!field.empty()) where += (where.empty() ? "" : ".") + field;
        throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + message);
    }
    void SetPath(std::vector<std::string> p) { path_ = std::move(p); }
    const std::vector<std::string>& Path() const { return path_; }

    World& world;
    SceneLoader& loader;
    std::string file;
    bool uniqueIds;  // templates: each copy gets ids of its own
    // Ids as the file spells them, kept for templates too, whose objects do not get them in the
    // world.
    std::unordered_map<std::string, GameObject*> ids;
    // Descriptions waiting for ResolveFields. They point into the parsed document, which must stay
    // alive and in place until then.
    std::vector<SceneLoader::Pending> pending;
};

// A file that fails to parse leaves no entry, so the next call reads it again. Map nodes do not
// move, so a returned reference survives later insertions and ends only when its own entry is
// erased.
const Value& SceneLoader::ReadFile(const std::string& path, std::map<std::string, Value>& cache) {
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    return cache.emplace(path, ReadContentFile(path)).first->second;
}

// A missing build.json gives an empty list, while one of the wrong shape throws. The local map
// keeps the document out of the scene cache, so each call reads the file afresh.
std::vector<std::string> SceneLoader::LoadBuildList() {
    const std::string path = world_.assetsDir() + "/scenes/build.json";
    std::vector<std::string> list;
    if (!std::filesystem::exists(path)) return list;
    std::map<std::string, Value> once;
    const Value& doc = ReadFile(path, once);
    const Value* scenes = doc.Find("scenes");
    if (!scenes || !scenes->IsList()) throw ContentError(path + ": scenes: expected a list");
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        if (!(*scenes)[i].IsText())
            throw ContentError(path + ": scenes[" + std::to_string(i) + "]: expected a name");
        list.push_back((*scenes)[i].AsText());
    }
    return list;
}

const Value& SceneLoader::SceneDoc(std::string_view name) {
    return ReadFile(world_.assetsDir() + "/scenes/" + std::string(name) + ".json", scenes_);
}

// Entries are matched by whole path, so the path must be put together just as in SceneDoc. The
// reference to the kept document stays valid; those to the dropped ones do not.
void SceneLoader::ForgetScenesBut(std::string_view name) {
    const std::string keep = world_.assetsDir() + "/scenes/" + std::string(name) + ".json";
    std::erase_if(scenes_, [&](const auto& entry) { return entry.first != keep; });
}

// Of three builds of "coin", the first parses into `once`, the second parses again and caches, and
// the third reads no file. The result may refer to `once`, so the caller must keep that alive as
// long as the document is used.
const Value& SceneLoader::TemplateDoc(std::string_view name, Value& once) {
    const std::string path = world_.assetsDir() + "/templates/" + std::string(name) + ".json";
    if (builtOnce_.insert(path).second) {
        once = ReadContentFile(path);
        return once;
    }
    return ReadFile(path, templates_);
}

// Names with a slash or ".." are refused before they become part of a path. A cached template
// counts as existing without a look at the disk.
bool SceneLoader::TemplateExists(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != name.npos)
        return false;
    const std::string path = world_.assetsDir() + "/templates/" + std::string(name) + ".json";
    return templates_.count(path) || std::filesystem::exists(path);
}

// Runs before the file's objects are built, so their fields can find these materials. It also
// means an outer file defines a shared name before the templates inside it do, and its version
// wins.
void SceneLoader::LoadMaterials(const Value& doc, BuildContext& ctx) {
    const Value* materials = doc.Find("materials");
    if (!materials) return;
    if (!materials->IsRecord()) ctx.Fail("materials", "expected an object of materials by name");
    for (std::size_t i = 0; i < materials->size(); ++i) {
        // Materials are shared: the first file that names one defines it.
        const std::string& name = materials->KeyAt(i);
        if (world_.FindMaterial(name)) continue;
        Material& mat = world_.GetOrCreateMaterial(name);
        ctx.PushField("materials");
        ctx.PushField(name);
        ReadValue((*materials)[i], mat, ctx);
        ctx.PopField();
        ctx.PopField();
    }
}

namespace {
// "A -> B -> A", for an error about a template chain.
std::string TemplateChainText(const std::vector<std::string>& chain, const std::string& next) {
    std::string text;
    for (const auto& name : chain) {
        text += name;
        text += " -> ";
    }
    text += next;
    return text;
}

// The full set of keys an object may have; BuildObject rejects others, so a misspelt "postion" is
// an error and not silently ignored.
const std::set<std::string> kObjectKeys = {"name",       "id",       "tag",      "layer",
                                           "active",     "position", "rotation", "scale",
                                           "components", "children", "template"};

// An absent key leaves the value as it is: on a template instance, that is the pose from the
// template's root. All three values are relative to the parent.
void ReadPose(const Value& desc, Transform& t, LoadContext& ctx) {
    if (const Value* v = desc.Find("position")) {
        ctx.PushField("position");
        ReadValue(*v, t.localPosition, ctx);
        ctx.PopField();
    }
    if (const Value* v = desc.Find("rotation")) {
        ctx.PushField("rotation");
        ReadValue(*v, t.localRotation, ctx);
        ctx.PopField();
    }
    if (const Value* v = desc.Find("scale")) {
        ctx.PushField("scale");
        ReadValue(*v, t.localScale, ctx);
        ctx.PopField();
    }
}
}  // namespace

// Creates one object with its components and, by recursion, its children. Component fields are
// only queued in ctx.pending, since they may name objects further down the file. On an error the
// pushed path entries are not popped; the context is dropped with the build.
GameObject* SceneLoader::BuildObject(const Value& desc, Transform* parent, BuildContext& ctx,
                                     std::vector<GameObject*>& built) {
    if (!desc.IsRecord()) ctx.Fail("", "expected an object description");
    // `built` is shared by nested templates, so the limit holds for the sum: object 100000 is
    // still built, the next one fails.
    if (built.size() >= kMaxObjectsPerBuild)
        ctx.Fail("", "more than " + std::to_string(kMaxObjectsPerBuild) +
                         " objects in one build (templates' copies included)");
    for (std::size_t i = 0; i < desc.size(); ++i)
        if (!kObjectKeys.count(desc.KeyAt(i))) ctx.Fail(desc.KeyAt(i), "unknown key of an object");

    std::string name = "GameObject";
    if (const Value* v = desc.Find("name")) {
        if (!v->IsText()) ctx.Fail("name", "expected a text");
        name = v->AsText();
    }
    std::string id;
    if (const Value* v = desc.Find("id")) {
        if (!v->IsText() || v->AsText().empty()) ctx.Fail("id", "expected a text");
        id = v->AsText();
        if (ctx.ids.count(id)) ctx.Fail("id", "id '" + id + "' is used twice");
    }
    // From here on errors show the object's name, as in "objects[2](Lamp)". An instance without a
    // name of its own shows as "(GameObject)" here, though it keeps the template's name.
    ctx.PushField("(" + name + ")");

    GameObject* object = nullptr;
    if (const Value* v = desc.Find("template")) {
        if (!v->IsText()) ctx.Fail("template", "expected a template name");
        const std::string& templateName = v->AsText();
        if (!TemplateExists(templateName))
            ctx.Fail("template", "no template named '" + templateName + "'");
        // Tested before the depth limit, so that a cycle is reported as one and not as deep
        // nesting.
        if (std::find(templateChain_.begin(), templateChain_.end(), templateName) !=
            templateChain_.end())
            ctx.Fail("template", "template '" + templateName + "' contains itself (" +
                                     TemplateChainText(templateChain_, templateName) + ")");
        // The chain holds the templates now being built: with eight of them open, a ninth inside
        // is refused.
        if (templateChain_.size() >= static_cast<std::size_t>(kMaxTemplateDepth))
            ctx.Fail("template", "templates nested more than " + std::to_string(kMaxTemplateDepth) +
                                     " deep (" + TemplateChainText(templateChain_, templateName) +
                                     ")");
        // Returns with the template's own fields already loaded, so what follows here overrides
        // them. It adds its objects to `built` itself.
        object = BuildTemplateTree(templateName, parent, built);
        if (desc.Contains("name")) object->name = name;
    } else {
        // With uniqueIds the id is withheld from the world, so a second copy of a template does
        // not bring the same id again.
        object = world_.NewObject(name, ctx.uniqueIds || id.empty() ? std::string() : id, parent);
        built.push_back(object);
    }
    // For an instance the id stands for the template's root; objects deeper in the template cannot
    // be reached from this file.
    if (!id.empty()) ctx.ids[id] = object;

    if (const Value* v = desc.Find("tag")) {
        if (!v->IsText()) ctx.Fail("tag", "expected a text");
        object->tag = v->AsText();
    }
    if (const Value* v = desc.Find("layer")) {
        int layer = -1;
        // The -1 is never stored: text, 32 or -1 all end in the error.
        if (!v->ToInteger(layer) || layer < 0 || layer > 31)
            ctx.Fail("layer", "expected a layer number 0 to 31, got " + ValueExcerpt(*v));
        object->layer = layer;
    }
    if (const Value* v = desc.Find("active")) {
        if (!v->IsBool()) ctx.Fail("active", "expected true or false");
        object->SetActive(v->AsBool());  // not built yet: no hooks
    }
    ReadPose(desc, object->transform(), ctx);

    // On a template instance, an entry of a type the template's root already has sets fields of
    // that component (after the template's own); any other entry adds a component, and
    // children are added beside the template's.
    const bool instance = desc.Contains("template");
    if (const Value* list = desc.Find("components")) {
        if (!list->IsList()) ctx.Fail("components", "expected a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value& cs = (*list)[i];
            ctx.PushField("components[" + std::to_string(i) + "]");
            const Value* typeName = cs.Find("type");
            if (!typeName || !typeName->IsText())
                ctx.Fail("type", "each component needs a type name");
            const std::string& type = typeName->AsText();
            const TypeInfo* info = Types().Find(type);
            // Transform is refused as a component entry because the pose is set by the object's
            // position, rotation and scale keys.
            if (!info || type == "Transform")
                ctx.Fail("type", "unknown component type '" + type + "'");
            // If the template sets a field to 2 and the instance's entry says 5, the 2 is already
            // loaded and the queued entry writes 5 over it. On a plain object each entry makes a
            // new component.
            Component* c = instance ? object->GetComponentOfType(*info) : nullptr;
            if (!c) c = world_.NewComponent(*object, *info);
            if (const Value* e = cs.Find("enabled")) {
                if (!e->IsBool()) ctx.Fail("enabled", "expected true or false");
                c->SetEnabled(e->AsBool());
            }
            // The path is copied because the live one has moved on by the time the fields load.
            // With the type added it reads "components[0]:Light".
            auto path = ctx.Path();
            path.back() += ":" + type;
            ctx.pending.push_back({c, &cs, std::move(path)});
            ctx.PopField();
        }
    }
    if (const Value* list = desc.Find("children")) {
        if (!list->IsList()) ctx.Fail("children", "expected a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            ctx.PushField("children[" + std::to_string(i) + "]");
            BuildObject((*list)[i], &object->transform(), ctx, built);
            ctx.PopField();
        }
    }
    ctx.PopField();
    return object;
}

// Second pass, in the order the components were queued. Each entry gets its saved path back, so
// errors point to the right component although the tree walk is long over.
void SceneLoader::ResolveFields(BuildContext& ctx) {
    for (auto& p : ctx.pending) {
        ctx.SetPath(p.path);
        p.component->Type().load(*p.component, *p.desc, ctx);
    }
    ctx.SetPath({});
    ctx.pending.clear();
}

// Builds one template copy and resolves its fields, but leaves FinishBuild to the caller, as an
// outer file may still change the root or add to it.
GameObject* SceneLoader::BuildTemplateTree(std::string_view name, Transform* parent,
                                           std::vector<GameObject*>& built) {
    const std::string file = world_.assetsDir() + "/templates/" + std::string(name) + ".json";
    // Must outlive ResolveFields below: on a first build the queued descriptions point into it.
    Value once;
    const Value& doc = TemplateDoc(name, once);
    // Popped on the way out, also when an error unwinds the build.
    templateChain_.emplace_back(name);
    struct ChainEntry {
        std::vector<std::string>& chain;
        ~ChainEntry() { chain.pop_back(); }
    } entry{templateChain_};
    // A fresh context per copy keeps ids apart: two wheels built from one template each resolve
    // "hub" to their own.
    BuildContext ctx(world_, *this, file, true);
    LoadMaterials(doc, ctx);
    const Value* object = doc.Find("object");
    if (!object) ctx.Fail("object", "a template holds one object");
    ctx.PushField("object");
    GameObject* root = BuildObject(*object, parent, ctx, built);
    ctx.PopField();
    ResolveFields(ctx);
    return root;
}

void SceneLoader::BuildScene(const Value& doc, const std::string& name) {
    // The count of template builds starts anew with each scene, so a template used once per level
    // is not cached merely because an earlier level used it.
    templates_.clear();
    builtOnce_.clear();
    const std::string file = world_.assetsDir() + "/scenes/" + name + ".json";
    BuildContext ctx(world_, *this, file, false);
    LoadMaterials(doc, ctx);
    std::vector<GameObject*> built;
    const Value* objects = doc.Find("objects");
    if (!objects || !objects->IsList()) ctx.Fail("objects", "expected a list of objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        ctx.PushField("objects[" + std::to_string(i) + "]");
        BuildObject((*objects)[i], nullptr, ctx, built);
        ctx.PopField();
    }
    // Only now does every id of the scene exist, so an object may refer to one listed after it. It
    // must also come before FinishBuild, which gets objects with their fields set.
    ResolveFields(ctx);
    world_.FinishBuild(built);
}

// Position and rotation are in world space; a null one keeps the template's value. Both are
// applied before FinishBuild, so the objects are finished at their final place.
GameObject* SceneLoader::Instantiate(std::string_view templateName, Transform* parent,
                                     const Vec3* position, const Quat* rotation) {
    if (!TemplateExists(templateName))
        throw ContentError("templates: no template named '" + std::string(templateName) + "'");
    // A new list for each call, so the object limit counts this copy alone.
    std::vector<GameObject*> built;
    GameObject* root = BuildTemplateTree(templateName, parent, built);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    world_.FinishBuild(built);
    return root;
}

void LoadContext::PushField(std::string name) { path_.push_back(std::move(name)); }

// Entries that begin with '[' or '(' attach without a dot: "objects[2]", "(Lamp)" and
// "components[0]:Light" give "objects[2](Lamp).components[0]:Light".
std::string LoadContext::FieldPath() const {
    std::string out;
    for (const auto& p : path_) {
        if (!out.empty() && p[0] != '[' && p[0] != '(') out += '.';
        out += p;
    }
    return out;
}

}  // namespace seabed
