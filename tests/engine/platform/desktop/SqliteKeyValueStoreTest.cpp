// The SQLite store's own promises: writes are on disk when a call returns, a damaged file is set aside
// untouched (with its log and index) and replaced, a place that cannot hold a file leaves the game
// running in memory, and a read-only file is read without leaving anything beside it.
#include "engine/platform/desktop/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test brings a file in its own temporary directory into some state, opens a store on it, and
// judges the result by the values read, the captured log and the files left on disk. Braces around
// a store matter throughout: leaving them closes the connection, and closing the last one lets
// SQLite fold the write-ahead log into the file and delete the log and its index. File contents
// and directory listings are therefore compared after that point, except where a leftover log is
// wanted.
class SqliteKeyValueStoreTest : public testing::Test {
protected:
    // Nothing here creates "saves". Tests that open a store on this path straight away also rely
    // on the store to make the folder.
    [[nodiscard]] fs::path StorePath() const { return m_Directory.Path() / "saves" / "progress.sqlite"; }

    // Searches subfolders and counts set-aside logs and indexes as well as database files, since
    // their names contain the same mark. The tests use it to show that there are none.
    [[nodiscard]] int DamagedCopies() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(m_Directory.Path())) {
            count += entry.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    test::TempDirectory m_Directory;
};

TEST_F(SqliteKeyValueStoreTest, WritesAreCommittedAtOnceAndSurviveReopening) {
    {
        SqliteKeyValueStore store(StorePath());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", 120);
        store.SetFloat("volume", 0.3f);
        store.SetString("lastPlayed", "2026-01-01 12:00:00");
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");

        // A second connection sees every write while the first is still open: nothing waits in a
        // transaction or a buffer.
        SqliteKeyValueStore other(StorePath());
        EXPECT_EQ(other.GetInt("coins"), 120);
        EXPECT_EQ(other.GetString("lastPlayed"), "2026-01-01 12:00:00");
        EXPECT_FALSE(other.HasKey("deleted"));
    }
    // Both connections are closed by now, so these values come from the file alone.
    const SqliteKeyValueStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("coins"), 120);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.3f);
    EXPECT_EQ(reopened.GetString("lastPlayed"), "2026-01-01 12:00:00");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(DamagedCopies(), 0);
}

// Goes straight to SQLite to make files that the store itself would not make; opening creates a
// missing file. It returns void because ASSERT_EQ leaves the function with a plain return, which
// ends only this helper and not the calling test.
void RunSql(const fs::path& _Path, const char* _Sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(_Path.c_str(), &database), SQLITE_OK);
    // An EXPECT, so that the connection is closed even when the statement fails.
    EXPECT_EQ(sqlite3_exec(database, _Sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// One way to spoil a store: apply leaves a damaged file at the given path, which does not exist
// before the call.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The cases fail at different depths: a file that is no database, a sound database whose table has
// other columns, and a database with a good first page but a ruined table.
const Damage c_Damages[] = {
    {"garbage bytes",
     [](const fs::path& _Path) {
         // The text does not begin with SQLite's file header, so SQLite refuses it as a database.
         test::WriteFileBytes(_Path, std::string(3000, '\x5a') + "not a database");
     }},
    {"wrong schema",
     [](const fs::path& _Path) {
         // SQLite itself finds no fault with this file, so only a check of the table can reject
         // it. The 'coins' row is there to show that its value is not taken over.
         RunSql(_Path,
                "CREATE TABLE entries (name TEXT, value TEXT); INSERT INTO entries VALUES ('coins', '9');");
     }},
    {"corrupted page",
     [](const fs::path& _Path) {
         {
             // The scope closes the store, so the entries are in the main file and not still in
             // the log when the bytes are read below.
             SqliteKeyValueStore store(_Path);
             for (int i = 0; i < 200; ++i) {
                 // 200 values of 100 bytes make at least 20000 bytes, enough to spread the table
                 // over several pages of 4096.
                 store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
         }
         // Page 2 holds the entries table's root: overwrite it whole.
         std::string bytes = test::ReadFileBytes(_Path);
         // Pages 1 and 2 have to be there in full: 2 * 4096 = 8192 bytes.
         ASSERT_GT(bytes.size(), 8192u);
         // Page 2 starts at (2 - 1) * 4096. Page 1 with the header and the schema stays whole, so
         // the file still passes for a database at first sight. The replacement has the same
         // length, so the file's size does not change.
         bytes.replace(4096, 4096, std::string(4096, '\xee'));
         test::WriteFileBytes(_Path, bytes);
     }},
};

TEST_F(SqliteKeyValueStoreTest, DamagedFileIsSetAsideUntouchedAndAFreshStoreReplacesIt) {
    for (const Damage& damage : c_Damages) {
        SCOPED_TRACE(damage.name);
        const test::TempDirectory directory;
        const fs::path path = directory.Path() / "progress.sqlite";
        damage.apply(path);
        // Read before a store touches the file, to compare with the set-aside copy byte for byte.
        const std::string damagedBytes = test::ReadFileBytes(path);
        const fs::path setAside = path.string() + ".damaged-1";

        LogCapture log;
        {
            SqliteKeyValueStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.SetAsidePath(), setAside);
            // "coins" would come from the wrong schema and "key0" from the corrupted page. Neither
            // may shine through in the fresh store.
            EXPECT_FALSE(store.HasKey("coins"));
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("coins", 5);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // One message in all, not just one error, so the path of the file and the path of the copy
        // must both stand in it.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find(path.string()), std::string::npos)
            << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find(setAside.string()), std::string::npos)
            << log.Entries()[0].message;
        EXPECT_EQ(test::ReadFileBytes(setAside), damagedBytes);

        // The fresh file is good: reopening keeps it and sets nothing else aside.
        log.Clear();
        // The store above is closed, so this opening tests the fresh file as a later run would
        // find it.
        const SqliteKeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_TRUE(reopened.SetAsidePath().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(SqliteKeyValueStoreTest, SettingAsideNeverOverwritesAndTakesItsSidecarsAlong) {
    const fs::path path = StorePath();
    // The files are planted before a store is opened, so the folder has to be made by hand here.
    fs::create_directories(path.parent_path());
    test::WriteFileBytes(path, "garbage");
    // SQLite pairs a log with its database by name alone, so this one would be taken to belong to
    // whatever file lies at path.
    test::WriteFileBytes(path.string() + "-wal", "stale log");
    test::WriteFileBytes(path.string() + ".damaged-1", "set aside earlier");

    const LogCapture log;
    SqliteKeyValueStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    // The number 1 is taken, so the next free one is used and the earlier copy stays as it was.
    EXPECT_EQ(store.SetAsidePath(), fs::path(path.string() + ".damaged-2"));
    EXPECT_EQ(test::ReadFileBytes(path.string() + ".damaged-1"), "set aside earlier");
    EXPECT_EQ(test::ReadFileBytes(path.string() + ".damaged-2"), "garbage");
    // A stale log left beside the fresh file would be replayed into it.
    EXPECT_EQ(test::ReadFileBytes(path.string() + ".damaged-2-wal"), "stale log");
    store.SetInt("coins", 1);
    EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST_F(SqliteKeyValueStoreTest, PlaceWithoutAUsableFileFallsBackToMemory) {
    const fs::path blocker = m_Directory.Path() / "blocker";
    test::WriteFileBytes(blocker, "a file where a directory should be");
    const fs::path directoryAtPath = m_Directory.Path() / "taken";
    fs::create_directories(directoryAtPath);

    // Two ways to have no usable file: a path that leads through a regular file, where no folder
    // can be created, and a path that is itself a directory.
    for (const fs::path& path : {blocker / "saves" / "progress.sqlite", directoryAtPath}) {
        SCOPED_TRACE(path.string());
        const LogCapture log;
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path.string()));
        EXPECT_TRUE(log.Contains("in-memory"));

        // The memory fallback has to do the full work of a store, deleting included.
        store.SetInt("coins", 7);
        store.SetFloat("volume", 0.5f);
        EXPECT_EQ(store.GetInt("coins"), 7);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("coins"));
    }
    // What was already there is left as it was.
    EXPECT_EQ(test::ReadFileBytes(blocker), "a file where a directory should be");
    EXPECT_TRUE(fs::is_directory(directoryAtPath));
    // A blocked place is not a damaged file, so nothing was renamed out of the way.
    EXPECT_EQ(DamagedCopies(), 0);
}

// The names in a directory, sorted: what a run leaves behind.
std::vector<std::string> ListDirectory(const fs::path& _Directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(_Directory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a written list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SqliteKeyValueStoreTest, DamagedFileTakesItsLogAndIndexAlongAndLeavesNothingStray) {
    for (const Damage& damage : c_Damages) {
        SCOPED_TRACE(damage.name);
        const test::TempDirectory directory;
        const fs::path path = directory.Path() / "progress.sqlite";
        damage.apply(path);
        // Planted only after the damage is done: some of the damages open the file through SQLite,
        // which would use or delete a log and index already lying there.
        test::WriteFileBytes(path.string() + "-wal", "stale log");
        test::WriteFileBytes(path.string() + "-shm", std::string(32768, '\0'));
        {
            const LogCapture log;
            SqliteKeyValueStore store(path);
            ASSERT_TRUE(store.IsPersistent());
            store.SetInt("coins", 3);
        }
        // The fresh store is closed by now and its own log and index are gone, so the -shm and
        // -wal here are the planted ones, renamed to match the damaged file.
        EXPECT_EQ(
            ListDirectory(directory.Path()),
            (std::vector<std::string>{"progress.sqlite", "progress.sqlite.damaged-1",
                                      "progress.sqlite.damaged-1-shm", "progress.sqlite.damaged-1-wal"}));
        EXPECT_EQ(test::ReadFileBytes(path.string() + ".damaged-1-wal"), "stale log");
        const SqliteKeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 3);
    }
}

// Opens every database file read-only, the way SQLite's own file layer does when the process may not
// write the file: unlike file permissions, this binds root too, so the test means the same in CI.
class ReadOnlyFiles {
public:
    // Copies the default file layer and replaces only its open function, so locking, deleting and
    // the rest work as before. Registering the copy as the default makes it apply to connections
    // that name no layer, with no change to the store.
    ReadOnlyFiles() {
        // Has to come before the registration below, after which the default would be this
        // object's own layer.
        s_Base = sqlite3_vfs_find(nullptr);
        m_Vfs = *s_Base;
        m_Vfs.zName = "crepe-read-only";
        // The copied link belongs to SQLite's own list of layers and is cleared before
        // registering, which sets it anew.
        m_Vfs.pNext = nullptr;
        m_Vfs.xOpen = &Open;
        sqlite3_vfs_register(&m_Vfs, 1);
    }
    // Registering the old layer again with 1 makes it the default once more. Connections opened in
    // the meantime still point to m_Vfs, so they have to be closed before this runs.
    ~ReadOnlyFiles() {
        sqlite3_vfs_unregister(&m_Vfs);
        sqlite3_vfs_register(s_Base, 1);
    }
    // SQLite holds the address of m_Vfs, so a copy would not be the registered layer, yet its
    // destructor would still change the registration.
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    // Only the main database file is forced to read-only. Logs and other files keep their flags,
    // so a stray file beside the database could still be created and would be noticed.
    static int Open(sqlite3_vfs*, sqlite3_filename _Name, sqlite3_file* _File, int _Flags, int* _OutFlags) {
        if ((_Flags & SQLITE_OPEN_MAIN_DB) != 0) {
            // Read-write and create are taken out first, because SQLite expects exactly one kind
            // of access in the flags.
            _Flags = (_Flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        return s_Base->xOpen(s_Base, _Name, _File, _Flags, _OutFlags);
    }

    // Static because SQLite calls Open as a plain function without an object. So only one
    // ReadOnlyFiles may exist at a time: a second would find the first as its base, and Open would
    // call itself without end.
    static inline sqlite3_vfs* s_Base = nullptr;
    sqlite3_vfs m_Vfs{};
};

// How a file becomes read-only for a run: through the simulated file layer (binds everyone), or by its
// permissions (binds everyone but root).
enum class ReadOnlyBy { FileLayer, Permissions };

void PrintTo(ReadOnlyBy _By, std::ostream* _Out) {
    *_Out << (_By == ReadOnlyBy::FileLayer ? "FileLayer" : "Permissions");
}

// Takes the paths and helpers from the store fixture and adds the way in which the file becomes
// read-only.
class SqliteReadOnlyTest : public SqliteKeyValueStoreTest, public testing::WithParamInterface<ReadOnlyBy> {
protected:
    void SetUp() override {
        // Root may write to a file whatever its permission bits say, so the run would not be
        // read-only and the checks would fail for no reason.
        if (GetParam() == ReadOnlyBy::Permissions && geteuid() == 0) {
            GTEST_SKIP() << "file permissions do not bind root; the file-layer case covers this";
        }
    }

    // Runs _Body while the store file cannot be written.
    void WhileReadOnly(const fs::path& _Path, const std::function<void()>& _Body) {
        if (GetParam() == ReadOnlyBy::FileLayer) {
            // Lives until the return, so the layer stays in place for the whole of _Body. Stores
            // opened in _Body have to be closed inside it.
            const ReadOnlyFiles readOnly;
            _Body();
            return;
        }
        // Only the file loses its write permission. The folder stays writable, so files left
        // beside the database could appear, and the listings compared later mean something.
        fs::permissions(_Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        _Body();
        fs::permissions(_Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
    }
};

TEST_P(SqliteReadOnlyTest, ReadOnlyRunLeavesNothingBehindAndLaterRunsSaveAgain) {
    const fs::path path = StorePath();
    {
        SqliteKeyValueStore store(path);
        store.SetInt("coins", 42);
        store.SetFloat("volume", 0.25f);
        store.SetString("name", "Ada");
    }
    // Taken with the store closed, so the list and the bytes show the file at rest, without a log
    // or index.
    const std::vector<std::string> before = ListDirectory(path.parent_path());
    const std::string bytes = test::ReadFileBytes(path);

    WhileReadOnly(path, [&] {
        const LogCapture log;
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("read-only"));
        EXPECT_EQ(store.GetInt("coins"), 42);
        EXPECT_EQ(store.GetFloat("volume"), 0.25f);
        EXPECT_EQ(store.GetString("name"), "Ada");
        // The write goes to memory: this run reads 43 back, while the file keeps 42 for the next
        // run.
        store.SetInt("coins", 43);
        EXPECT_EQ(store.GetInt("coins"), 43);
    });
    EXPECT_EQ(ListDirectory(path.parent_path()), before) << "no log or index left beside the file";
    EXPECT_EQ(test::ReadFileBytes(path), bytes);

    {
        const LogCapture log;
        SqliteKeyValueStore store(path);
        EXPECT_TRUE(store.IsPersistent()) << "writable again, the file is used again";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(store.GetInt("coins"), 42) << "the read-only run saved nothing";
        store.SetInt("coins", 44);
    }
    // This unnamed store is closed at the end of the statement, so its log and index are gone
    // before the folder is listed.
    EXPECT_EQ(SqliteKeyValueStore(path).GetInt("coins"), 44);
    EXPECT_EQ(ListDirectory(path.parent_path()), before);
    EXPECT_EQ(DamagedCopies(), 0);
}

TEST_P(SqliteReadOnlyTest, ReadOnlyRunReadsTheLastWritesStillInTheLog) {
    // What a crash leaves: the file and its log with the last writes not yet folded into the file.
    const fs::path path = StorePath();
    const fs::path crashed = m_Directory.Path() / "crashed";
    fs::create_directories(crashed);
    {
        SqliteKeyValueStore store(path);
        store.SetInt("coins", 1);
        SqliteKeyValueStore open(path); // a second connection keeps the log from being folded in
        open.SetInt("coins", 77);
        // Copied while both connections are open, because closing the last one would fold the log
        // in and delete it. The index is left out, since SQLite can rebuild it from the log.
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(path.string() + suffix, (crashed / "progress.sqlite").string() + suffix);
        }
    }
    const fs::path copy = crashed / "progress.sqlite";
    const std::string log = test::ReadFileBytes(copy.string() + "-wal");
    // Without a log in the copy, the rest of the test would prove nothing about reading one.
    ASSERT_FALSE(log.empty());

    WhileReadOnly(copy, [&] {
        const LogCapture capture;
        const SqliteKeyValueStore store(copy);
        EXPECT_FALSE(store.IsPersistent());
        // 77 was the last write and is still in the log, so a store that read the main file alone
        // would miss it.
        EXPECT_EQ(store.GetInt("coins"), 77);
    });
    // Reading the log must not leave an index file behind either.
    EXPECT_EQ(ListDirectory(crashed), (std::vector<std::string>{"progress.sqlite", "progress.sqlite-wal"}));
    EXPECT_EQ(test::ReadFileBytes(copy.string() + "-wal"), log) << "the log is kept for the next run";

    {
        SqliteKeyValueStore store(copy);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("coins"), 77);
        store.SetInt("coins", 78);
    }
    EXPECT_EQ(SqliteKeyValueStore(copy).GetInt("coins"), 78);
    // The writable runs took the log in: closing the last connection folded it into the file and
    // removed it, so only the database remains.
    EXPECT_EQ(ListDirectory(crashed), (std::vector<std::string>{"progress.sqlite"}));
}

// Both ways run the same tests, and the names given here show in the test list which of them
// failed or was skipped.
INSTANTIATE_TEST_SUITE_P(By, SqliteReadOnlyTest,
                         testing::Values(ReadOnlyBy::FileLayer, ReadOnlyBy::Permissions),
                         [](const testing::TestParamInfo<ReadOnlyBy>& _Info) {
                             return _Info.param == ReadOnlyBy::FileLayer ? "FileLayer" : "Permissions";
                         });

} // namespace
} // namespace engine
