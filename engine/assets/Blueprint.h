// Blueprints: JSON trees of objects that scenes and templates are made of. A node:
//   { "name": "Jug", "layer": "Default", "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Jug", "enabled": true, "m_Speed": 2.5 } ],
//     "children": [ ... ] }
// A node may instead be an instance of a template: { "template": "Templates/Jug", ... } where name,
// layer, active, transform, components (fields of existing components by type, or new ones) and
// children override or extend the template. A scene file is { "objects": [ nodes ] }; a template file is
// one node. References {"ref": "A/B"} name objects by their path: in a scene from a root object's
// name, in a template from the template's root ("." is the root itself).
#pragma once

#include "engine/assets/Reflection.h"
#include "engine/assets/TemplateRef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Blueprint {
public:
    Blueprint(std::string _File, Json _Root, bool _IsScene)
        : m_File(std::move(_File)), m_Root(std::move(_Root)), m_IsScene(_IsScene) {}

    // File path relative to the asset root, with extension ("Templates/Jug.json").
    [[nodiscard]] const std::string& GetFile() const { return m_File; }
    [[nodiscard]] const Json& GetRoot() const { return m_Root; }
    [[nodiscard]] bool IsScene() const { return m_IsScene; }
    // Registered type names of the components on the template's root object (known once validated).
    [[nodiscard]] const std::vector<std::string>& GetRootComponentTypes() const {
        return m_RootComponentTypes;
    }

private:
    friend class Templates;
    std::string m_File;
    Json m_Root;
    bool m_IsScene = false;
    std::vector<std::string> m_RootComponentTypes;
};

// Builds the objects of a blueprint without waking them. Any failure throws LoadError and leaves the
// world untouched: the built objects are simply dropped.
class BlueprintBuild {
public:
    // Objects inside each other, across template instances too, deeper than this are refused (shipped
    // scenes reach 6); instances inside instances are bounded by Templates::c_MaxLoadDepth and each file
    // by Assets::c_MaxNesting.
    static constexpr int c_MaxObjectDepth = 32;

    BlueprintBuild();
    ~BlueprintBuild();
    BlueprintBuild(const BlueprintBuild&) = delete;
    BlueprintBuild& operator=(const BlueprintBuild&) = delete;

    void BuildScene(const Blueprint& _Scene);
    GameObject* BuildTemplate(const Blueprint& _Template);
    // Resolves the object references; throws LoadError on a dangling one.
    void Finish();
    [[nodiscard]] std::vector<std::unique_ptr<GameObject>> TakeObjects();

    // Used by the Ref<T> reader.
    void Defer(ReadContext& _Context, const std::string& _Path,
               std::function<void(GameObject*, const ReadContext&)> _Apply);

private:
    struct Scope;
    struct PendingRef;
    GameObject* BuildNode(const Json& _Node, const std::string& _File, Scope& _Scope, Transform* _Parent,
                          const std::string& _ParentPath);
    void ApplyNodeFields(const Json& _Node, GameObject& _Object, const std::string& _File, Scope& _Scope,
                         const std::string& _ObjectPath, bool _IsOverride);
    void ApplyLayer(const Json& _Layer, GameObject& _Object, ReadContext& _Context);
    void ApplyComponent(const Json& _Entry, std::size_t _Index, GameObject& _Object, const std::string& _File,
                        Scope& _Scope, const std::string& _ObjectPath, bool _IsOverride);
    void BindComponent(Component& _Component, const Json& _Entry, ReadContext& _Context);
    GameObject* Find(const Scope& _Scope, const std::string& _Path) const;

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<std::unique_ptr<Scope>> m_Scopes;
    std::vector<PendingRef> m_Pending;
    std::vector<std::string> m_TemplateStack;
    Scope* m_CurrentScope = nullptr;
    int m_Depth = 0; // of the node being built
};

// Cache of parsed and validated templates by path ("Templates/Jug").
class Templates {
public:
    // Templates whose first load needs another's (a template field or an instance) form a chain; one
    // longer than this is refused, as are template instances nested deeper inside one build.
    static constexpr int c_MaxLoadDepth = 32;

    // Throws LoadError; a template is validated by a trial build the first time it is loaded.
    [[nodiscard]] static std::shared_ptr<const Blueprint> Load(const std::string& _Path);
    static void ClearCache();
};

// Parses and builds scenes from assets/Scenes/<Name>.json; installed as the SceneManager's builder.
class SceneLoader {
public:
    static void Install();
    // Builds a scene into staged objects (or just checks it when _Out is null); on failure _Out is left
    // empty.
    [[nodiscard]] static LoadResult<> Build(const std::string& _Name,
                                            std::vector<std::unique_ptr<GameObject>>* _Out);
    // Reads assets/Scenes/BuildList.json (a list of scene names) into the SceneManager.
    static void LoadBuildList();
};

} // namespace engine
