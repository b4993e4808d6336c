// Registered component types by name, so blueprints and AddComponent("Name") can create them.
// Types register through ENGINE_COMPONENT (engine/assets/Reflection.h).
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class ComponentFactory {
public:
    // A plain function (ENGINE_COMPONENT passes a lambda without captures).
    using Create = std::unique_ptr<Component> (*)();

    static void Register(const std::string& _Name, std::type_index _Type, Create _Create);
    [[nodiscard]] static std::unique_ptr<Component> Make(const std::string& _Name);
    [[nodiscard]] static bool IsRegistered(const std::string& _Name);
    // Registered name of a type; empty when the type is not registered.
    [[nodiscard]] static std::string NameOf(std::type_index _Type);
    [[nodiscard]] static std::vector<std::string> Names();
};

} // namespace engine
