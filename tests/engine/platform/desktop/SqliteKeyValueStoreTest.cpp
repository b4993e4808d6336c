// The SQLite store's own promises: writes are on disk when a call returns, a damaged file is set aside
// untouched and replaced, and a place that cannot hold a file leaves the game running in memory.
#include "engine/platform/desktop/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqliteKeyValueStoreTest : public testing::Test {
protected:
    [[nodiscard]] fs::path StorePath() const { return m_Directory.Path() / "saves" / "progress.sqlite"; }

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
    const SqliteKeyValueStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("coins"), 120);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.3f);
    EXPECT_EQ(reopened.GetString("lastPlayed"), "2026-01-01 12:00:00");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(DamagedCopies(), 0);
}

void RunSql(const fs::path& _Path, const char* _Sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(_Path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, _Sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

const Damage c_Damages[] = {
    {"garbage bytes",
     [](const fs::path& _Path) {
         test::WriteFileBytes(_Path, std::string(3000, '\x5a') + "not a database");
     }},
    {"wrong schema",
     [](const fs::path& _Path) {
         RunSql(_Path,
                "CREATE TABLE entries (name TEXT, value TEXT); INSERT INTO entries VALUES ('coins', '9');");
     }},
    {"corrupted page",
     [](const fs::path& _Path) {
         {
             SqliteKeyValueStore store(_Path);
             for (int i = 0; i < 200; ++i) {
                 store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
         }
         // Page 2 holds the entries table's root: overwrite it whole.
         std::string bytes = test::ReadFileBytes(_Path);
         ASSERT_GT(bytes.size(), 8192u);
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
        const std::string damagedBytes = test::ReadFileBytes(path);
        const fs::path setAside = path.string() + ".damaged-1";

        LogCapture log;
        {
            SqliteKeyValueStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.SetAsidePath(), setAside);
            EXPECT_FALSE(store.HasKey("coins"));
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("coins", 5);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find(path.string()), std::string::npos)
            << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find(setAside.string()), std::string::npos)
            << log.Entries()[0].message;
        EXPECT_EQ(test::ReadFileBytes(setAside), damagedBytes);

        // The fresh file is good: reopening keeps it and sets nothing else aside.
        log.Clear();
        const SqliteKeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_TRUE(reopened.SetAsidePath().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(SqliteKeyValueStoreTest, SettingAsideNeverOverwritesAndTakesItsSidecarsAlong) {
    const fs::path path = StorePath();
    fs::create_directories(path.parent_path());
    test::WriteFileBytes(path, "garbage");
    test::WriteFileBytes(path.string() + "-wal", "stale log");
    test::WriteFileBytes(path.string() + ".damaged-1", "set aside earlier");

    const LogCapture log;
    SqliteKeyValueStore store(path);
    EXPECT_TRUE(store.IsPersistent());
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

    for (const fs::path& path : {blocker / "saves" / "progress.sqlite", directoryAtPath}) {
        SCOPED_TRACE(path.string());
        const LogCapture log;
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path.string()));
        EXPECT_TRUE(log.Contains("in-memory"));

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
    EXPECT_EQ(DamagedCopies(), 0);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyFileIsKeptAndItsValuesAreReadIntoMemory) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    const fs::path path = StorePath();
    {
        SqliteKeyValueStore store(path);
        store.SetInt("coins", 42);
        store.SetFloat("volume", 0.25f);
        store.SetString("name", "Ada");
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string bytes = test::ReadFileBytes(path);

    const LogCapture log;
    {
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(store.GetInt("coins"), 42);
        EXPECT_EQ(store.GetFloat("volume"), 0.25f);
        EXPECT_EQ(store.GetString("name"), "Ada");
        store.SetInt("coins", 43);
        EXPECT_EQ(store.GetInt("coins"), 43);
    }
    EXPECT_EQ(test::ReadFileBytes(path), bytes);
    EXPECT_EQ(DamagedCopies(), 0);
}

} // namespace
} // namespace engine
