// Readers of the authored value types that are not plain JSON scalars, and the component binders.
#include "engine/assets/Reflection.h"
#include "engine/math/Rotation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace engine::internal {

// Supplies the "found ..." part of the messages. A text is quoted in full and a number is dumped
// as JSON, but a list gives only its length: [1, 2] becomes "a list of 2".
std::string TypeLabel(const Json& _Json) {
    switch (_Json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return _Json.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the text \"" + _Json.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + _Json.dump();
    case Json::value_t::array:
        return "a list of " + std::to_string(_Json.size());
    case Json::value_t::object:
        return "an object";
    default:
        return "a value of another kind";
    }
}

void ReadBool(const Json& _Json, bool& _Out, ReadContext& _Context) {
    if (!_Json.is_boolean()) {
        _Context.Fail("expected true or false, found " + TypeLabel(_Json));
    }
    _Out = _Json.get<bool>();
}

namespace {

// Bounds and limits as people write them: 0, 2147483647, 3.40282e+38.
std::string FormatNumber(double _Value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", _Value);
    return text;
}

// The float a JSON number stands for; fails when a float cannot hold it (the conversion would be
// undefined).
float ToFloat(const Json& _Json, ReadContext& _Context, const std::string& _Expected) {
    if (!_Json.is_number()) {
        _Context.Fail(_Expected + ", found " + TypeLabel(_Json));
    }
    const double value = _Json.get<double>();
    constexpr double c_Largest = std::numeric_limits<float>::max();
    // The negated comparison also refuses NaN, which a plain "greater than" would let through.
    // 1e39 fits a double but not a float, so it fails here.
    if (!(std::abs(value) <= c_Largest)) {
        _Context.Fail(_Expected + " between -" + FormatNumber(c_Largest) + " and " + FormatNumber(c_Largest) +
                      ", found " + TypeLabel(_Json));
    }
    return static_cast<float>(value);
}

} // namespace

namespace {
// The whole number a JSON number stands for (2.0 included), when a long long holds it.
std::optional<long long> WholeNumber(const Json& _Json) {
    // Unsigned has to be tested first: the library's is_number_integer is also true for unsigned
    // numbers, and a value above the signed maximum would then be converted without the check
    // below.
    if (_Json.is_number_unsigned()) {
        const auto number = _Json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            return std::nullopt;
        }
        return static_cast<long long>(number);
    }
    if (_Json.is_number_integer()) {
        return _Json.get<std::int64_t>();
    }
    if (_Json.is_number_float()) {
        // 2^63 and beyond do not fit, and converting them would be undefined.
        const double number = _Json.get<double>();
        constexpr double c_Limit = 9223372036854775808.0;
        // The floor test turns away fractions such as 2.5. The limits differ because -2^63 is
        // itself a long long while 2^63 is one too many.
        if (std::floor(number) == number && number >= -c_Limit && number < c_Limit) {
            return static_cast<long long>(number);
        }
    }
    return std::nullopt;
}
} // namespace

long long ReadInteger(const Json& _Json, long long _Min, long long _Max, ReadContext& _Context) {
    const std::optional<long long> value = WholeNumber(_Json);
    // An empty value (not a number, a fraction, or beyond a long long) gets the same message as
    // one out of range. With bounds 0 and 10, 2.0 gives 2, while 2.5 and 11 both fail.
    if (!value || *value < _Min || *value > _Max) {
        _Context.Fail("expected an integer between " + std::to_string(_Min) + " and " + std::to_string(_Max) +
                      ", found " + TypeLabel(_Json));
    }
    return *value;
}

float ReadFloat(const Json& _Json, ReadContext& _Context) {
    return ToFloat(_Json, _Context, "expected a number");
}

double ReadDouble(const Json& _Json, ReadContext& _Context) {
    if (!_Json.is_number()) {
        _Context.Fail("expected a number, found " + TypeLabel(_Json));
    }
    return _Json.get<double>();
}

void CheckBounds(double _Value, double _Min, double _Max, ReadContext& _Context) {
    // Both bounds are inclusive. NaN fails both comparisons and so falls through to the failure.
    if (_Value >= _Min && _Value <= _Max) {
        return;
    }
    std::string expected;
    // An infinite bound marks an open side, and only the other one is named: -1 against 0 and
    // infinity gives "expected a number of at least 0, found the number -1".
    if (std::isinf(_Max)) {
        expected = "a number of at least " + FormatNumber(_Min);
    } else if (std::isinf(_Min)) {
        expected = "a number of at most " + FormatNumber(_Max);
    } else {
        expected = "a number between " + FormatNumber(_Min) + " and " + FormatNumber(_Max);
    }
    _Context.Fail("expected " + expected + ", found the number " + FormatNumber(_Value));
}

void ReadString(const Json& _Json, std::string& _Out, ReadContext& _Context) {
    if (!_Json.is_string()) {
        _Context.Fail("expected a text, found " + TypeLabel(_Json));
    }
    _Out = _Json.get<std::string>();
}

// Returns the position in the tables, not the enum's number; _Names and _Numbers must both hold
// _Count entries in the same order. With names "A", "B" and numbers 0, 5, the inputs "B", 5 and
// 5.0 all give 1. If two entries share a number, the earlier one wins.
std::size_t ReadEnum(const Json& _Json, const char* const* _Names, const long long* _Numbers,
                     std::size_t _Count, ReadContext& _Context) {
    const std::optional<long long> number = WholeNumber(_Json);
    for (std::size_t i = 0; i < _Count; ++i) {
        if ((_Json.is_string() && _Json.get_ref<const std::string&>() == _Names[i]) ||
            (number && *number == _Numbers[i])) {
            return i;
        }
    }
    std::string values;
    for (std::size_t i = 0; i < _Count; ++i) {
        values +=
            (values.empty() ? "" : ", ") + std::string(_Names[i]) + " (" + std::to_string(_Numbers[i]) + ")";
    }
    // Fail never returns, which is why no value follows it.
    _Context.Fail("expected one of " + values + ", found " + TypeLabel(_Json));
}

void FailMissing(bool _List, ReadContext& _Context) {
    _Context.Fail(_List ? "must hold at least one entry, found none" : "required, but not given");
}

void FailRuleDeclaration(const std::string& _Field, const char* _Problem) {
    // A logic_error is not a LoadError, so ProblemList::Guard lets it pass: a wrongly declared
    // field table is a mistake in the program and is not listed among the content problems.
    throw std::logic_error("field table: " + _Field + ": " + _Problem);
}

std::size_t ReadListSize(const Json& _Json, ReadContext& _Context) {
    if (!_Json.is_array()) {
        _Context.Fail("expected a list, found " + TypeLabel(_Json));
    }
    return _Json.size();
}

void ExpectListOf(const Json& _Json, std::size_t _Count, ReadContext& _Context) {
    if (!_Json.is_array() || _Json.size() != _Count) {
        _Context.Fail("expected a list of " + std::to_string(_Count) + " values");
    }
}

const Json& ListElement(const Json& _Json, std::size_t _Index) {
    // The index must be below the size given by ReadListSize, as operator[] on a const list does
    // no range check.
    return _Json[_Index];
}

bool IsNull(const Json& _Json) {
    return _Json.is_null();
}

// Hands each key outside _Skip to _Read, which returns false for a name it does not know and
// throws LoadError for a bad value. With an open ProblemList both are noted and the next field is
// tried, and the result tells whether all succeeded; otherwise the first one throws. A value that
// is not an object throws in either case, since that test stands outside the guard.
bool ReadObjectFields(const Json& _Json, ReadContext& _Context, std::initializer_list<std::string_view> _Skip,
                      FieldReader _Read, void* _State) {
    if (!_Json.is_object()) {
        _Context.Fail("expected an object, found " + TypeLabel(_Json));
    }
    bool allRead = true;
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (std::string_view skip : _Skip) {
            skipped = skipped || key == skip;
        }
        if (skipped) {
            continue;
        }
        // Guard must stay to the left of &&. The other way round, one failed field would make
        // allRead false and short-circuit the reading of all later ones.
        allRead = ProblemList::Guard([&] {
                      if (!_Read(_State, key, it.value())) {
                          _Context.Fail("unknown field '" + key + "'");
                      }
                  }) &&
                  allRead;
    }
    return allRead;
}

// _Out needs room for _Count floats. They are written one by one, so a failure at the third
// element leaves the first two already changed; callers that must keep the old value read into a
// local array.
void ReadFloatArray(const Json& _Json, float* _Out, int _Count, ReadContext& _Context,
                    const char* _Expected) {
    if (!_Json.is_array() || static_cast<int>(_Json.size()) != _Count) {
        _Context.Fail(std::string(_Expected) + ", found " + TypeLabel(_Json));
    }
    for (int i = 0; i < _Count; ++i) {
        _Out[i] = ToFloat(_Json[static_cast<std::size_t>(i)], _Context, _Expected);
    }
}

void ReadQuat(const Json& _Json, glm::quat& _Out, ReadContext& _Context) {
    if (_Json.is_array() && _Json.size() == 4) {
        float q[4] = {};
        ReadFloatArray(_Json, q, 4, _Context, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
        // The file puts w last but the glm constructor takes it first, hence q[3] in front.
        // Normalizing accepts quaternions of other lengths: [0, 0, 0, 2] becomes the identity.
        _Out = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        return;
    }
    glm::vec3 euler(0.0f);
    // Every other shape ends up here, and anything but a list of three fails. The components of a
    // glm::vec3 lie side by side, so the address of x serves as an array of three.
    ReadFloatArray(_Json, &euler.x, 3, _Context,
                   "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    _Out = Rotation::Euler(euler);
}

void ReadColor(const Json& _Json, Color& _Out, ReadContext& _Context) {
    if (_Json.is_string()) {
        if (auto color = Color::ParseHex(_Json.get<std::string>())) {
            _Out = *color;
            return;
        }
        _Context.Fail("expected a colour, found " + TypeLabel(_Json));
    }
    if (!_Json.is_array() || (_Json.size() != 3 && _Json.size() != 4)) {
        _Context.Fail("expected a colour, found " + TypeLabel(_Json));
    }
    // Alpha starts at 1, so a list of three such as [1, 0, 0] gives an opaque colour.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < _Json.size(); ++i) {
        // Tested before ToFloat so that the message describes the whole list rather than the one
        // element; ToFloat can then fail only on a number too large for a float.
        if (!_Json[i].is_number()) {
            _Context.Fail("expected a colour, found " + TypeLabel(_Json));
        }
        c[i] = ToFloat(_Json[i], _Context, "expected a colour component");
    }
    _Out = Color(c[0], c[1], c[2], c[3]);
}

void ReadCurve(const Json& _Json, AnimationCurve& _Out, ReadContext& _Context) {
    // Lets the bare list and the {"keys": [...]} form share the loop below.
    const Json* keys = &_Json;
    if (_Json.is_object()) {
        if (!_Json.contains("keys") || _Json.size() != 1) {
            _Context.Fail("expected a curve {\"keys\": [[time, value, in, out], ...]}");
        }
        keys = &_Json["keys"];
    }
    if (!keys->is_array()) {
        _Context.Fail("expected a curve, found " + TypeLabel(_Json));
    }
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadScope scope(_Context, "keys[" + std::to_string(i) + "]");
        const Json& key = (*keys)[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            _Context.Fail("expected [time, value] or [time, value, in tangent, out tangent]");
        }
        // With only [time, value] given, both tangents stay 0: [1, 5] becomes the key 1, 5, 0, 0.
        float v[4] = {};
        ReadFloatArray(key, v, static_cast<int>(key.size()), _Context, "expected numbers");
        frames.emplace_back(v[0], v[1], v[2], v[3]);
    }
    // Assigned only after every key has been read, so a failure leaves _Out as it was.
    _Out = AnimationCurve(std::move(frames));
}

void ReadGradient(const Json& _Json, Gradient& _Out, ReadContext& _Context) {
    if (!_Json.is_object()) {
        _Context.Fail("expected a gradient {\"colors\": [[t, r, g, b]...], \"alphas\": [[t, a]...]}");
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Each field may be left out: the mode is then Blend, and a missing list is passed on empty.
    GradientMode mode = GradientMode::Blend;
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        ReadScope scope(_Context, it.key());
        if (it.key() == "colors") {
            if (!it->is_array()) {
                _Context.Fail("expected a list of [time, r, g, b]");
            }
            for (const Json& key : *it) {
                float v[4] = {};
                ReadFloatArray(key, v, 4, _Context, "expected [time, r, g, b]");
                // Colour keys carry no alpha of their own; transparency comes from the separate
                // "alphas" list.
                colors.push_back({v[0], Color(v[1], v[2], v[3])});
            }
        } else if (it.key() == "alphas") {
            if (!it->is_array()) {
                _Context.Fail("expected a list of [time, alpha]");
            }
            for (const Json& key : *it) {
                float v[2] = {};
                ReadFloatArray(key, v, 2, _Context, "expected [time, alpha]");
                alphas.push_back({v[0], v[1]});
            }
        } else if (it.key() == "mode") {
            // A mode that is not a text is turned into one that fails the test below, so it gets
            // the same message as a misspelt word.
            const std::string text = it->is_string() ? it->get<std::string>() : "";
            if (text != "blend" && text != "fixed") {
                _Context.Fail("expected \"blend\" or \"fixed\"");
            }
            mode = text == "fixed" ? GradientMode::Fixed : GradientMode::Blend;
        } else {
            _Context.Fail("unknown field '" + it.key() + "'");
        }
    }
    _Out = Gradient(std::move(colors), std::move(alphas), mode);
}

std::string ReadReferencePath(const Json& _Json, const char* _Key, ReadContext& _Context) {
    // The order matters: _Key is looked up only once it is known to exist, because operator[] on a
    // const object requires the key to be present. Null fails here too, so a caller that allows it
    // has to test IsNull first.
    if (!_Json.is_object() || _Json.size() != 1 || !_Json.contains(_Key) || !_Json[_Key].is_string()) {
        _Context.Fail(std::string("expected {\"") + _Key + "\": \"...\"} or null, found " + TypeLabel(_Json));
    }
    return _Json[_Key].get<std::string>();
}

// Accepts an entry with nothing but "type" and "enabled". There is no guard around each key, so
// the first unknown one ends the check even while a ProblemList is open. _Json must be an object,
// since iterators over other kinds have no key.
void RejectFields(const Json& _Json, ReadContext& _Context) {
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        if (it.key() != "type" && it.key() != "enabled") {
            _Context.Fail("unknown field '" + it.key() + "'");
        }
    }
}

namespace {
std::map<std::string, ComponentBinder>& Binders() {
    // Created on first use, so a binder can be registered during static initialization, whatever
    // order the source files are initialized in.
    static std::map<std::string, ComponentBinder> s_Binders;
    return s_Binders;
}
} // namespace

void RegisterComponentBinder(const std::string& _Name, ComponentBinder _Binder) {
    // Registering a name again replaces its earlier binder.
    Binders()[_Name] = std::move(_Binder);
}

const ComponentBinder* FindComponentBinder(const std::string& _Name) {
    auto it = Binders().find(_Name);
    // Null means the name has no binder. The pointer stays valid while others are registered,
    // because std::map does not move its entries; registering the same name again changes the
    // binder it points to.
    return it == Binders().end() ? nullptr : &it->second;
}

} // namespace engine::internal
