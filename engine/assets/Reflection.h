// Authored fields. A component or record declares its fields once, in a static Reflect function:
//
//     static void Reflect(FieldTable<Jug>& _Table) {
//         _Table.Field("m_PourSpeed", &Jug::m_PourSpeed).Field("m_Curve", &Jug::m_Curve);
//     }
//
// That one table drives loading from blueprints and records and the error messages. Supported field
// types: bool, integers, float, double, std::string, enums (by number, or by name with EnumNames),
// glm vectors, rotations (Euler degrees [x, y, z] or a quaternion [x, y, z, w]), Color, AnimationCurve,
// Gradient, std::vector and std::array of those, nested reflected structs, Ref<T> to objects or
// components of the same blueprint ({"ref": "Path/To/Object"}), TemplateRef<T> ({"template":
// "Templates/Name"}) and shared assets held as std::shared_ptr<T> ({"asset": "Folder/Name"}).
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

template <class T> class FieldTable;

template <class T>
concept Reflected = requires(FieldTable<T>& _Table) {
    T::Reflect(_Table);
};

// Specialise to read an enum by name: template <> struct EnumNames<Mode> { static constexpr
// std::array<std::pair<Mode, const char*>, 2> values{{{Mode::A, "A"}, {Mode::B, "B"}}}; };
template <class E> struct EnumNames;

// A reflected type may check its values once they are read: `void Validate(ReadContext&) const`, called
// after every field of an object was read, fails through _Context.Fail so that the message names the file
// and the object's field path.
template <class T>
concept SelfValidating = requires(const T& _Value, ReadContext& _Context) {
    _Value.Validate(_Context);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

class Blueprint;
template <class T> class TemplateRef;

namespace internal {
// Implemented by the blueprint builder and the asset cache (Blueprint.cpp, Assets.cpp).
void DeferObjectRef(ReadContext& _Context, const std::string& _Path,
                    std::function<void(GameObject*, const ReadContext&)> _Apply);
std::shared_ptr<const Blueprint> LoadTemplateFor(ReadContext& _Context, const std::string& _Path,
                                                 const std::function<bool(Component*)>& _HasType,
                                                 const std::string& _TypeName);
using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& _Path)>;
// Cached load of the asset at _Path (relative to the asset root, without extension); _Fallback loads
// types that have no registered loader (records). Throws LoadError.
std::shared_ptr<void> LoadAssetErased(ReadContext& _Context, const std::string& _Path, std::type_index _Type,
                                      const ErasedLoader& _Fallback);
// Parses "<path>.json" for a record and gives the name used in messages ("Levels/Crepe01.json").
Json ReadRecordJson(const std::string& _Path, std::string& _DisplayName, std::string& _AssetName);
} // namespace internal

template <class T> struct IsStdVector : std::false_type {};
template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsTemplateRef : std::false_type {};
template <class T> struct IsTemplateRef<TemplateRef<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T> void ReadValue(const Json& _Json, T& _Out, ReadContext& _Context);

namespace internal {
void ReadFloatArray(const Json& _Json, float* _Out, int _Count, ReadContext& _Context, const char* _Expected);
void ReadQuat(const Json& _Json, glm::quat& _Out, ReadContext& _Context);
void ReadColor(const Json& _Json, Color& _Out, ReadContext& _Context);
void ReadCurve(const Json& _Json, AnimationCurve& _Out, ReadContext& _Context);
void ReadGradient(const Json& _Json, Gradient& _Out, ReadContext& _Context);
std::string ReadReferencePath(const Json& _Json, const char* _Key, ReadContext& _Context);
std::string TypeLabel(const Json& _Json);
// For components without authored fields: anything but "type" and "enabled" is an unknown field.
void RejectFields(const Json& _Json, ReadContext& _Context);
} // namespace internal

template <class T> class FieldTable {
public:
    using Reader = std::function<void(T&, const Json&, ReadContext&)>;
    struct Entry {
        std::string name;
        Reader read;
    };

    // Member may belong to a base class of T, so a base's Reflect can be shared by templated Reflects.
    template <class C, class M>
    requires std::is_base_of_v<C, T> FieldTable& Field(const char* _Name, M C::*_Member) {
        m_Entries.push_back({_Name, [_Member](T& _Object, const Json& _Json, ReadContext& _Context) {
                                 ReadValue(_Json, static_cast<C&>(_Object).*_Member, _Context);
                             }});
        return *this;
    }

    [[nodiscard]] const Entry* Find(std::string_view _Name) const {
        for (const Entry& entry : m_Entries) {
            if (entry.name == _Name) {
                return &entry;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_Entries; }

    static const FieldTable& Get() {
        static const FieldTable s_Table = [] {
            FieldTable table;
            T::Reflect(table);
            return table;
        }();
        return s_Table;
    }

private:
    std::vector<Entry> m_Entries;
};

// Reads every member of a JSON object into reflected fields; keys in _Skip are left to the caller.
template <Reflected T>
void ReadFields(const Json& _Json, T& _Out, ReadContext& _Context,
                std::initializer_list<std::string_view> _Skip = {}) {
    if (!_Json.is_object()) {
        _Context.Fail("expected an object, found " + internal::TypeLabel(_Json));
    }
    const FieldTable<T>& table = FieldTable<T>::Get();
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (std::string_view skip : _Skip) {
            skipped = skipped || key == skip;
        }
        if (skipped) {
            continue;
        }
        const auto* entry = table.Find(key);
        if (entry == nullptr) {
            _Context.Fail("unknown field '" + key + "'");
        }
        ReadScope scope(_Context, key);
        entry->read(_Out, it.value(), _Context);
    }
    if constexpr (SelfValidating<T>) {
        _Out.Validate(_Context);
    }
}

namespace internal {
// Loader of a reflected record type from its JSON file; empty for other types.
template <class T> ErasedLoader RecordLoaderFor() {
    if constexpr (Reflected<T> && std::is_default_constructible_v<T>) {
        return [](const std::string& _Path) -> std::shared_ptr<void> {
            std::string display;
            std::string name;
            const Json json = ReadRecordJson(_Path, display, name);
            auto record = std::make_shared<T>();
            if constexpr (std::is_base_of_v<engine::Asset, T>) {
                record->SetName(name);
            }
            ReadContext context(display);
            ReadFields(json, *record, context);
            return record;
        };
    } else {
        return {};
    }
}
} // namespace internal

template <class T> void ReadValue(const Json& _Json, T& _Out, ReadContext& _Context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!_Json.is_boolean()) {
            _Context.Fail("expected true or false, found " + internal::TypeLabel(_Json));
        }
        _Out = _Json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        const bool integral =
            _Json.is_number_integer() ||
            (_Json.is_number_float() && std::floor(_Json.get<double>()) == _Json.get<double>());
        if (!integral) {
            _Context.Fail("expected an integer, found " + internal::TypeLabel(_Json));
        }
        _Out = static_cast<T>(_Json.get<double>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!_Json.is_number()) {
            _Context.Fail("expected a number, found " + internal::TypeLabel(_Json));
        }
        _Out = _Json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!_Json.is_string()) {
            _Context.Fail("expected a text, found " + internal::TypeLabel(_Json));
        }
        _Out = _Json.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (_Json.is_number_integer()) {
            _Out = static_cast<T>(_Json.get<int>());
            return;
        }
        std::string names;
        if (_Json.is_string()) {
            for (const auto& [value, name] : EnumNames<T>::values) {
                if (_Json.get<std::string>() == name) {
                    _Out = value;
                    return;
                }
            }
        }
        for (const auto& [value, name] : EnumNames<T>::values) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        _Context.Fail("expected one of " + names + ", found " + internal::TypeLabel(_Json));
    } else if constexpr (std::is_enum_v<T>) {
        if (!_Json.is_number_integer()) {
            _Context.Fail("expected an integer, found " + internal::TypeLabel(_Json));
        }
        _Out = static_cast<T>(_Json.get<int>());
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        internal::ReadFloatArray(_Json, &_Out.x, 2, _Context, "expected [x, y]");
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        internal::ReadFloatArray(_Json, &_Out.x, 3, _Context, "expected [x, y, z]");
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        internal::ReadFloatArray(_Json, &_Out.x, 4, _Context, "expected [x, y, z, w]");
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        internal::ReadQuat(_Json, _Out, _Context);
    } else if constexpr (std::is_same_v<T, Color>) {
        internal::ReadColor(_Json, _Out, _Context);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        internal::ReadCurve(_Json, _Out, _Context);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        internal::ReadGradient(_Json, _Out, _Context);
    } else if constexpr (IsStdVector<T>::value) {
        if (!_Json.is_array()) {
            _Context.Fail("expected a list, found " + internal::TypeLabel(_Json));
        }
        T values;
        values.resize(_Json.size());
        for (std::size_t i = 0; i < _Json.size(); ++i) {
            ReadScope scope(_Context, "[" + std::to_string(i) + "]");
            ReadValue(_Json[i], values[i], _Context);
        }
        _Out = std::move(values);
    } else if constexpr (IsStdArray<T>::value) {
        if (!_Json.is_array() || _Json.size() != std::tuple_size_v<T>) {
            _Context.Fail("expected a list of " + std::to_string(std::tuple_size_v<T>) + " values");
        }
        for (std::size_t i = 0; i < _Json.size(); ++i) {
            ReadScope scope(_Context, "[" + std::to_string(i) + "]");
            ReadValue(_Json[i], _Out[i], _Context);
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*_Out.Get())>;
        if (_Json.is_null()) {
            _Out.Reset();
            return;
        }
        const std::string path = internal::ReadReferencePath(_Json, "ref", _Context);
        T* slot = &_Out;
        internal::DeferObjectRef(_Context, path, [slot, path](GameObject* _Object, const ReadContext& _At) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                slot->Reset(_Object);
            } else if constexpr (std::is_same_v<Target, Transform>) {
                slot->Reset(_Object->GetTransform());
            } else {
                Target* component = _Object->GetComponent<Target>();
                if (component == nullptr) {
                    _At.Fail("object '" + path + "' has no component of the referenced type");
                }
                slot->Reset(component);
            }
        });
    } else if constexpr (IsTemplateRef<T>::value) {
        if (_Json.is_null()) {
            _Out = T();
            return;
        }
        const std::string path = internal::ReadReferencePath(_Json, "template", _Context);
        _Out = T::FromBlueprint(_Context, path);
    } else if constexpr (IsSharedPtr<T>::value) {
        using Asset = std::remove_cv_t<typename T::element_type>;
        if (_Json.is_null()) {
            _Out.reset();
            return;
        }
        const std::string path = internal::ReadReferencePath(_Json, "asset", _Context);
        _Out = std::static_pointer_cast<Asset>(
            internal::LoadAssetErased(_Context, path, typeid(Asset), internal::RecordLoaderFor<Asset>()));
    } else if constexpr (Reflected<T>) {
        ReadFields(_Json, _Out, _Context);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be authored");
    }
}

namespace internal {
// Binding of a registered component's fields from its blueprint entry (without "type"/"enabled").
using ComponentBinder = std::function<void(Component&, const Json&, ReadContext&)>;
void RegisterComponentBinder(const std::string& _Name, ComponentBinder _Binder);
[[nodiscard]] const ComponentBinder* FindComponentBinder(const std::string& _Name);

template <class T> struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* _Name) {
        ComponentFactory::Register(_Name, typeid(T), [] { return std::make_unique<T>(); });
        RegisterComponentBinder(_Name, [](Component& _Component, const Json& _Json, ReadContext& _Context) {
            if constexpr (Reflected<T>) {
                ReadFields(_Json, static_cast<T&>(_Component), _Context, {"type", "enabled"});
            } else {
                RejectFields(_Json, _Context);
            }
        });
    }
};
} // namespace internal

} // namespace engine

// Registers a component type under its own name; put it in the type's source file.
#define ENGINE_COMPONENT(Type)                                                                               \
    static const ::engine::internal::ComponentRegistrar<Type> s_Register_##Type {                            \
#Type                                                                                                \
    }
