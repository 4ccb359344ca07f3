#pragma once
// Reads scene and template files and builds their object trees. Parsed files are cached, so
// a reload or the hundredth coin costs no file access, but only while they are of use: of the
// scenes the one built last stays (a parsed menu scene holds over a megabyte the race has no
// use for), and a template once it is built a second time since the scene was loaded (a
// level's circuit, built once, would hold megabytes all race and pile up level after level).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/type_info.hpp"
#include "platform/types.hpp"
#include "platform/value.hpp"

namespace seabed {

class World;
class GameObject;
class Transform;
class Component;
class BuildContext;

class SceneLoader {
public:
    // Templates may hold templates, this many deep; one that holds itself is an error.
    static constexpr int kMaxTemplateDepth = 8;
    // Objects one scene load or template copy may build, templates' copies included.
    static constexpr std::size_t kMaxObjectsPerBuild = 100000;

    explicit SceneLoader(World& world) : world_(world) {}

    std::vector<std::string> LoadBuildList();
    const Value& SceneDoc(std::string_view name);  // throws ContentError
    // The parsed template: the cached one from its second build on, else parsed into `once`
    // for this build alone.
    const Value& TemplateDoc(std::string_view name, Value& once);  // throws ContentError
    // Drops the parsed scenes other than `name`, once `name` is built.
    void ForgetScenesBut(std::string_view name);
    bool TemplateExists(std::string_view name);

    void BuildScene(const Value& doc, const std::string& name);
    GameObject* Instantiate(std::string_view templateName, Transform* parent, const Vec3* position,
                            const Quat* rotation);
    // Builds a tree from an object description without hooks; used by both of the above.
    struct Pending {
        Component* component;
        const Value* desc;
        std::vector<std::string> path;
    };

private:
    const Value& ReadFile(const std::string& path, std::map<std::string, Value>& cache);
    void LoadMaterials(const Value& doc, BuildContext& ctx);
    GameObject* BuildObject(const Value& desc, Transform* parent, BuildContext& ctx,
                            std::vector<GameObject*>& built);
    GameObject* BuildTemplateTree(std::string_view name, Transform* parent,
                                  std::vector<GameObject*>& built);
    void ResolveFields(BuildContext& ctx);

    World& world_;
    // Templates being built, outermost first: the chain a cycle error shows.
    std::vector<std::string> templateChain_;
    std::map<std::string, Value> scenes_;
    std::map<std::string, Value> templates_;
    std::set<std::string> builtOnce_;  // templates built once since the scene was loaded
};

}  // namespace seabed
