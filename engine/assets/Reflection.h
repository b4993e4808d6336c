// Authored fields. A component or record declares its Reflect function in its header (see
// engine/assets/ReflectionFwd.h) and defines it once, in its source beside ENGINE_COMPONENT:
//
//     void Jug::Reflect(FieldTable<Jug>& _Table) {
//         _Table.Field("m_PourSpeed", &Jug::m_PourSpeed).Field("m_Curve", &Jug::m_Curve);
//     }
//
// That one table drives loading from blueprints and records and the error messages. Supported field
// types: bool, integers, float, double, std::string, enums (named with EnumNames; authored by name or
// number, only their listed values),
// glm vectors, rotations (Euler degrees [x, y, z] or a quaternion [x, y, z, w]), Color, AnimationCurve,
// Gradient, std::vector and std::array of those, nested reflected structs, Ref<T> to objects or
// components of the same blueprint ({"ref": "Path/To/Object"}), TemplateRef<T> ({"template":
// "Templates/Name"}) and shared assets held as std::shared_ptr<T> ({"asset": "Folder/Name"}).
//
// A field can carry a rule, checked on the object's values once all its fields are read (so that an
// override of a template's component is checked with the values it inherits):
//
//     _Table.Field("m_Variants", &LevelData::m_Variants).NonEmpty()   // a list: at least one entry
//         .Field("m_PouringData", &Variant::m_PouringData).Required()  // an asset, template or text
//         .Field("m_Cost", &LevelData::m_Cost).AtLeast(0)              // a number: its bounds
//         .Field("m_PathPercent", &ObstacleData::m_PathPercent).Between(0, 1);
//
// Integer fields take whole numbers that fit their type, float fields numbers that fit a float.
//
// This header only forward-declares the JSON type: every look at a JSON value goes through the
// non-template readers of Readers.cpp, so that the many sources that register components stay cheap
// to compile.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ProblemList.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

template <class T>
concept Reflected = requires(FieldTable<T>& _Table) {
    T::Reflect(_Table);
};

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

namespace internal {
// Implemented by the blueprint builder and the asset cache (Blueprint.cpp, Assets.cpp).
// Once the whole blueprint is built, _Resolve is given the object at _Path to set the reference at _Slot.
using RefResolver = void (*)(void* _Slot, GameObject* _Object, const std::string& _Path,
                             const ReadContext& _At);
void DeferObjectRef(ReadContext& _Context, const std::string& _Path, void* _Slot, RefResolver _Resolve);
using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& _Path)>;
// Cached load of the asset at _Path (relative to the asset root, without extension); _Fallback loads
// types that have no registered loader (records). Throws LoadError.
std::shared_ptr<void> LoadAssetErased(ReadContext& _Context, const std::string& _Path, std::type_index _Type,
                                      const ErasedLoader& _Fallback);
// Parses "<path>.json" for a record and hands it to _Read with a context named after the file
// ("Levels/Crepe01.json") and the asset name ("Crepe01").
void ReadRecord(
    const std::string& _Path,
    const std::function<void(const Json& _Json, ReadContext& _Context, const std::string& _Name)>& _Read);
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
// Scalars: each checks the kind of value and fails naming what it found.
void ReadBool(const Json& _Json, bool& _Out, ReadContext& _Context);
// A whole number within _Min.._Max (also written as 2.0); fails "expected an integer between _Min and
// _Max" otherwise.
[[nodiscard]] long long ReadInteger(const Json& _Json, long long _Min, long long _Max, ReadContext& _Context);
// A number that a float can hold.
[[nodiscard]] float ReadFloat(const Json& _Json, ReadContext& _Context);
[[nodiscard]] double ReadDouble(const Json& _Json, ReadContext& _Context);
// Fails unless _Min <= _Value <= _Max (either bound may be infinite), naming the bounds.
void CheckBounds(double _Value, double _Min, double _Max, ReadContext& _Context);
void ReadString(const Json& _Json, std::string& _Out, ReadContext& _Context);
// An enum: the index of the value given by name or by number among the _Count listed ones; fails
// listing them otherwise.
[[nodiscard]] std::size_t ReadEnum(const Json& _Json, const char* const* _Names, const long long* _Numbers,
                                   std::size_t _Count, ReadContext& _Context);
// Lists: the number of elements (fails unless a list), a list of exactly _Count, and one element.
[[nodiscard]] std::size_t ReadListSize(const Json& _Json, ReadContext& _Context);
void ExpectListOf(const Json& _Json, std::size_t _Count, ReadContext& _Context);
[[nodiscard]] const Json& ListElement(const Json& _Json, std::size_t _Index);
[[nodiscard]] bool IsNull(const Json& _Json);
// Calls _Read(_State, key, value) for every member of an object but those in _Skip; _Read returns false
// for an unknown field, which fails. Fails unless _Json is an object. Within an open ProblemList each
// failed member is noted and the others are still read; the result says whether all were read.
using FieldReader = bool (*)(void* _State, const std::string& _Key, const Json& _Value);
bool ReadObjectFields(const Json& _Json, ReadContext& _Context, std::initializer_list<std::string_view> _Skip,
                      FieldReader _Read, void* _State);

// An integer of type I within _Min.._Max and the range of I.
template <class I>
[[nodiscard]] I ReadBoundedInteger(const Json& _Json, double _Min, double _Max, ReadContext& _Context) {
    using Limits = std::numeric_limits<I>;
    constexpr long long c_TypeMin = static_cast<long long>(Limits::min());
    constexpr long long c_TypeMax =
        static_cast<unsigned long long>(Limits::max()) >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(Limits::max());
    // Authored bounds are small whole numbers; the type's own limits hold where none is given.
    const long long min =
        _Min > static_cast<double>(c_TypeMin) ? static_cast<long long>(std::ceil(_Min)) : c_TypeMin;
    const long long max =
        _Max < static_cast<double>(c_TypeMax) ? static_cast<long long>(std::floor(_Max)) : c_TypeMax;
    return static_cast<I>(ReadInteger(_Json, min, max, _Context));
}

void ReadFloatArray(const Json& _Json, float* _Out, int _Count, ReadContext& _Context, const char* _Expected);
void ReadQuat(const Json& _Json, glm::quat& _Out, ReadContext& _Context);
void ReadColor(const Json& _Json, Color& _Out, ReadContext& _Context);
void ReadCurve(const Json& _Json, AnimationCurve& _Out, ReadContext& _Context);
void ReadGradient(const Json& _Json, Gradient& _Out, ReadContext& _Context);
std::string ReadReferencePath(const Json& _Json, const char* _Key, ReadContext& _Context);
std::string TypeLabel(const Json& _Json);
// For components without authored fields: anything but "type" and "enabled" is an unknown field.
void RejectFields(const Json& _Json, ReadContext& _Context);
// The failure of a Required (_List false) or NonEmpty (_List true) field that was left without a value.
[[noreturn]] void FailMissing(bool _List, ReadContext& _Context);
// A rule given to a field that cannot carry it: a mistake in a Reflect function.
[[noreturn]] void FailRuleDeclaration(const std::string& _Field, const char* _Problem);
} // namespace internal

// What a field must hold once its object is read.
enum class FieldRule : unsigned char {
    None,
    Required, // an asset, template or text: given (not null, not empty)
    NonEmpty, // a list: at least one entry
};

template <class T> class FieldTable {
public:
    struct Entry;
    // Plain function pointers, not std::function: every authored field of every type has one, and
    // these cost the compiler far less.
    using Reader = void (*)(T& _Object, const Json& _Json, ReadContext& _Context, const Entry& _Entry);
    // Whether the field's value is empty (no asset, template, text or list entry); null for kinds of
    // values that cannot be empty.
    using EmptyTest = bool (*)(const T& _Object, const Entry& _Entry);
    struct Entry {
        std::string name;
        Reader read = nullptr;
        // The data member a Field reads (an `M C::*`, stored as bytes), or the position of the field in
        // an included base's table.
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        std::size_t baseIndex = 0;
        bool included = false;
        bool isList = false;
        bool isNumber = false;
        EmptyTest isEmpty = nullptr;
        FieldRule rule = FieldRule::None;
        // Bounds of a number field; an integer field is also bounded by its type.
        double min = -std::numeric_limits<double>::infinity();
        double max = std::numeric_limits<double>::infinity();
    };

    // Member may belong to a base class of T, so a base's fields can be listed by the derived type.
    template <class C, class M>
    requires std::is_base_of_v<C, T> FieldTable& Field(const char* _Name, M C::*_Member) {
        static_assert(sizeof(_Member) <= sizeof(Entry::member));
        Entry entry{_Name, &ReadMember<C, M>};
        std::memcpy(entry.member.data(), &_Member, sizeof(_Member));
        entry.isList = IsStdVector<M>::value;
        entry.isNumber = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
        if constexpr (IsStdVector<M>::value || IsSharedPtr<M>::value || IsTemplateRef<M>::value ||
                      std::is_same_v<M, std::string>) {
            entry.isEmpty = &IsMemberEmpty<C, M>;
        }
        m_Entries.push_back(std::move(entry));
        return *this;
    }

    // Adds the fields of a base class, declared once by the base's own (non-template) Reflect, with
    // their rules.
    template <class B>
    requires std::is_base_of_v<B, T> && Reflected<B> FieldTable& Include() {
        const auto& entries = FieldTable<B>::Get().Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& base = entries[i];
            Entry entry{base.name, &ReadIncluded<B>};
            entry.baseIndex = i;
            entry.included = true;
            entry.isList = base.isList;
            entry.isNumber = base.isNumber;
            entry.isEmpty = base.isEmpty != nullptr ? &IsIncludedEmpty<B> : nullptr;
            entry.rule = base.rule;
            entry.min = base.min;
            entry.max = base.max;
            m_HasRules = m_HasRules || base.rule != FieldRule::None;
            m_Entries.push_back(std::move(entry));
        }
        return *this;
    }

    // Rules for the field added last.
    // An asset, template or text that must be given.
    FieldTable& Required() {
        return SetRule(FieldRule::Required, false, "Required() needs an asset, template or text");
    }
    // A list that must hold at least one entry.
    FieldTable& NonEmpty() { return SetRule(FieldRule::NonEmpty, true, "NonEmpty() needs a list"); }
    // A number field's bounds (inclusive).
    FieldTable& Between(double _Min, double _Max) {
        Entry& entry = LastOwn("Between()");
        if (!entry.isNumber || !(_Min <= _Max)) {
            internal::FailRuleDeclaration(entry.name, "Between() needs a number field and _Min <= _Max");
        }
        entry.min = _Min;
        entry.max = _Max;
        return *this;
    }
    FieldTable& AtLeast(double _Min) { return Between(_Min, std::numeric_limits<double>::infinity()); }

    [[nodiscard]] bool HasRules() const { return m_HasRules; }
    // Fails on the first field whose rule _Object breaks (within an open ProblemList: notes each).
    void CheckRules(const T& _Object, ReadContext& _Context) const {
        for (const Entry& entry : m_Entries) {
            if (entry.rule != FieldRule::None && entry.isEmpty(_Object, entry)) {
                ProblemList::Guard([&] {
                    ReadScope scope(_Context, entry.name);
                    internal::FailMissing(entry.rule == FieldRule::NonEmpty, _Context);
                });
            }
        }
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
    Entry& LastOwn(const char* _Rule) {
        if (m_Entries.empty()) {
            internal::FailRuleDeclaration("(none)", _Rule);
        }
        Entry& entry = m_Entries.back();
        if (entry.included) {
            internal::FailRuleDeclaration(entry.name, "give the rule in the base's own table");
        }
        return entry;
    }
    FieldTable& SetRule(FieldRule _Rule, bool _List, const char* _Problem) {
        Entry& entry = LastOwn(_Problem);
        if (entry.isEmpty == nullptr || entry.isList != _List) {
            internal::FailRuleDeclaration(entry.name, _Problem);
        }
        entry.rule = _Rule;
        m_HasRules = true;
        return *this;
    }

    template <class C, class M> static M C::*MemberOf(const Entry& _Entry) {
        M C::*member = nullptr;
        std::memcpy(&member, _Entry.member.data(), sizeof(member));
        return member;
    }
    template <class C, class M>
    static void ReadMember(T& _Object, const Json& _Json, ReadContext& _Context, const Entry& _Entry) {
        M& value = static_cast<C&>(_Object).*MemberOf<C, M>(_Entry);
        if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            value = internal::ReadBoundedInteger<M>(_Json, _Entry.min, _Entry.max, _Context);
        } else if constexpr (std::is_floating_point_v<M>) {
            ReadValue(_Json, value, _Context);
            internal::CheckBounds(static_cast<double>(value), _Entry.min, _Entry.max, _Context);
        } else {
            ReadValue(_Json, value, _Context);
        }
    }
    template <class C, class M> static bool IsMemberEmpty(const T& _Object, const Entry& _Entry) {
        const M& value = static_cast<const C&>(_Object).*MemberOf<C, M>(_Entry);
        if constexpr (IsTemplateRef<M>::value) {
            return !value.IsValid();
        } else if constexpr (IsSharedPtr<M>::value) {
            return value == nullptr;
        } else {
            return value.empty();
        }
    }
    template <class B>
    static void ReadIncluded(T& _Object, const Json& _Json, ReadContext& _Context, const Entry& _Entry) {
        const auto& base = FieldTable<B>::Get().Entries()[_Entry.baseIndex];
        base.read(static_cast<B&>(_Object), _Json, _Context, base);
    }
    template <class B> static bool IsIncludedEmpty(const T& _Object, const Entry& _Entry) {
        const auto& base = FieldTable<B>::Get().Entries()[_Entry.baseIndex];
        return base.isEmpty(static_cast<const B&>(_Object), base);
    }

    std::vector<Entry> m_Entries;
    bool m_HasRules = false;
};

// Reads every member of a JSON object into reflected fields; keys in _Skip are left to the caller.
template <Reflected T>
void ReadFields(const Json& _Json, T& _Out, ReadContext& _Context,
                std::initializer_list<std::string_view> _Skip = {}) {
    struct State {
        T& out;
        ReadContext& context;
    } state{_Out, _Context};
    internal::FieldReader read = [](void* _State, const std::string& _Key, const Json& _Value) {
        State& at = *static_cast<State*>(_State);
        const auto* entry = FieldTable<T>::Get().Find(_Key);
        if (entry == nullptr) {
            return false;
        }
        ReadScope scope(at.context, _Key);
        entry->read(at.out, _Value, at.context, *entry);
        return true;
    };
    if (!internal::ReadObjectFields(_Json, _Context, _Skip, read, &state)) {
        return; // a field is already noted as broken: checks of the whole would only echo it
    }
    if (const auto& table = FieldTable<T>::Get(); table.HasRules()) {
        table.CheckRules(_Out, _Context);
    }
    if constexpr (SelfValidating<T>) {
        ProblemList::Guard([&] { _Out.Validate(_Context); });
    }
}

namespace internal {
// Loader of a reflected record type from its JSON file; empty for other types.
template <class T> ErasedLoader RecordLoaderFor() {
    if constexpr (Reflected<T> && std::is_default_constructible_v<T>) {
        return [](const std::string& _Path) -> std::shared_ptr<void> {
            std::shared_ptr<T> record;
            ReadRecord(_Path, [&record](const Json& _Json, ReadContext& _Context, const std::string& _Name) {
                record = std::make_shared<T>();
                if constexpr (std::is_base_of_v<engine::Asset, T>) {
                    record->SetName(_Name);
                }
                ReadFields(_Json, *record, _Context);
            });
            return record;
        };
    } else {
        return {};
    }
}
} // namespace internal

template <class T> void ReadValue(const Json& _Json, T& _Out, ReadContext& _Context) {
    if constexpr (std::is_same_v<T, bool>) {
        internal::ReadBool(_Json, _Out, _Context);
    } else if constexpr (std::is_integral_v<T>) {
        _Out = internal::ReadBoundedInteger<T>(_Json, -std::numeric_limits<double>::infinity(),
                                               std::numeric_limits<double>::infinity(), _Context);
    } else if constexpr (std::is_same_v<T, float>) {
        _Out = internal::ReadFloat(_Json, _Context);
    } else if constexpr (std::is_floating_point_v<T>) {
        _Out = static_cast<T>(internal::ReadDouble(_Json, _Context));
    } else if constexpr (std::is_same_v<T, std::string>) {
        internal::ReadString(_Json, _Out, _Context);
    } else if constexpr (std::is_enum_v<T>) {
        // Only the listed values: a number outside them would be a state no code expects.
        static_assert(NamedEnum<T>, "an authored enumeration lists its values with EnumNames");
        constexpr std::size_t count = EnumNames<T>::values.size();
        static constexpr auto s_Names = [] {
            std::array<const char*, count> names{};
            for (std::size_t i = 0; i < count; ++i) {
                names[i] = EnumNames<T>::values[i].second;
            }
            return names;
        }();
        static constexpr auto s_Numbers = [] {
            std::array<long long, count> numbers{};
            for (std::size_t i = 0; i < count; ++i) {
                numbers[i] = static_cast<long long>(EnumNames<T>::values[i].first);
            }
            return numbers;
        }();
        _Out =
            EnumNames<T>::values[internal::ReadEnum(_Json, s_Names.data(), s_Numbers.data(), count, _Context)]
                .first;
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
        const std::size_t size = internal::ReadListSize(_Json, _Context);
        T values;
        values.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            ReadScope scope(_Context, "[" + std::to_string(i) + "]");
            ReadValue(internal::ListElement(_Json, i), values[i], _Context);
        }
        _Out = std::move(values);
    } else if constexpr (IsStdArray<T>::value) {
        internal::ExpectListOf(_Json, std::tuple_size_v<T>, _Context);
        for (std::size_t i = 0; i < std::tuple_size_v<T>; ++i) {
            ReadScope scope(_Context, "[" + std::to_string(i) + "]");
            ReadValue(internal::ListElement(_Json, i), _Out[i], _Context);
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*_Out.Get())>;
        if (internal::IsNull(_Json)) {
            _Out.Reset();
            return;
        }
        const std::string path = internal::ReadReferencePath(_Json, "ref", _Context);
        internal::RefResolver resolve = [](void* _Slot, GameObject* _Object, const std::string& _Path,
                                           const ReadContext& _At) {
            T& slot = *static_cast<T*>(_Slot);
            if constexpr (std::is_same_v<Target, GameObject>) {
                slot.Reset(_Object);
            } else if constexpr (std::is_same_v<Target, Transform>) {
                slot.Reset(_Object->GetTransform());
            } else {
                Target* component = _Object->GetComponent<Target>();
                if (component == nullptr) {
                    _At.Fail("object '" + _Path + "' has no component of the referenced type");
                }
                slot.Reset(component);
            }
        };
        internal::DeferObjectRef(_Context, path, &_Out, resolve);
    } else if constexpr (IsTemplateRef<T>::value) {
        if (internal::IsNull(_Json)) {
            _Out = T();
            return;
        }
        const std::string path = internal::ReadReferencePath(_Json, "template", _Context);
        _Out = T::FromBlueprint(_Context, path);
    } else if constexpr (IsSharedPtr<T>::value) {
        using Asset = std::remove_cv_t<typename T::element_type>;
        if (internal::IsNull(_Json)) {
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
using ComponentBinder = void (*)(Component&, const Json&, ReadContext&);
void RegisterComponentBinder(const std::string& _Name, ComponentBinder _Binder);
[[nodiscard]] const ComponentBinder* FindComponentBinder(const std::string& _Name);

template <class T> struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* _Name) {
        ComponentFactory::Register(_Name, typeid(T),
                                   []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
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
