#pragma once
// The key-value preference store: 32-bit ints and strings by key, in one SQLite file of the persistent data
// folder. Writes are staged in memory (and seen by reads at once) until Save() commits them in one durable
// transaction (WAL, full sync): a process killed at any moment keeps every committed value. A damaged file
// (or something in its place that cannot be opened) is logged, moved aside ("<file>.corrupt-N") and
// replaced by a fresh store holding every row that could still be read from it, through SQLite or from
// its pages directly (SqliteSalvage). A busy, failing or read-only file is not damaged: it is left as it
// is, values stay in memory for the run and each Save() tries again. Main thread only; nothing here throws.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace tulvi::engine {

class PlayerPrefs {
 public:
  // A store in memory only: Save() keeps values for this process and reports false.
  PlayerPrefs();
  // Opens or creates the store in `file` (its folder is created when missing).
  explicit PlayerPrefs(std::filesystem::path file);
  // Closes without saving: values set since the last Save() are dropped.
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // The process-wide store. In memory until OpenShared(), which the application calls at start with a file in
  // its persistent data folder; CloseShared() saves and closes it (at quit).
  static PlayerPrefs& Shared();
  static void OpenShared(std::filesystem::path file);
  static void CloseShared();

  // Reads; a missing key or a value of the other type yields the default.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Staged writes, kept until Save().
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits the staged writes durably. False (logged once until a save works again) when they could not be
  // written; they stay staged, reads still see them, and a later Save() tries again (opening the file first
  // when it could not be opened before).
  bool Save();
  bool HasUnsavedChanges() const { return _clearAll || !_staged.empty(); }
  // True when backed by a file (false for the in-memory store or when no file could be opened).
  bool IsPersistent() const { return _db != nullptr; }
  const std::filesystem::path& File() const { return _file; }

 private:
  using Value = std::variant<int32_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  const Value* Find(std::string_view key) const;
  void Stage(std::string_view key, std::optional<Value> value);
  // The helpers below return an SQLite result code, with the message in `error` when it is not SQLITE_OK.
  // Opens _file into _db and loads its rows into _committed (rows read before a failure stay). A read-only
  // file is read and reported as SQLITE_READONLY.
  int OpenDatabase(std::string& error);
  // Journal mode, table, rows and the integrity check of a writable file.
  int PrepareDatabase(std::string& error);
  int Load(std::string& error);
  // Writes `all` (every value, into a fresh store) or else the staged changes.
  int WriteRows(const Values* all, std::string& error);
  int Transaction(const Values* all, std::string& error);
  int Commit(std::string& error);
  // Moves the broken file (and its WAL sidecars) aside and opens a fresh store holding the values kept,
  // with the rows still whole on the file's pages added when `salvage` is set.
  void Recover(const std::string& reason, bool salvage);
  // Tries again to open a file that could not be opened (busy, failing, read-only).
  void Reopen();
  void Close();

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  Values _committed;
  std::map<std::string, std::optional<Value>, std::less<>> _staged;  // nullopt: deleted
  bool _clearAll = false;                                            // DeleteAll() staged
  bool _warnedMemoryOnly = false;
  bool _reopen = false;      // the file could not be opened for a reason other than damage
  bool _saveFailing = false;  // the last Save() failed (logged once)
};

}  // namespace tulvi::engine
