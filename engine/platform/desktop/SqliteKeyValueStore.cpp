// SQLite key-value store: one table of typed entries, cached prepared statements with bound parameters,
// autocommit writes in WAL mode with full sync so that a returned write survives a crash or power loss.
#include "engine/platform/desktop/SqliteKeyValueStore.h"

#include "engine/core/Log.h"

#include <array>
#include <bit>
#include <cctype>
#include <limits>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The kind column says which value column holds the entry.
constexpr int c_KindInt = 1;
constexpr int c_KindFloat = 2;
constexpr int c_KindString = 3;

constexpr int c_BusyTimeoutMilliseconds = 2000;
constexpr int c_MaxSetAsideIndex = 10000;

// Files SQLite keeps beside the database; they belong to it and move with it, or a stale journal would be
// replayed into the fresh store.
constexpr std::array<const char*, 3> c_SidecarSuffixes = {"-wal", "-shm", "-journal"};

// Floats are kept as their IEEE-754 bit pattern in int_value so that every value (negative zero, NaN
// payloads, denormals) reads back bit-exact; real_value repeats the number for people reading the file.
constexpr const char* c_CreateTableSql = "CREATE TABLE IF NOT EXISTS entries ("
                                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                         "int_value INTEGER, real_value REAL, text_value TEXT)";
constexpr const char* c_SelectSql = "SELECT kind, int_value, text_value FROM entries WHERE key = ?1";
constexpr const char* c_SelectAllSql = "SELECT key, kind, int_value, text_value FROM entries";
constexpr const char* c_SelectKeysSql = "SELECT key FROM entries ORDER BY key";
constexpr const char* c_UpsertSql =
    "INSERT INTO entries (key, kind, int_value, real_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "real_value = excluded.real_value, text_value = excluded.text_value";
constexpr const char* c_DeleteSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* c_DeleteAllSql = "DELETE FROM entries";

// Resets a cached statement and drops its bindings when a call is done with it, so that no read
// transaction stays open and no bound pointer outlives the caller's buffer.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* _Statement) : m_Statement(_Statement) {}
    ~StatementScope() {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* m_Statement = nullptr;
};

// The text stays owned by the caller (SQLITE_STATIC): StatementScope clears the binding before it returns.
int BindText(sqlite3_stmt* _Statement, int _Index, std::string_view _Text) {
    const char* data = _Text.data() != nullptr ? _Text.data() : "";
    return sqlite3_bind_text64(_Statement, _Index, data, _Text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* _Statement, int _Column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_Statement, _Column));
    const int size = sqlite3_column_bytes(_Statement, _Column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

[[nodiscard]] bool IsDamage(int _Result) {
    const int primary = _Result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[nodiscard]] bool PathTaken(const fs::path& _Path) {
    std::error_code error;
    // An unknown status counts as taken: never risk renaming over something.
    return fs::symlink_status(_Path, error).type() != fs::file_type::not_found;
}

[[nodiscard]] fs::path WithSuffix(const fs::path& _Path, std::string_view _Suffix) {
    fs::path result = _Path;
    result += std::string(_Suffix);
    return result;
}

// "file:" URI of the absolute path, every byte but the unreserved ones percent-encoded, so that no
// '?', '#' or '%' in a folder name is read as part of the query.
[[nodiscard]] std::string FileUri(const fs::path& _Path, std::string_view _Query) {
    std::error_code error;
    const fs::path absolute = fs::absolute(_Path, error);
    const std::string path = error ? _Path.string() : absolute.string();
    constexpr char c_Hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += c_Hex[byte >> 4];
            uri += c_Hex[byte & 0x0f];
        }
    }
    uri += '?';
    uri += _Query;
    return uri;
}

} // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* _Statement) const {
    sqlite3_finalize(_Statement);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path _Path) : m_Path(std::move(_Path)) {
    Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Close();
}

void SqliteKeyValueStore::Open() {
    if (m_Path.has_parent_path()) {
        std::error_code error;
        fs::create_directories(m_Path.parent_path(), error);
        if (error) {
            FallBackToMemory("cannot create directory " + m_Path.parent_path().string() + ": " +
                             error.message());
            return;
        }
    }

    std::string problem;
    OpenResult result = TryOpen(problem);
    if (result == OpenResult::Damaged) {
        Close();
        const std::string damage = problem;
        if (!SetAside(problem)) {
            FallBackToMemory(problem);
            return;
        }
        Log::Error("Key-value store ", m_Path.string(), " is damaged (", damage, "); moved it to ",
                   m_SetAsidePath.string(), " and started a fresh store");
        result = TryOpen(problem);
    }
    if (result != OpenResult::Ready) {
        // A good file we cannot write to (read-only, locked) is left alone; what can be read of it is kept.
        CopyReadableEntriesToFallback();
        Close();
        RemoveCreatedSidecars();
        FallBackToMemory(problem);
    }
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen(std::string& _Problem) {
    m_CreatedSidecars.clear();
    int result =
        sqlite3_open_v2(m_Path.c_str(), &m_Database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK && sqlite3_db_readonly(m_Database, "main") == 1) {
        // SQLite could only open the file for reading. Reading it as it is would create a log and an
        // index beside it with the file's read-only permissions, and that index would keep every later
        // run from writing even once the file is writable again.
        result = ReopenReadOnly();
    }
    if (result != SQLITE_OK) {
        _Problem = "cannot open: " + LastError();
        return OpenResult::Unwritable;
    }
    sqlite3_extended_result_codes(m_Database, 1);
    sqlite3_busy_timeout(m_Database, c_BusyTimeoutMilliseconds);
    // Until the file is known to be good, closing must leave its log alone: no checkpoint into it, no
    // deleting the log, so that a file set aside keeps everything it had.
    KeepLogOnClose(true);

    std::string verdict;
    result = RunForText("PRAGMA integrity_check(1)", &verdict);
    if (result != SQLITE_OK) {
        _Problem = LastError();
        return IsDamage(result) ? OpenResult::Damaged : OpenResult::Unwritable;
    }
    if (verdict != "ok") {
        _Problem = "integrity check failed: " + verdict;
        return OpenResult::Damaged;
    }
    if (sqlite3_db_readonly(m_Database, "main") == 1) {
        _Problem = "the file is read-only";
        return OpenResult::Unwritable;
    }

    // Nothing is written before the file is known to be usable, so a file set aside keeps its bytes.
    if (const OpenResult schema = CheckSchema(_Problem); schema != OpenResult::Ready) {
        return schema;
    }
    // WAL needs one sync per write instead of several; FULL makes that sync part of every commit.
    // Some file systems cannot do WAL; SQLite then stays in its rollback mode, which is just as safe.
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", c_CreateTableSql}) {
        result = RunForText(sql, nullptr);
        if (result != SQLITE_OK) {
            _Problem = LastError();
            return IsDamage(result) ? OpenResult::Damaged : OpenResult::Unwritable;
        }
    }
    // An existing file may open for writing and still refuse writes (read-only directory, full disk):
    // find out now with a real write rather than at the first save.
    result = RunForText("PRAGMA user_version = 1", nullptr);
    if (result != SQLITE_OK) {
        _Problem = "cannot write: " + LastError();
        return OpenResult::Unwritable;
    }

    for (auto [statement, sql] :
         {std::pair{&m_Select, c_SelectSql}, std::pair{&m_Upsert, c_UpsertSql},
          std::pair{&m_Delete, c_DeleteSql}, std::pair{&m_DeleteAll, c_DeleteAllSql}}) {
        *statement = Prepare(sql, result);
        if (result != SQLITE_OK) {
            _Problem = LastError();
            return OpenResult::Unwritable;
        }
    }
    KeepLogOnClose(false);
    return OpenResult::Ready;
}

int SqliteKeyValueStore::ReopenReadOnly() {
    Close();
    // Without a log the file alone holds everything: an immutable open reads it and creates nothing.
    // A log (left by a crash) holds the last writes and can only be read through an index; the index
    // made for that is removed again once the store is closed.
    const bool hasLog = PathTaken(WithSuffix(m_Path, "-wal"));
    if (hasLog && !PathTaken(WithSuffix(m_Path, "-shm"))) {
        m_CreatedSidecars.push_back(WithSuffix(m_Path, "-shm"));
    }
    const std::string uri = FileUri(m_Path, hasLog ? "mode=ro" : "mode=ro&immutable=1");
    return sqlite3_open_v2(uri.c_str(), &m_Database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

void SqliteKeyValueStore::RemoveCreatedSidecars() {
    for (const fs::path& sidecar : m_CreatedSidecars) {
        std::error_code error;
        fs::remove(sidecar, error);
    }
    m_CreatedSidecars.clear();
}

void SqliteKeyValueStore::KeepLogOnClose(bool _Keep) {
    int keep = _Keep ? 1 : 0;
    sqlite3_db_config(m_Database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep, nullptr);
    sqlite3_file_control(m_Database, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::CheckSchema(std::string& _Problem) {
    int result = SQLITE_OK;
    const Statement info = Prepare("PRAGMA table_info(entries)", result);
    if (result != SQLITE_OK) {
        _Problem = LastError();
        return IsDamage(result) ? OpenResult::Damaged : OpenResult::Unwritable;
    }
    std::set<std::string> columns;
    bool keyIsOnlyPrimaryKey = true;
    bool hasKeyPrimaryKey = false;
    while ((result = sqlite3_step(info.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(info.get(), 1);
        const bool primary = sqlite3_column_int(info.get(), 5) != 0;
        columns.insert(name);
        hasKeyPrimaryKey = hasKeyPrimaryKey || (primary && name == "key");
        keyIsOnlyPrimaryKey = keyIsOnlyPrimaryKey && (!primary || name == "key");
    }
    if (result != SQLITE_DONE) {
        _Problem = LastError();
        return IsDamage(result) ? OpenResult::Damaged : OpenResult::Unwritable;
    }
    if (columns.empty()) {
        return OpenResult::Ready; // No table yet: a new store, or a database we only add our table to.
    }
    for (const char* required : {"key", "kind", "int_value", "real_value", "text_value"}) {
        if (columns.count(required) == 0) {
            _Problem = std::string("table entries has no column ") + required;
            return OpenResult::Damaged;
        }
    }
    if (!hasKeyPrimaryKey || !keyIsOnlyPrimaryKey) {
        _Problem = "table entries is not keyed by its key column";
        return OpenResult::Damaged;
    }
    return OpenResult::Ready;
}

bool SqliteKeyValueStore::SetAside(std::string& _Problem) {
    const auto taken = [](const fs::path& _Candidate) {
        if (PathTaken(_Candidate)) {
            return true;
        }
        for (const char* suffix : c_SidecarSuffixes) {
            if (PathTaken(WithSuffix(_Candidate, suffix))) {
                return true;
            }
        }
        return false;
    };
    for (int index = 1; index <= c_MaxSetAsideIndex; ++index) {
        const fs::path candidate = WithSuffix(m_Path, ".damaged-" + std::to_string(index));
        if (taken(candidate)) {
            continue;
        }
        // The log and index move first and come back if the file cannot follow: a log left behind
        // while its file moved would be replayed into the fresh store.
        std::vector<std::pair<fs::path, fs::path>> moved;
        const auto undo = [&moved] {
            for (const auto& [from, to] : moved) {
                std::error_code ignored;
                fs::rename(to, from, ignored);
            }
        };
        std::error_code error;
        for (const char* suffix : c_SidecarSuffixes) {
            const fs::path sidecar = WithSuffix(m_Path, suffix);
            if (!PathTaken(sidecar)) {
                continue;
            }
            fs::rename(sidecar, WithSuffix(candidate, suffix), error);
            if (error) {
                undo();
                _Problem = "the file is damaged and " + sidecar.string() + " cannot be moved beside " +
                           candidate.string() + ": " + error.message();
                return false;
            }
            moved.emplace_back(sidecar, WithSuffix(candidate, suffix));
        }
        fs::rename(m_Path, candidate, error);
        if (error) {
            undo();
            _Problem =
                "the file is damaged and cannot be moved to " + candidate.string() + ": " + error.message();
            return false;
        }
        m_SetAsidePath = candidate;
        return true;
    }
    _Problem = "the file is damaged and every name for setting it aside is taken";
    return false;
}

void SqliteKeyValueStore::FallBackToMemory(std::string_view _Problem) {
    Log::Error("Key-value store ", m_Path.string(), ": ", _Problem,
               "; using an in-memory store, progress will not be saved this run");
}

void SqliteKeyValueStore::CopyReadableEntriesToFallback() {
    if (m_Database == nullptr) {
        return;
    }
    int result = SQLITE_OK;
    const Statement all = Prepare(c_SelectAllSql, result);
    if (result != SQLITE_OK) {
        return;
    }
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
        const std::string key = ColumnText(all.get(), 0);
        const int kind = sqlite3_column_int(all.get(), 1);
        const std::int64_t integer = sqlite3_column_int64(all.get(), 2);
        if (kind == c_KindInt) {
            m_Fallback.SetInt(key, static_cast<int>(integer));
        } else if (kind == c_KindFloat) {
            m_Fallback.SetFloat(key, std::bit_cast<float>(static_cast<std::uint32_t>(integer)));
        } else if (kind == c_KindString) {
            m_Fallback.SetString(key, ColumnText(all.get(), 3));
        }
    }
}

void SqliteKeyValueStore::Close() {
    m_Select.reset();
    m_Upsert.reset();
    m_Delete.reset();
    m_DeleteAll.reset();
    if (m_Database != nullptr) {
        sqlite3_close(m_Database);
        m_Database = nullptr;
    }
}

int SqliteKeyValueStore::RunForText(const char* _Sql, std::string* _FirstValue) {
    int result = SQLITE_OK;
    const Statement statement = Prepare(_Sql, result);
    if (result != SQLITE_OK) {
        return result;
    }
    bool first = true;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && _FirstValue != nullptr) {
            *_FirstValue = ColumnText(statement.get(), 0);
        }
        first = false;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

SqliteKeyValueStore::Statement SqliteKeyValueStore::Prepare(const char* _Sql, int& _Result) {
    sqlite3_stmt* statement = nullptr;
    _Result = sqlite3_prepare_v3(m_Database, _Sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

std::string SqliteKeyValueStore::LastError() const {
    return m_Database != nullptr ? sqlite3_errmsg(m_Database) : "out of memory";
}

void SqliteKeyValueStore::Write(std::string_view _Key, int _Kind, std::optional<std::int64_t> _Integer,
                                std::optional<double> _Real, std::optional<std::string_view> _Text) {
    sqlite3_stmt* statement = m_Upsert.get();
    const StatementScope scope(statement);
    BindText(statement, 1, _Key);
    sqlite3_bind_int(statement, 2, _Kind);
    if (_Integer) {
        sqlite3_bind_int64(statement, 3, *_Integer);
    }
    if (_Real) {
        sqlite3_bind_double(statement, 4, *_Real);
    }
    if (_Text) {
        BindText(statement, 5, *_Text);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot save key '", _Key, "': ", LastError());
    }
}

std::optional<SqliteKeyValueStore::Entry> SqliteKeyValueStore::ReadEntry(std::string_view _Key) const {
    sqlite3_stmt* statement = m_Select.get();
    const StatementScope scope(statement);
    BindText(statement, 1, _Key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot read key '", _Key, "': ", LastError());
        return std::nullopt;
    }
    Entry entry;
    entry.kind = sqlite3_column_int(statement, 0);
    if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
        entry.integer = sqlite3_column_int64(statement, 1);
    }
    if (sqlite3_column_type(statement, 2) == SQLITE_TEXT) {
        entry.text = ColumnText(statement, 2);
    }
    return entry;
}

void SqliteKeyValueStore::SetInt(std::string_view _Key, int _Value) {
    if (!IsPersistent()) {
        m_Fallback.SetInt(_Key, _Value);
        return;
    }
    Write(_Key, c_KindInt, _Value, std::nullopt, std::nullopt);
}

void SqliteKeyValueStore::SetFloat(std::string_view _Key, float _Value) {
    if (!IsPersistent()) {
        m_Fallback.SetFloat(_Key, _Value);
        return;
    }
    Write(_Key, c_KindFloat, std::bit_cast<std::uint32_t>(_Value), static_cast<double>(_Value), std::nullopt);
}

void SqliteKeyValueStore::SetString(std::string_view _Key, std::string_view _Value) {
    if (!IsPersistent()) {
        m_Fallback.SetString(_Key, _Value);
        return;
    }
    Write(_Key, c_KindString, std::nullopt, std::nullopt, _Value);
}

std::optional<int> SqliteKeyValueStore::FindInt(std::string_view _Key) const {
    if (!IsPersistent()) {
        return m_Fallback.FindInt(_Key);
    }
    const std::optional<Entry> entry = ReadEntry(_Key);
    // A hand-edited file may hold a number outside int; that is not an int entry.
    if (!entry || entry->kind != c_KindInt || !entry->integer ||
        *entry->integer < std::numeric_limits<int>::min() ||
        *entry->integer > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*entry->integer);
}

std::optional<float> SqliteKeyValueStore::FindFloat(std::string_view _Key) const {
    if (!IsPersistent()) {
        return m_Fallback.FindFloat(_Key);
    }
    const std::optional<Entry> entry = ReadEntry(_Key);
    if (!entry || entry->kind != c_KindFloat || !entry->integer || *entry->integer < 0 ||
        *entry->integer > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(*entry->integer));
}

std::optional<std::string> SqliteKeyValueStore::FindString(std::string_view _Key) const {
    if (!IsPersistent()) {
        return m_Fallback.FindString(_Key);
    }
    std::optional<Entry> entry = ReadEntry(_Key);
    if (!entry || entry->kind != c_KindString || !entry->text) {
        return std::nullopt;
    }
    return std::move(entry->text);
}

std::optional<std::vector<std::string>> SqliteKeyValueStore::ListKeys() const {
    if (!IsPersistent()) {
        return m_Fallback.ListKeys();
    }
    int result = SQLITE_OK;
    sqlite3_stmt* raw = nullptr;
    result = sqlite3_prepare_v2(m_Database, c_SelectKeysSql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (result != SQLITE_OK) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot list the keys: ", LastError());
        return std::nullopt;
    }
    std::vector<std::string> keys;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        keys.push_back(ColumnText(statement.get(), 0));
    }
    if (result != SQLITE_DONE) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot list the keys: ", LastError());
        return std::nullopt;
    }
    return keys;
}

bool SqliteKeyValueStore::HasKey(std::string_view _Key) const {
    if (!IsPersistent()) {
        return m_Fallback.HasKey(_Key);
    }
    return ReadEntry(_Key).has_value();
}

void SqliteKeyValueStore::DeleteKey(std::string_view _Key) {
    if (!IsPersistent()) {
        m_Fallback.DeleteKey(_Key);
        return;
    }
    sqlite3_stmt* statement = m_Delete.get();
    const StatementScope scope(statement);
    BindText(statement, 1, _Key);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot delete key '", _Key, "': ", LastError());
    }
}

void SqliteKeyValueStore::DeleteAll() {
    if (!IsPersistent()) {
        m_Fallback.DeleteAll();
        return;
    }
    sqlite3_stmt* statement = m_DeleteAll.get();
    const StatementScope scope(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("Key-value store ", m_Path.string(), ": cannot delete all keys: ", LastError());
    }
}

} // namespace engine
