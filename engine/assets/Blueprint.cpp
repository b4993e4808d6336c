/*
 * Builds trees of GameObjects from JSON nodes, for scenes and for templates. A BlueprintBuild
 * walks the nodes with BuildNode and ApplyNodeFields calling each other, while Defer puts aside
 * the object references met on the way. The order is BuildScene or BuildTemplate, then Finish,
 * which resolves those references, then TakeObjects. Templates::Load caches parsed templates and
 * tries each new one out in a build of its own. Problems are thrown as LoadError, and
 * ProblemList::Guard around separate parts lets a full check go on past them.
 */
#include "engine/assets/Blueprint.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ProblemList.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

// Where references of a part of the build resolve: the roots of a scene or the root of one template.
struct BlueprintBuild::Scope {
    std::vector<GameObject*> roots;
    GameObject* templateRoot = nullptr;
    // Decides how Find reads a path: a template path starts below the root, a scene path starts
    // with a root object's name.
    bool isTemplate = false;
};

// A reference waiting for Finish. The context is a copy, so a failure found later still names the
// field that held the reference. The scope is a plain pointer to an object that m_Scopes owns
// through a unique_ptr, so its address holds while that list grows.
struct BlueprintBuild::PendingRef {
    ReadContext context;
    Scope* scope = nullptr;
    std::string path;
    std::function<void(GameObject*, const ReadContext&)> apply;
};

namespace {

const std::set<std::string> c_NodeKeys = {"name",       "layer",    "active",  "transform",
                                          "components", "children", "template"};

std::string JoinPath(const std::string& _Parent, const std::string& _Name) {
    return _Parent.empty() ? _Name : _Parent + "/" + _Name;
}

// Sets just the fields that are present, so an instance that overrides only the position keeps the
// template's rotation and scale. Going over the keys, and not asking for the three names, is what
// catches a misspelt one.
void ReadTransform(const Json& _Json, Transform& _Transform, ReadContext& _Context) {
    ReadScope scope(_Context, "transform");
    if (!_Json.is_object()) {
        _Context.Fail("expected an object with position, rotation and scale");
    }
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        ReadScope field(_Context, it.key());
        if (it.key() == "position") {
            glm::vec3 position(0.0f);
            ReadValue(*it, position, _Context);
            _Transform.SetLocalPosition(position);
        } else if (it.key() == "rotation") {
            glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
            ReadValue(*it, rotation, _Context);
            _Transform.SetLocalRotation(rotation);
        } else if (it.key() == "scale") {
            glm::vec3 scale(1.0f);
            ReadValue(*it, scale, _Context);
            _Transform.SetLocalScale(scale);
        } else {
            _Context.Fail("unknown field");
        }
    }
}

} // namespace

// Defined here because destroying m_Scopes and m_Pending needs the complete Scope and PendingRef,
// which are defined in this source file.
BlueprintBuild::BlueprintBuild() = default;
BlueprintBuild::~BlueprintBuild() = default;

// Takes the scope from m_CurrentScope, which ApplyComponent sets while it binds a component, so
// the reference is later looked up in the scope its entry belongs to, even when instances are
// nested.
void BlueprintBuild::Defer(ReadContext& _Context, const std::string& _Path,
                           std::function<void(GameObject*, const ReadContext&)> _Apply) {
    m_Pending.push_back({_Context, m_CurrentScope, _Path, std::move(_Apply)});
}

void BlueprintBuild::BuildScene(const Blueprint& _Scene) {
    ReadContext context(_Scene.GetFile());
    const Json& root = _Scene.GetRoot();
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        context.Fail("expected {\"objects\": [...]}");
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "objects") {
            context.Fail("unknown field '" + it.key() + "'");
        }
    }
    auto scope = std::make_unique<Scope>();
    Scope& sceneScope = *scope;
    m_Scopes.push_back(std::move(scope));
    const Json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // In a full check a broken object is noted and the scene's other objects are still built.
        ProblemList::Guard([&] {
            sceneScope.roots.push_back(BuildNode(objects[i], _Scene.GetFile(), sceneScope, nullptr, ""));
        });
    }
}

GameObject* BlueprintBuild::BuildTemplate(const Blueprint& _Template) {
    auto scope = std::make_unique<Scope>();
    Scope& templateScope = *scope;
    templateScope.isTemplate = true;
    m_Scopes.push_back(std::move(scope));
    m_TemplateStack.push_back(_Template.GetFile());
    GameObject* root = BuildNode(_Template.GetRoot(), _Template.GetFile(), templateScope, nullptr, "");
    m_TemplateStack.pop_back();
    return root;
}

GameObject* BlueprintBuild::BuildNode(const Json& _Node, const std::string& _File, Scope& _Scope,
                                      Transform* _Parent, const std::string& _ParentPath) {
    ReadContext context(_File);
    context.build = this;
    // Stands in until the name is read, so a bad name is reported as "Player/?" when the parent is
    // "Player".
    context.SetObjectPath(_ParentPath.empty() ? "(root)" : _ParentPath + "/?");
    if (!_Node.is_object()) {
        context.Fail("expected an object node, found " + internal::TypeLabel(_Node));
    }
    std::string name = "GameObject";
    if (_Node.contains("name")) {
        ReadScope scope(context, "name");
        ReadValue(_Node["name"], name, context);
    }
    const std::string objectPath = JoinPath(_ParentPath, name);
    context.SetObjectPath(objectPath);
    for (auto it = _Node.begin(); it != _Node.end(); ++it) {
        if (!c_NodeKeys.contains(it.key())) {
            ProblemList::Guard([&] { context.Fail("unknown field '" + it.key() + "'"); });
        }
    }

    GameObject* object = nullptr;
    if (_Node.contains("template")) {
        std::string path;
        {
            ReadScope scope(context, "template");
            ReadValue(_Node["template"], path, context);
        }
        std::shared_ptr<const Blueprint> blueprint;
        const std::string file = Assets::Normalize(path) + ".json";
        // Without this, a template that holds itself as a child would be built over and over. A
        // containing B containing A is caught too: when A is loaded first, the trial of B starts
        // with B on the stack, adds A from the cache, and meets B again inside A.
        if (std::find(m_TemplateStack.begin(), m_TemplateStack.end(), file) != m_TemplateStack.end()) {
            context.Fail("template '" + path + "' contains itself");
        }
        if (static_cast<int>(m_TemplateStack.size()) >= Templates::c_MaxLoadDepth) {
            context.Fail("template instances nest deeper than " + std::to_string(Templates::c_MaxLoadDepth) +
                         " levels");
        }
        try {
            blueprint = Templates::Load(path);
        } catch (const LoadError& e) {
            if (e.GetKind() == LoadErrorKind::NotFound) {
                context.Fail("template '" + path + "' not found");
            }
            throw;
        }
        // Each instance gets a scope of its own, so two instances of one template resolve the same
        // path to their own objects.
        auto scope = std::make_unique<Scope>();
        Scope& templateScope = *scope;
        templateScope.isTemplate = true;
        m_Scopes.push_back(std::move(scope));
        m_TemplateStack.push_back(file);
        object = BuildNode(blueprint->GetRoot(), blueprint->GetFile(), templateScope, _Parent, _ParentPath);
        m_TemplateStack.pop_back();
        // An instance without a name of its own goes by its template root's.
        const std::string instancePath =
            _Node.contains("name") ? objectPath : JoinPath(_ParentPath, object->GetName());
        // The instance node's fields come after the template's, so they win. They use the scope
        // and file of the outer node, so a reference written in an override is looked up there and
        // errors name the outer file.
        ApplyNodeFields(_Node, *object, _File, _Scope, instancePath, true);
    } else {
        if (m_Depth >= c_MaxObjectDepth) {
            context.Fail("objects nest deeper than " + std::to_string(c_MaxObjectDepth) +
                         " levels (template instances included)");
        }
        // Restored on the way out, also past a failure that a full check notes and goes on from.
        struct DepthScope {
            int& depth;
            explicit DepthScope(int& _Depth) : depth(_Depth) { ++depth; }
            ~DepthScope() { --depth; }
            DepthScope(const DepthScope&) = delete;
            DepthScope& operator=(const DepthScope&) = delete;
        } depth(m_Depth);
        auto created = std::make_unique<GameObject>(name);
        object = created.get();
        // m_Objects owns the object from here on; the raw pointers used elsewhere stay valid
        // because the vector moves only the unique_ptrs. If a later step fails, the object is
        // freed with the build.
        m_Objects.push_back(std::move(created));
        if (_Parent != nullptr) {
            object->GetTransform()->SetParent(_Parent, false);
        }
        if (_Scope.isTemplate && _Scope.templateRoot == nullptr) {
            _Scope.templateRoot = object;
        }
        ApplyNodeFields(_Node, *object, _File, _Scope, objectPath, false);
    }
    return object;
}

// Shared by new objects and template instances; _IsOverride matters only for components, which may
// then already exist. Just the keys present in the node are applied, so an instance keeps what the
// template set for the rest. Children go back through BuildNode with the same file and scope.
void BlueprintBuild::ApplyNodeFields(const Json& _Node, GameObject& _Object, const std::string& _File,
                                     Scope& _Scope, const std::string& _ObjectPath, bool _IsOverride) {
    ReadContext context(_File);
    context.build = this;
    context.SetObjectPath(_ObjectPath);
    if (_Node.contains("name")) {
        std::string name;
        ReadScope scope(context, "name");
        ReadValue(_Node["name"], name, context);
        _Object.SetName(name);
    }
    // In a full check each part of the node is noted on its own: a bad layer does not hide a bad
    // component.
    if (_Node.contains("layer")) {
        ProblemList::Guard([&] { ApplyLayer(_Node["layer"], _Object, context); });
    }
    if (_Node.contains("active")) {
        ProblemList::Guard([&] {
            bool active = true;
            ReadScope scope(context, "active");
            ReadValue(_Node["active"], active, context);
            _Object.SetActive(active);
        });
    }
    if (_Node.contains("transform")) {
        ProblemList::Guard([&] { ReadTransform(_Node["transform"], *_Object.GetTransform(), context); });
    }
    if (_Node.contains("components")) {
        const Json& components = _Node["components"];
        if (!components.is_array()) {
            ReadScope scope(context, "components");
            context.Fail("expected a list of components");
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            ProblemList::Guard(
                [&] { ApplyComponent(components[i], i, _Object, _File, _Scope, _ObjectPath, _IsOverride); });
        }
    }
    if (_Node.contains("children")) {
        const Json& children = _Node["children"];
        if (!children.is_array()) {
            ReadScope scope(context, "children");
            context.Fail("expected a list of objects");
        }
        for (const Json& child : children) {
            ProblemList::Guard([&] { BuildNode(child, _File, _Scope, _Object.GetTransform(), _ObjectPath); });
        }
    }
}

void BlueprintBuild::ApplyLayer(const Json& _Layer, GameObject& _Object, ReadContext& _Context) {
    ReadScope scope(_Context, "layer");
    if (_Layer.is_string()) {
        const int index = Layers::NameToLayer(_Layer.get<std::string>());
        if (index < 0) {
            _Context.Fail("unknown layer '" + _Layer.get<std::string>() + "'");
        }
        _Object.SetLayer(index);
    } else {
        int index = 0;
        ReadValue(_Layer, index, _Context);
        if (index < 0 || index >= Layers::c_Count) {
            _Context.Fail("layer must be 0.." + std::to_string(Layers::c_Count - 1));
        }
        _Object.SetLayer(index);
    }
}

// Applies one entry of the components list. Its place in the list, such as "components[2]", names
// errors until the type is known to be registered; after that, errors in its fields go by the type
// name.
void BlueprintBuild::ApplyComponent(const Json& _Entry, std::size_t _Index, GameObject& _Object,
                                    const std::string& _File, Scope& _Scope, const std::string& _ObjectPath,
                                    bool _IsOverride) {
    ReadContext context(_File);
    context.build = this;
    context.SetObjectPath(_ObjectPath);
    ReadScope scope(context, "components[" + std::to_string(_Index) + "]");
    if (!_Entry.is_object() || !_Entry.contains("type") || !_Entry["type"].is_string()) {
        context.Fail("expected {\"type\": \"ComponentName\", ...}");
    }
    const std::string type = _Entry["type"].get<std::string>();
    if (!ComponentFactory::IsRegistered(type)) {
        context.Fail("unknown component type '" + type + "'");
    }
    Component* component = nullptr;
    // In an override the first component of the same type is changed in place, and one is added
    // only if there is none. Two entries of one type in an instance therefore change the same
    // component, while in a new object each entry calls AddComponent.
    if (_IsOverride) {
        for (const auto& existing : _Object.GetAllComponents()) {
            if (existing->GetTypeName() == type) {
                component = existing.get();
                break;
            }
        }
    }
    if (component == nullptr) {
        component = _Object.AddComponent(type);
    }
    ReadContext componentContext(_File);
    componentContext.build = this;
    componentContext.SetObjectPath(_ObjectPath);
    componentContext.Push(type);
    Scope* previous = m_CurrentScope;
    m_CurrentScope = &_Scope;
    // The scope must be put back on a failure too: in a full check the guard in ApplyNodeFields
    // notes the error and the build goes on with the other components.
    try {
        BindComponent(*component, _Entry, componentContext);
    } catch (...) {
        m_CurrentScope = previous;
        throw;
    }
    m_CurrentScope = previous;
}

void BlueprintBuild::BindComponent(Component& _Component, const Json& _Entry, ReadContext& _Context) {
    if (_Entry.contains("enabled")) {
        auto* behaviour = dynamic_cast<Behaviour*>(&_Component);
        ReadScope scope(_Context, "enabled");
        if (behaviour == nullptr) {
            _Context.Fail("this component cannot be disabled");
        }
        bool enabled = true;
        ReadValue(_Entry["enabled"], enabled, _Context);
        behaviour->SetEnabled(enabled);
    }
    // A type without a binder is not an error; apart from "enabled", its entry then changes
    // nothing.
    if (const auto* binder = internal::FindComponentBinder(_Component.GetTypeName())) {
        (*binder)(_Component, _Entry, _Context);
    }
}

GameObject* BlueprintBuild::Find(const Scope& _Scope, const std::string& _Path) const {
    if (_Scope.isTemplate) {
        if (_Path == "." || _Path.empty()) {
            return _Scope.templateRoot;
        }
        Transform* found = _Scope.templateRoot ? _Scope.templateRoot->GetTransform()->Find(_Path) : nullptr;
        return found ? found->GetGameObject() : nullptr;
    }
    // For "Player/Arm/Hand" the slash is at 6, so first is "Player" and "Arm/Hand" is searched
    // below it. For "Player" there is no slash, substr takes the whole path, and the root itself
    // is the answer.
    const std::size_t slash = _Path.find('/');
    const std::string first = _Path.substr(0, slash);
    for (GameObject* root : _Scope.roots) {
        if (root->GetName() == first) {
            if (slash == std::string::npos) {
                return root;
            }
            // Root names need not be unique: when the rest is not found under one root, the loop
            // goes on to the next root of that name.
            Transform* found = root->GetTransform()->Find(_Path.substr(slash + 1));
            if (found != nullptr) {
                return found->GetGameObject();
            }
        }
    }
    return nullptr;
}

// Runs after the whole tree is built, because a reference may point to an object that comes later
// in the file. An apply function must not call Defer, which would grow m_Pending under this loop.
// A reference without a scope counts as not found.
void BlueprintBuild::Finish() {
    for (PendingRef& pending : m_Pending) {
        ProblemList::Guard([&] {
            GameObject* target = pending.scope ? Find(*pending.scope, pending.path) : nullptr;
            if (target == nullptr) {
                pending.context.Fail("no object at '" + pending.path + "'");
            }
            pending.apply(target, pending.context);
        });
    }
    m_Pending.clear();
}

// Call after Finish, since pending references write into components that the build must still own.
// Objects that nobody takes are destroyed with the build.
std::vector<std::unique_ptr<GameObject>> BlueprintBuild::TakeObjects() {
    // The world wants parents before children; nodes were created in that order already except for
    // template instances, whose own objects come first anyway.
    return std::move(m_Objects);
}

// ---- templates -------------------------------------------------------------------------------------

namespace {
struct TemplateCache {
    std::map<std::string, std::shared_ptr<Blueprint>> loaded;
    // Paths whose trial build is running now. The size is the depth of loads inside loads, and
    // LoadTemplateFor uses the set to recognise a template whose root types are not listed yet.
    std::set<std::string> validating;
};
TemplateCache& Cache() {
    static TemplateCache s_Cache;
    return s_Cache;
}
} // namespace

std::shared_ptr<const Blueprint> Templates::Load(const std::string& _Path) {
    const std::string path = Assets::Normalize(_Path);
    TemplateCache& cache = Cache();
    if (auto it = cache.loaded.find(path); it != cache.loaded.end()) {
        return it->second;
    }
    const std::string file = path + ".json";
    if (static_cast<int>(cache.validating.size()) >= c_MaxLoadDepth) {
        throw LoadError(file + ": templates load inside each other deeper than " +
                        std::to_string(c_MaxLoadDepth) + " levels");
    }
    auto blueprint = std::make_shared<Blueprint>(file, Assets::ReadJson(file, file), false);
    // Registered before validating so that a template may refer to itself (a spawner of its own kind).
    cache.loaded[path] = blueprint;
    cache.validating.insert(path);
    // The trial objects are not committed to the world: they bring errors out at load time and
    // show the root's component types, then are destroyed with trial at the end of the block.
    try {
        BlueprintBuild trial;
        GameObject* root = trial.BuildTemplate(*blueprint);
        trial.Finish();
        // Until here the list is empty, which is why LoadTemplateFor does not consult it while the
        // path is in validating.
        for (const auto& component : root->GetAllComponents()) {
            blueprint->m_RootComponentTypes.push_back(component->GetTypeName());
        }
    } catch (...) {
        // Undoes the early registration, so a failed template is not served from the cache and the
        // next request reads it again.
        cache.loaded.erase(path);
        cache.validating.erase(path);
        throw;
    }
    cache.validating.erase(path);
    return blueprint;
}

void Templates::ClearCache() {
    Cache().loaded.clear();
    Cache().validating.clear();
}

namespace internal {

// Leaves _Slot untouched until Finish, so the slot must stay at the same address until then. A
// context without a build has no objects to search and is refused.
void DeferObjectRef(ReadContext& _Context, const std::string& _Path, void* _Slot, RefResolver _Resolve) {
    if (_Context.build == nullptr) {
        _Context.Fail("object references are only allowed in scenes and templates");
    }
    _Context.build->Defer(_Context, _Path,
                          [_Slot, _Resolve, _Path](GameObject* _Object, const ReadContext& _At) {
                              _Resolve(_Slot, _Object, _Path, _At);
                          });
}

// Loads a template for a field that needs a certain type on its root. _HasType must accept null,
// which asks whether any root is good enough. Otherwise it is asked about a component made fresh
// from each type name, because the blueprint keeps names and no objects.
std::shared_ptr<const Blueprint> LoadTemplateFor(ReadContext& _Context, const std::string& _Path,
                                                 bool (*_HasType)(Component*), const std::string& _TypeName) {
    std::shared_ptr<const Blueprint> blueprint;
    try {
        blueprint = Templates::Load(_Path);
    } catch (const LoadError& e) {
        if (e.GetKind() == LoadErrorKind::NotFound) {
            _Context.Fail("template '" + _Path + "' not found");
        }
        throw;
    }
    if (Cache().validating.contains(Assets::Normalize(_Path))) {
        return blueprint; // still being checked further up; its root is checked there
    }
    if (_HasType(nullptr)) {
        return blueprint; // any root will do (a reference to the object itself)
    }
    for (const std::string& type : blueprint->GetRootComponentTypes()) {
        std::unique_ptr<Component> probe = ComponentFactory::Make(type);
        if (probe && _HasType(probe.get())) {
            return blueprint;
        }
    }
    _Context.Fail("template '" + _Path + "' has no " +
                  (_TypeName.empty() ? "component of the required type" : _TypeName) + " on its root");
}

} // namespace internal

// Builds fully before touching the world: a LoadError is logged and returned, and since Commit
// comes last, a failed build leaves nothing there. With a null parent, position or rotation that
// step is skipped and the template's own value stays.
LoadResult<GameObject*> InstantiateBlueprint(const std::shared_ptr<const Blueprint>& _Template,
                                             Transform* _Parent, const glm::vec3* _Position,
                                             const glm::quat* _Rotation) {
    if (!_Template) {
        Log::Error("Instantiate was given an empty template");
        return LoadResult<GameObject*>::Failure(LoadErrorKind::NotFound,
                                                "Instantiate was given an empty template");
    }
    // Outside the try block because build ends with it; the objects must outlive it, and root
    // points to one of them.
    std::vector<std::unique_ptr<GameObject>> objects;
    GameObject* root = nullptr;
    try {
        BlueprintBuild build;
        root = build.BuildTemplate(*_Template);
        build.Finish();
        objects = build.TakeObjects();
    } catch (const LoadError& e) {
        Log::Error("Could not instantiate: ", e.what());
        return LoadResult<GameObject*>::Failure(e);
    }
    if (_Parent != nullptr) {
        root->GetTransform()->SetParent(_Parent, false);
    }
    if (_Position != nullptr) {
        root->GetTransform()->SetPosition(*_Position);
    }
    if (_Rotation != nullptr) {
        root->GetTransform()->SetRotation(*_Rotation);
    }
    World::Get().Commit(std::move(objects));
    return root;
}

// Shows the root to _Look without committing it to the world. The objects die when the function
// returns, so _Look must not keep pointers to them. Unlike InstantiateBlueprint, it lets errors
// out as LoadError.
void InspectBlueprint(const std::shared_ptr<const Blueprint>& _Template,
                      const std::function<void(const GameObject& _Root)>& _Look) {
    if (!_Template) {
        throw LoadError("an empty template cannot be inspected");
    }
    BlueprintBuild build;
    GameObject* root = build.BuildTemplate(*_Template);
    build.Finish();
    _Look(*root);
}

// ---- scenes ----------------------------------------------------------------------------------------

LoadResult<> SceneLoader::Build(const std::string& _Name, std::vector<std::unique_ptr<GameObject>>* _Out) {
    // With a null _Out this is a pure check: the objects are built, their references resolved, and
    // all are destroyed with build.
    try {
        const std::string file = "Scenes/" + _Name + ".json";
        const Blueprint scene(file, Assets::ReadJson(file, file), true);
        BlueprintBuild build;
        build.BuildScene(scene);
        build.Finish();
        if (_Out != nullptr) {
            *_Out = build.TakeObjects();
        }
    } catch (const LoadError& e) {
        if (_Out != nullptr) {
            _Out->clear();
        }
        return LoadResult<>::Failure(e);
    }
    return {};
}

void SceneLoader::Install() {
    SceneManager::SetBuilder([](const std::string& _Name, std::vector<std::unique_ptr<GameObject>>& _Out) {
        return Build(_Name, &_Out);
    });
}

void SceneLoader::LoadBuildList() {
    const std::string file = "Scenes/BuildList.json";
    const Json list = Assets::ReadJson(file, file);
    ReadContext context(file);
    std::vector<std::string> names;
    ReadValue(list, names, context);
    if (names.empty()) {
        context.Fail("the build list is empty");
    }
    // Reached only when the file was read and holds at least one name, so a failure leaves the
    // earlier build list in place.
    SceneManager::SetBuildList(std::move(names));
}

} // namespace engine
