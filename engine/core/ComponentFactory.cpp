/*
 * Keeps two tables, from name to creator and from type to name, which Register fills together;
 * blueprints create by name, while Component::GetTypeName looks up by type.
 */
#include "engine/core/ComponentFactory.h"

#include "engine/core/Component.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::map<std::string, ComponentFactory::Create> byName;
    std::unordered_map<std::type_index, std::string> names;
};
Registry& GetRegistry() {
    // Built on first use, so types can register during static initialisation whichever source file
    // runs first.
    static Registry s_Registry;
    return s_Registry;
}
} // namespace

void ComponentFactory::Register(const std::string& _Name, std::type_index _Type, Create _Create) {
    // Registering a name again replaces its creator.
    GetRegistry().byName[_Name] = _Create;
    GetRegistry().names.insert_or_assign(_Type, _Name);
}

std::unique_ptr<Component> ComponentFactory::Make(const std::string& _Name) {
    auto it = GetRegistry().byName.find(_Name);
    // An unknown name gives null, so callers have to check.
    return it == GetRegistry().byName.end() ? nullptr : it->second();
}

bool ComponentFactory::IsRegistered(const std::string& _Name) {
    return GetRegistry().byName.contains(_Name);
}

std::string ComponentFactory::NameOf(std::type_index _Type) {
    auto it = GetRegistry().names.find(_Type);
    return it == GetRegistry().names.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentFactory::Names() {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in order.
    for (const auto& [name, create] : GetRegistry().byName) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
