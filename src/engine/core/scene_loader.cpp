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
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<SceneLoader::Pending> pending;
};

const Json& SceneLoader::ReadFile(const std::string& path, std::map<std::string, Json>& cache) {
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    Json doc;
    std::string error;
    switch (ReadJsonFile(path, doc, error)) {
        case JsonFile::Missing:
            throw ContentError(path + ": cannot be read");
        case JsonFile::Broken:
            throw ContentError(path + ": " + error);
        case JsonFile::Read:
            break;
    }
    if (!doc.is_object()) throw ContentError(path + ": expected a JSON object at the top");
    return cache.emplace(path, std::move(doc)).first->second;
}

std::vector<std::string> SceneLoader::LoadBuildList() {
    const std::string path = world_.assetsDir() + "/scenes/build.json";
    std::vector<std::string> list;
    if (!std::filesystem::exists(path)) return list;
    std::map<std::string, Json> once;
    const Json& doc = ReadFile(path, once);
    auto it = doc.find("scenes");
    if (it == doc.end() || !it->is_array()) throw ContentError(path + ": scenes: expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string())
            throw ContentError(path + ": scenes[" + std::to_string(i) + "]: expected a name");
        list.push_back((*it)[i].get<std::string>());
    }
    return list;
}

const Json& SceneLoader::SceneDoc(std::string_view name) {
    return ReadFile(world_.assetsDir() + "/scenes/" + std::string(name) + ".json", scenes_);
}

const Json& SceneLoader::TemplateDoc(std::string_view name) {
    return ReadFile(world_.assetsDir() + "/templates/" + std::string(name) + ".json", templates_);
}

bool SceneLoader::TemplateExists(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != name.npos)
        return false;
    const std::string path = world_.assetsDir() + "/templates/" + std::string(name) + ".json";
    return templates_.count(path) || std::filesystem::exists(path);
}

void SceneLoader::LoadMaterials(const Json& doc, BuildContext& ctx) {
    auto it = doc.find("materials");
    if (it == doc.end()) return;
    if (!it->is_object()) ctx.Fail("materials", "expected an object of materials by name");
    for (auto m = it->begin(); m != it->end(); ++m) {
        // Materials are shared: the first file that names one defines it.
        if (world_.FindMaterial(m.key())) continue;
        Material& mat = world_.GetOrCreateMaterial(m.key());
        ctx.PushField("materials");
        ctx.PushField(m.key());
        FromJson(*m, mat, ctx);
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

const std::set<std::string> kObjectKeys = {"name",       "id",       "tag",      "layer",
                                           "active",     "position", "rotation", "scale",
                                           "components", "children", "template"};

void ReadPose(const Json& desc, Transform& t, LoadContext& ctx) {
    if (auto it = desc.find("position"); it != desc.end()) {
        ctx.PushField("position");
        FromJson(*it, t.localPosition, ctx);
        ctx.PopField();
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        ctx.PushField("rotation");
        FromJson(*it, t.localRotation, ctx);
        ctx.PopField();
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        ctx.PushField("scale");
        FromJson(*it, t.localScale, ctx);
        ctx.PopField();
    }
}
}  // namespace

GameObject* SceneLoader::BuildObject(const Json& desc, Transform* parent, BuildContext& ctx,
                                     std::vector<GameObject*>& built) {
    if (!desc.is_object()) ctx.Fail("", "expected an object description");
    if (built.size() >= kMaxObjectsPerBuild)
        ctx.Fail("", "more than " + std::to_string(kMaxObjectsPerBuild) +
                         " objects in one build (templates' copies included)");
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!kObjectKeys.count(it.key())) ctx.Fail(it.key(), "unknown key of an object");

    std::string name = "GameObject";
    if (auto it = desc.find("name"); it != desc.end()) {
        if (!it->is_string()) ctx.Fail("name", "expected a text");
        name = it->get<std::string>();
    }
    std::string id;
    if (auto it = desc.find("id"); it != desc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) ctx.Fail("id", "expected a text");
        id = it->get<std::string>();
        if (ctx.ids.count(id)) ctx.Fail("id", "id '" + id + "' is used twice");
    }
    ctx.PushField("(" + name + ")");

    GameObject* object = nullptr;
    if (auto it = desc.find("template"); it != desc.end()) {
        if (!it->is_string()) ctx.Fail("template", "expected a template name");
        if (desc.contains("components") || desc.contains("children"))
            ctx.Fail("template", "a template instance takes no components or children");
        const std::string& templateName = it->get_ref<const std::string&>();
        if (!TemplateExists(templateName))
            ctx.Fail("template", "no template named '" + templateName + "'");
        if (std::find(templateChain_.begin(), templateChain_.end(), templateName) !=
            templateChain_.end())
            ctx.Fail("template", "template '" + templateName + "' contains itself (" +
                                     TemplateChainText(templateChain_, templateName) + ")");
        if (templateChain_.size() >= static_cast<std::size_t>(kMaxTemplateDepth))
            ctx.Fail("template", "templates nested more than " + std::to_string(kMaxTemplateDepth) +
                                     " deep (" + TemplateChainText(templateChain_, templateName) +
                                     ")");
        object = BuildTemplateTree(templateName, parent, built);
        if (desc.contains("name")) object->name = name;
    } else {
        object = world_.NewObject(name, ctx.uniqueIds || id.empty() ? std::string() : id, parent);
        built.push_back(object);
    }
    if (!id.empty()) ctx.ids[id] = object;

    if (auto it = desc.find("tag"); it != desc.end()) {
        if (!it->is_string()) ctx.Fail("tag", "expected a text");
        object->tag = it->get<std::string>();
    }
    if (auto it = desc.find("layer"); it != desc.end()) {
        int layer = -1;
        if (!JsonToInteger(*it, layer) || layer < 0 || layer > 31)
            ctx.Fail("layer", "expected a layer number 0 to 31, got " + JsonExcerpt(*it));
        object->layer = layer;
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        if (!it->is_boolean()) ctx.Fail("active", "expected true or false");
        object->SetActive(it->get<bool>());  // not built yet: no hooks
    }
    ReadPose(desc, object->transform(), ctx);

    if (auto it = desc.find("components"); it != desc.end()) {
        if (!it->is_array()) ctx.Fail("components", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& cs = (*it)[i];
            ctx.PushField("components[" + std::to_string(i) + "]");
            if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
                ctx.Fail("type", "each component needs a type name");
            const std::string type = cs["type"].get<std::string>();
            const TypeInfo* info = Types().Find(type);
            if (!info || type == "Transform")
                ctx.Fail("type", "unknown component type '" + type + "'");
            Component* c = world_.NewComponent(*object, *info);
            if (auto e = cs.find("enabled"); e != cs.end()) {
                if (!e->is_boolean()) ctx.Fail("enabled", "expected true or false");
                c->SetEnabled(e->get<bool>());
            }
            auto path = ctx.Path();
            path.back() += ":" + type;
            ctx.pending.push_back({c, &cs, std::move(path)});
            ctx.PopField();
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) ctx.Fail("children", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ctx.PushField("children[" + std::to_string(i) + "]");
            BuildObject((*it)[i], &object->transform(), ctx, built);
            ctx.PopField();
        }
    }
    ctx.PopField();
    return object;
}

void SceneLoader::ResolveFields(BuildContext& ctx) {
    for (auto& p : ctx.pending) {
        ctx.SetPath(p.path);
        p.component->Type().load(*p.component, *p.desc, ctx);
    }
    ctx.SetPath({});
    ctx.pending.clear();
}

GameObject* SceneLoader::BuildTemplateTree(std::string_view name, Transform* parent,
                                           std::vector<GameObject*>& built) {
    const std::string file = world_.assetsDir() + "/templates/" + std::string(name) + ".json";
    const Json& doc = TemplateDoc(name);
    // Popped on the way out, also when an error unwinds the build.
    templateChain_.emplace_back(name);
    struct ChainEntry {
        std::vector<std::string>& chain;
        ~ChainEntry() { chain.pop_back(); }
    } entry{templateChain_};
    BuildContext ctx(world_, *this, file, true);
    LoadMaterials(doc, ctx);
    auto it = doc.find("object");
    if (it == doc.end()) ctx.Fail("object", "a template holds one object");
    ctx.PushField("object");
    GameObject* root = BuildObject(*it, parent, ctx, built);
    ctx.PopField();
    ResolveFields(ctx);
    return root;
}

void SceneLoader::BuildScene(const Json& doc, const std::string& name) {
    const std::string file = world_.assetsDir() + "/scenes/" + name + ".json";
    BuildContext ctx(world_, *this, file, false);
    LoadMaterials(doc, ctx);
    std::vector<GameObject*> built;
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) ctx.Fail("objects", "expected a list of objects");
    for (std::size_t i = 0; i < it->size(); ++i) {
        ctx.PushField("objects[" + std::to_string(i) + "]");
        BuildObject((*it)[i], nullptr, ctx, built);
        ctx.PopField();
    }
    ResolveFields(ctx);
    world_.FinishBuild(built);
}

GameObject* SceneLoader::Instantiate(std::string_view templateName, Transform* parent,
                                     const Vec3* position, const Quat* rotation) {
    if (!TemplateExists(templateName))
        throw ContentError("templates: no template named '" + std::string(templateName) + "'");
    std::vector<GameObject*> built;
    GameObject* root = BuildTemplateTree(templateName, parent, built);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    world_.FinishBuild(built);
    return root;
}

std::string LoadContext::FieldPath() const {
    std::string out;
    for (const auto& p : path_) {
        if (!out.empty() && p[0] != '[' && p[0] != '(') out += '.';
        out += p;
    }
    return out;
}

}  // namespace seabed
