// The outcome of a load at an outer boundary (content settings, validation, building a scene,
// instantiating a template): success, with a value when there is one, or the error's kind and message.
// Inside the loaders failures are LoadError exceptions; the boundaries turn them into this.
#pragma once

#include "engine/assets/LoadError.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

template <class T = std::monostate> class LoadResult {
public:
    // Success.
    LoadResult() requires std::is_same_v<T, std::monostate> : m_Value(T{}) {}
    LoadResult(T _Value) : m_Value(std::move(_Value)) {}

    [[nodiscard]] static LoadResult Failure(LoadErrorKind _Kind, std::string _Message) {
        LoadResult result{Tag{}};
        result.m_Kind = _Kind;
        result.m_Message = std::move(_Message);
        return result;
    }
    [[nodiscard]] static LoadResult Failure(const LoadError& _Error) {
        return Failure(_Error.GetKind(), _Error.what());
    }
    // Carries another result's failure over.
    template <class U> [[nodiscard]] static LoadResult Failure(const LoadResult<U>& _Other) {
        return Failure(_Other.GetKind(), _Other.GetMessage());
    }

    [[nodiscard]] bool IsOk() const { return m_Value.has_value(); }
    [[nodiscard]] explicit operator bool() const { return IsOk(); }
    // Only on success.
    [[nodiscard]] const T& GetValue() const { return *m_Value; }
    // Only meaningful on failure.
    [[nodiscard]] LoadErrorKind GetKind() const { return m_Kind; }
    // Empty on success.
    [[nodiscard]] const std::string& GetMessage() const { return m_Message; }

private:
    struct Tag {};
    explicit LoadResult(Tag) {}

    std::optional<T> m_Value; // empty on failure
    LoadErrorKind m_Kind = LoadErrorKind::BadContent;
    std::string m_Message;
};

} // namespace engine
