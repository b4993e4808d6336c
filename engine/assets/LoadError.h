// The one error of content loading: a kind and a message naming the file and the field path, such as
// "Levels/Crepe05.json: m_Variants[0].m_Colors[2]: expected a colour".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

enum class LoadErrorKind {
    NotFound,   // the file does not exist
    CannotRead, // the file exists but cannot be opened
    BadContent, // the file was read but what it says is wrong (syntax, fields, references)
};

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& _Message, LoadErrorKind _Kind = LoadErrorKind::BadContent)
        : std::runtime_error(_Message), m_Kind(_Kind) {}

    [[nodiscard]] LoadErrorKind GetKind() const { return m_Kind; }

private:
    LoadErrorKind m_Kind;
};

class BlueprintBuild;

// Where a reader is: the file, the object path inside a blueprint and the field path. Readers push and
// pop segments as they descend so that any failure can name the exact place.
class ReadContext {
public:
    explicit ReadContext(std::string _File) : m_File(std::move(_File)) {}

    [[nodiscard]] const std::string& GetFile() const { return m_File; }
    void SetObjectPath(std::string _Path) { m_ObjectPath = std::move(_Path); }
    [[nodiscard]] const std::string& GetObjectPath() const { return m_ObjectPath; }

    void Push(std::string _Segment) { m_Fields.push_back(std::move(_Segment)); }
    void Pop() { m_Fields.pop_back(); }
    [[nodiscard]] std::string FieldPath() const;
    [[nodiscard]] std::string Where() const;

    [[noreturn]] void Fail(const std::string& _Message) const { throw LoadError(Where() + ": " + _Message); }

    // Set while a blueprint is being built: object and template references need it.
    BlueprintBuild* build = nullptr;

private:
    std::string m_File;
    std::string m_ObjectPath;
    std::vector<std::string> m_Fields;
};

// Pushes a segment for the lifetime of a scope.
class ReadScope {
public:
    ReadScope(ReadContext& _Context, std::string _Segment) : m_Context(_Context) {
        _Context.Push(std::move(_Segment));
    }
    ~ReadScope() { m_Context.Pop(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    ReadContext& m_Context;
};

} // namespace engine
