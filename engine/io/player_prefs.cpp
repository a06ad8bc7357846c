#include "engine/io/player_prefs.h"

#include <limits>
#include <memory>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/io/sqlite_salvage.h"

namespace tulvi::engine {
namespace {

// These numbers are stored in the kind column; with other numbers, Load would skip or misjudge
// existing rows.
enum EKind : int { INT_VALUE = 0, STRING_VALUE = 1 };

class Statement {
 public:
  // When preparing fails, _stmt stays null, so Get() must be tested before use.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* Get() const { return _stmt; }

 private:
  sqlite3_stmt* _stmt = nullptr;
};

// The file itself is damaged and can never serve as a store again.
bool IsCorrupt(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// What is in the file's place cannot be opened as a store at all (a folder, a file nobody may read).
bool IsUnopenable(int rc) {
  return (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM;
}

int Fail(sqlite3* db, int rc, std::string& error) {
  error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return rc;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? rc : Fail(db, rc, error);
}

// Runs a statement that answers one text row (a pragma) into `answer`.
int QueryText(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
  Statement st(db, sql);
  if (!st.Get()) return Fail(db, sqlite3_errcode(db), error);
  const int rc = sqlite3_step(st.Get());
  if (rc != SQLITE_ROW) return Fail(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, error);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.Get(), 0));
  answer = text ? text : "";
  return SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  // Taking the length from SQLite keeps NUL characters inside a value.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

int BindText(sqlite3_stmt* st, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  return sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Adds the preference rows among the records still whole in a damaged file (with its write-ahead log) that
// `into` lacks; returns how many. Rows are picked by the table's shape: key text, kind, a value of that kind.
size_t AddSalvagedRows(const std::filesystem::path& file,
                       std::map<std::string, std::variant<int32_t, std::string>, std::less<>>& into) {
  using EType = SqliteSalvage::EType;
  size_t added = 0;
  for (SqliteSalvage::Record& record : SqliteSalvage::ReadFiles(file)) {
    if (record.size() != 3 || record[0].type != EType::Text || record[1].type != EType::Integer) continue;
    const SqliteSalvage::Column& value = record[2];
    std::variant<int32_t, std::string> row;
    if (record[1].integer == INT_VALUE && value.type == EType::Integer &&
        value.integer >= std::numeric_limits<int32_t>::min() &&
        value.integer <= std::numeric_limits<int32_t>::max()) {
      row = static_cast<int32_t>(value.integer);
    } else if (record[1].integer == STRING_VALUE && value.type == EType::Text) {
      row = std::move(record[2].bytes);
    } else {
      continue;
    }
    if (into.try_emplace(std::move(record[0].bytes), std::move(row)).second) ++added;
  }
  return added;
}

std::unique_ptr<PlayerPrefs>& SharedSlot() {
  static std::unique_ptr<PlayerPrefs> shared;
  return shared;
}

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : _file(std::move(file)) {
  std::string error;
  const int rc = OpenDatabase(error);
  if (rc == SQLITE_OK) return;
  if (IsCorrupt(rc) || IsUnopenable(rc)) {
    Recover(error, true);
    return;
  }
  // Busy, failing to read or read-only: nothing says the file is damaged, so it stays as it is.
  Log::Error("PlayerPrefs: cannot open {}: {}; values are kept in memory for now and saving tries again",
             _file.string(), error);
  Close();
  _reopen = true;
}

// Does not save: changes still staged are lost unless Save ran first, as in CloseShared.
PlayerPrefs::~PlayerPrefs() {
  Close();
}

PlayerPrefs& PlayerPrefs::Shared() {
  auto& shared = SharedSlot();
  if (!shared) shared = std::make_unique<PlayerPrefs>();
  return *shared;
}

void PlayerPrefs::OpenShared(std::filesystem::path file) {
  auto& shared = SharedSlot();
  std::unique_ptr<PlayerPrefs> before = std::move(shared);
  shared = std::make_unique<PlayerPrefs>(std::move(file));
  if (!before) return;
  // Values set before the file was opened are not lost: they become staged writes of the real store.
  if (before->_clearAll) shared->DeleteAll();
  // Values the earlier store had already saved come along too, except where its clearing or a
  // staged change overrides them. They reach the new file with the next Save.
  for (const auto& [key, value] : before->_committed) {
    if (!before->_clearAll && !before->_staged.contains(key)) shared->Stage(key, value);
  }
  for (const auto& [key, value] : before->_staged) shared->Stage(key, value);
}

void PlayerPrefs::CloseShared() {
  auto& shared = SharedSlot();
  if (!shared) return;
  shared->Save();
  shared.reset();
}

// A staged entry wins over the saved value, so a staged deletion gives null while the row still
// exists. After DeleteAll, saved values stay hidden until Save removes them. The pointer leads
// into the maps and is good only until they change.
const PlayerPrefs::Value* PlayerPrefs::Find(std::string_view key) const {
  if (auto staged = _staged.find(key); staged != _staged.end()) {
    return staged->second ? &*staged->second : nullptr;
  }
  if (_clearAll) return nullptr;
  auto committed = _committed.find(key);
  return committed != _committed.end() ? &committed->second : nullptr;
}

// A value of the other type gives the default; nothing is converted, so the string "5" is not read
// as 5.
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

// A later change to the same key replaces the earlier one, so Save writes only the last.
void PlayerPrefs::Stage(std::string_view key, std::optional<Value> value) {
  auto it = _staged.find(key);
  if (it == _staged.end()) {
    _staged.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  Stage(key, Value(value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Stage(key, Value(std::string(value)));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Stage(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  // Earlier changes are pointless once everything goes. Keys set after this call survive, because
  // Transaction empties the table before it writes the staged rows.
  _staged.clear();
  _clearAll = true;
}

bool PlayerPrefs::Save() {
  if (!HasUnsavedChanges()) return true;
  if (!_db && _reopen) Reopen();
  if (!_db) {
    if (!_warnedMemoryOnly) Log::Warning("PlayerPrefs: no store file; values are kept in memory only");
    _warnedMemoryOnly = true;
    return false;
  }
  std::string error;
  int rc = Commit(error);
  if (rc != SQLITE_OK && IsCorrupt(rc)) {
    Recover(error, false);
    if (_db) rc = Commit(error);
  }
  if (rc != SQLITE_OK) {
    // A busy, failing or read-only file keeps its last committed state; the writes stay staged.
    if (!_saveFailing) {
      Log::Error("PlayerPrefs: saving to {} failed: {}; values are kept in memory and saving tries again",
                 _file.string(), error);
    }
    _saveFailing = true;
    return false;
  }
  if (_saveFailing) Log::Info("PlayerPrefs: saving to {} works again", _file.string());
  _saveFailing = false;
  if (_clearAll) _committed.clear();
  for (auto& [key, value] : _staged) {
    if (value) {
      _committed.insert_or_assign(key, std::move(*value));
    } else {
      _committed.erase(key);
    }
  }
  _staged.clear();
  _clearAll = false;
  return true;
}

void PlayerPrefs::Reopen() {
  std::string error;
  const int rc = OpenDatabase(error);
  if (rc == SQLITE_OK) {
    _reopen = false;
    Log::Info("PlayerPrefs: {} opened at last", _file.string());
  } else if (IsCorrupt(rc)) {
    _reopen = false;
    Recover(error, true);
  } else {
    Close();
  }
}

int PlayerPrefs::OpenDatabase(std::string& error) {
  std::error_code ec;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
  int rc = sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Fail(_db, rc, error);
    Close();
    return rc;
  }
  sqlite3_busy_timeout(_db, 2000);
  if (sqlite3_db_readonly(_db, "main") == 1) {
    // SQLite opens a file it may not write read-only: what it holds is read, changes stay in memory.
    rc = Load(error);
    if (IsCorrupt(rc)) return rc;
    error = "the file is read-only";
    return SQLITE_READONLY;
  }
  return PrepareDatabase(error);
}

int PlayerPrefs::PrepareDatabase(std::string& error) {
  int rc;
  std::string mode;
  if ((rc = QueryText(_db, "PRAGMA journal_mode=WAL", mode, error)) != SQLITE_OK) return rc;
  if (mode != "wal") Log::Warning("PlayerPrefs: {} runs in journal mode {}", _file.string(), mode);
  if ((rc = Exec(_db, "PRAGMA synchronous=FULL", error)) != SQLITE_OK) return rc;
  if ((rc = Exec(
           _db,
           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
           "WITHOUT ROWID",
           error)) != SQLITE_OK) {
    return rc;
  }
  // Read before checking, so that a damaged file still yields what it can.
  if ((rc = Load(error)) != SQLITE_OK) return rc;
  std::string check;
  if ((rc = QueryText(_db, "PRAGMA quick_check", check, error)) != SQLITE_OK) return rc;
  if (check != "ok") {
    error = "integrity check: " + check;
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

// Rows whose kind and stored type disagree are skipped, as are integers outside int32_t:
// 2147483648 is one too large and is left out.
int PlayerPrefs::Load(std::string& error) {
  Statement st(_db, "SELECT key, kind, value FROM prefs");
  if (!st.Get()) return Fail(_db, sqlite3_errcode(_db), error);
  int rc;
  while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW) {
    std::string key = ColumnText(st.Get(), 0);
    const int kind = sqlite3_column_int(st.Get(), 1);
    const int type = sqlite3_column_type(st.Get(), 2);
    if (kind == INT_VALUE && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st.Get(), 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        _committed.insert_or_assign(std::move(key), Value(static_cast<int32_t>(v)));
      }
    } else if (kind == STRING_VALUE && type == SQLITE_TEXT) {
      _committed.insert_or_assign(std::move(key), Value(ColumnText(st.Get(), 2)));
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : Fail(_db, rc, error);
}

// Writes every pair of `all` when it is given, otherwise the staged changes. It relies on
// Transaction to undo the earlier rows when one fails.
int PlayerPrefs::WriteRows(const Values* all, std::string& error) {
  Statement put(_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
  if (!put.Get() || !remove.Get()) return Fail(_db, sqlite3_errcode(_db), error);
  auto write = [&](const std::string& key, const Value* value) {
    sqlite3_stmt* st = value ? put.Get() : remove.Get();
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    BindText(st, 1, key);
    if (value) {
      if (const int32_t* i = std::get_if<int32_t>(value)) {
        sqlite3_bind_int(st, 2, INT_VALUE);
        sqlite3_bind_int64(st, 3, *i);
      } else {
        sqlite3_bind_int(st, 2, STRING_VALUE);
        BindText(st, 3, std::get<std::string>(*value));
      }
    }
    const int rc = sqlite3_step(st);
    return rc == SQLITE_DONE ? SQLITE_OK : Fail(_db, rc, error);
  };
  if (all) {
    for (const auto& [key, value] : *all) {
      if (int rc = write(key, &value); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }
  for (const auto& [key, value] : _staged) {
    if (int rc = write(key, value ? &*value : nullptr); rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int PlayerPrefs::Transaction(const Values* all, std::string& error) {
  // IMMEDIATE takes the write lock at once, so a busy database shows up before any row is touched.
  int rc = Exec(_db, "BEGIN IMMEDIATE", error);
  if (rc != SQLITE_OK) return rc;
  // Skipped when `all` is given: Recover is then restoring saved values, and a pending clear is
  // applied by the next Commit.
  if (!all && _clearAll) rc = Exec(_db, "DELETE FROM prefs", error);
  if (rc == SQLITE_OK) rc = WriteRows(all, error);
  if (rc == SQLITE_OK) rc = Exec(_db, "COMMIT", error);
  if (rc != SQLITE_OK) {
    // A string of its own, so that the caller keeps the error that caused the rollback.
    std::string ignored;
    Exec(_db, "ROLLBACK", ignored);
  }
  return rc;
}

int PlayerPrefs::Commit(std::string& error) {
  return Transaction(nullptr, error);
}

void PlayerPrefs::Recover(const std::string& reason, bool salvage) {
  Values kept = std::move(_committed);
  _committed.clear();
  Close();
  // Rows SQLite could not reach (behind a broken page, or with the header itself broken) are read from the
  // pages directly. Only at opening: later, memory already holds every value the file had.
  const size_t salvaged = salvage ? AddSalvagedRows(_file, kept) : 0;
  std::error_code ec;
  std::filesystem::path aside;
  if (std::filesystem::exists(_file, ec) || std::filesystem::is_symlink(_file, ec)) {
    for (int n = 1; n < 10000; ++n) {
      aside = _file;
      aside += ".corrupt-" + std::to_string(n);
      if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
      Log::Error(
          "PlayerPrefs: {} is unusable ({}) and cannot be moved aside: {}; values are kept in memory only",
          _file.string(), reason, ec.message());
      _committed = std::move(kept);
      return;
    }
    Log::Error("PlayerPrefs: {} is unusable ({}); moved it aside to {}", _file.string(), reason,
               aside.string());
  }
  // The write-ahead log and index of the old file must not be applied to the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = _file;
    side += suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::path sideAside = aside.empty() ? side : aside;
    if (!aside.empty()) sideAside += suffix;
    if (aside.empty()) {
      std::filesystem::remove(side, ec);
    } else {
      std::filesystem::rename(side, sideAside, ec);
    }
  }
  std::string error;
  int rc = OpenDatabase(error);
  if (rc == SQLITE_OK && !kept.empty()) rc = Transaction(&kept, error);
  if (rc != SQLITE_OK) {
    Log::Error("PlayerPrefs: cannot start a fresh store at {}: {}; values are kept in memory only",
               _file.string(), error);
    Close();
    for (auto& [key, value] : kept) _committed.insert_or_assign(key, std::move(value));
    return;
  }
  for (auto& [key, value] : kept) _committed.insert_or_assign(key, std::move(value));
  Log::Info("PlayerPrefs: started a fresh store at {} keeping {} readable values ({} read from its pages)",
            _file.string(), kept.size(), salvaged);
}

void PlayerPrefs::Close() {
  if (_db) sqlite3_close_v2(_db);
  // Save takes a null _db as the sign of a memory-only store.
  _db = nullptr;
}

}  // namespace tulvi::engine
