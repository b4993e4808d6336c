// Desktop key-value store: one SQLite file, written through on every call. A damaged file is set aside
// and replaced by a fresh one; when no file can be written at all, values are kept in memory instead
// (a read-only file is read into memory, leaving nothing beside it).
#pragma once

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens or creates the store file, creating missing parent directories. Never throws: a damaged file
    // is renamed to "<file>.damaged-<n>" and a fresh one is created; if no usable file can be had, an
    // error is logged and the store runs in memory (IsPersistent() is false). Use from one thread only.
    explicit SqliteKeyValueStore(std::filesystem::path _Path);
    ~SqliteKeyValueStore() override;

    void SetInt(std::string_view _Key, int _Value) override;
    void SetFloat(std::string_view _Key, float _Value) override;
    void SetString(std::string_view _Key, std::string_view _Value) override;

    [[nodiscard]] std::optional<int> FindInt(std::string_view _Key) const override;
    [[nodiscard]] std::optional<float> FindFloat(std::string_view _Key) const override;
    [[nodiscard]] std::optional<std::string> FindString(std::string_view _Key) const override;

    [[nodiscard]] bool HasKey(std::string_view _Key) const override;
    void DeleteKey(std::string_view _Key) override;
    void DeleteAll() override;
    [[nodiscard]] std::optional<std::vector<std::string>> ListKeys() const override;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    // False when the file could not be used and values live in memory for this run only.
    [[nodiscard]] bool IsPersistent() const { return m_Database != nullptr; }
    // Where a damaged file found at Path() was moved to; empty when none was.
    [[nodiscard]] const std::filesystem::path& SetAsidePath() const { return m_SetAsidePath; }

private:
    enum class OpenResult { Ready, Damaged, Unwritable };

    struct StatementDeleter {
        void operator()(sqlite3_stmt* _Statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // One row of the entries table as read back; a column holding another type is left empty.
    struct Entry {
        int kind = 0;
        std::optional<std::int64_t> integer;
        std::optional<std::string> text;
    };

    void Open();
    [[nodiscard]] OpenResult TryOpen(std::string& _Problem);
    [[nodiscard]] int ReopenReadOnly();
    void RemoveCreatedSidecars();
    [[nodiscard]] OpenResult CheckSchema(std::string& _Problem);
    void KeepLogOnClose(bool _Keep);
    [[nodiscard]] bool SetAside(std::string& _Problem);
    void FallBackToMemory(std::string_view _Problem);
    void CopyReadableEntriesToFallback();
    void Close();

    [[nodiscard]] int RunForText(const char* _Sql, std::string* _FirstValue);
    [[nodiscard]] Statement Prepare(const char* _Sql, int& _Result);
    [[nodiscard]] std::string LastError() const;

    void Write(std::string_view _Key, int _Kind, std::optional<std::int64_t> _Integer,
               std::optional<double> _Real, std::optional<std::string_view> _Text);
    [[nodiscard]] std::optional<Entry> ReadEntry(std::string_view _Key) const;

    std::filesystem::path m_Path;
    std::filesystem::path m_SetAsidePath;
    sqlite3* m_Database = nullptr;
    // Prepared once and reused; each use resets them.
    Statement m_Select;
    Statement m_Upsert;
    Statement m_Delete;
    Statement m_DeleteAll;
    // Holds the values while IsPersistent() is false.
    MemoryKeyValueStore m_Fallback;
    // Files beside the store that a read-only open made and that go again once it is closed.
    std::vector<std::filesystem::path> m_CreatedSidecars;
};

} // namespace engine
