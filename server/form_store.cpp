#include "server/form_store.h"

#include <cstdio>
#include <ctime>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

namespace tulvi::devserver {
namespace {

// Fields are keyed by position, not name, so a form may repeat a name and still keep its order.
// AUTOINCREMENT keeps ids from being reused, so an id remains valid as a "later than this" mark.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS forms (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  endpoint TEXT NOT NULL,
  received_ms INTEGER NOT NULL,
  body TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS form_fields (
  form_id INTEGER NOT NULL REFERENCES forms(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (form_id, position)
);
CREATE INDEX IF NOT EXISTS forms_by_endpoint ON forms(endpoint, id);
)sql";

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves `_stmt` null, which callers test through operator bool; finalizing
  // null does nothing. A Statement must be gone before its connection is closed, or sqlite3_close
  // refuses with a busy error.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return _stmt; }
  explicit operator bool() const { return _stmt != nullptr; }

 private:
  sqlite3_stmt* _stmt = nullptr;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // The explicit size keeps embedded NUL bytes, and SQLITE_TRANSIENT makes SQLite copy the text,
  // so the string need not outlive the call.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // The size is asked for after the text, because sqlite3_column_text may convert the value and
  // change its length.
  int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

std::string IsoTime(int64_t unixMs) {
  // Keeps the milliseconds in 0..999 for times before 1970 too: -1 gives 999, so seconds become
  // (-1 - 999) / 1000 = -1, printed as 23:59:59.999.
  int64_t millis = ((unixMs % 1000) + 1000) % 1000;
  std::time_t seconds = static_cast<std::time_t>((unixMs - millis) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

std::unique_ptr<FormStore> FormStore::OpenOrNull(const std::filesystem::path& file, std::string* error) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    if (error)
      *error = std::string("cannot open ") + file.string() + ": " + (db ? sqlite3_errmsg(db) : "no memory");
    // SQLite may hand back a handle even when opening fails; it supplies the message above and
    // still has to be closed. Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the handle, so the failure return below closes it through the
  // destructor.
  std::unique_ptr<FormStore> store(new FormStore(db));
  sqlite3_busy_timeout(db, 2000);
  // WAL lets `--dump-logs` read while a server writes.
  if (!store->Execute("PRAGMA foreign_keys = ON") || !store->Execute("PRAGMA journal_mode = WAL") ||
      !store->Execute(SCHEMA)) {
    if (error) *error = file.string() + " is not a usable form store: " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

FormStore::~FormStore() {
  sqlite3_close(_db);
}

// Takes no lock itself: Record already holds the non-recursive mutex when it calls this, and
// OpenOrNull calls it before anyone else has the store.
bool FormStore::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::fprintf(stderr, "tulvi-devserver: sqlite: %s\n", message ? message : "unknown error");
  sqlite3_free(message);
  return false;
}

std::optional<int64_t> FormStore::Record(const std::string& endpoint, int64_t receivedMs,
                                         const std::string& body, const std::vector<FormField>& fields) {
  std::lock_guard lock(_mutex);
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not after some
  // rows have been inserted.
  if (!Execute("BEGIN IMMEDIATE")) return std::nullopt;
  bool ok = false;
  int64_t id = 0;
  {
    Statement insertForm(_db, "INSERT INTO forms (endpoint, received_ms, body) VALUES (?1, ?2, ?3)");
    Statement insertField(_db,
                          "INSERT INTO form_fields (form_id, position, name, value) VALUES (?1, ?2, ?3, ?4)");
    if (insertForm && insertField) {
      BindText(insertForm.get(), 1, endpoint);
      sqlite3_bind_int64(insertForm.get(), 2, receivedMs);
      BindText(insertForm.get(), 3, body);
      ok = sqlite3_step(insertForm.get()) == SQLITE_DONE;
      // Read before the field inserts, since each of those changes the connection's last rowid.
      id = sqlite3_last_insert_rowid(_db);
      for (size_t i = 0; ok && i < fields.size(); ++i) {
        // A stepped statement must be reset before it can be bound again; on the first round this
        // does nothing.
        sqlite3_reset(insertField.get());
        sqlite3_bind_int64(insertField.get(), 1, id);
        sqlite3_bind_int64(insertField.get(), 2, static_cast<int64_t>(i));
        BindText(insertField.get(), 3, fields[i].name);
        BindText(insertField.get(), 4, fields[i].value);
        ok = sqlite3_step(insertField.get()) == SQLITE_DONE;
      }
    }
  }
  // Both statements are finalized by the end of the scope above, before the transaction is
  // committed or rolled back.
  if (!ok) {
    std::fprintf(stderr, "tulvi-devserver: could not record a form of %s: %s\n", endpoint.c_str(),
                 sqlite3_errmsg(_db));
    Execute("ROLLBACK");
    return std::nullopt;
  }
  if (!Execute("COMMIT")) {
    // A commit that fails, for instance because the database is busy, can leave the transaction
    // open, and the next BEGIN would then fail.
    Execute("ROLLBACK");
    return std::nullopt;
  }
  return id;
}

// Returns forms by ascending id, strictly after `afterId`, so a caller can continue by passing the
// last id it received. The field statement is prepared once and rerun for each form.
std::vector<RecordedForm> FormStore::Query(const FormQuery& query) {
  std::lock_guard lock(_mutex);
  std::vector<RecordedForm> forms;
  Statement selectForms(_db,
                        "SELECT id, endpoint, received_ms, body FROM forms "
                        "WHERE id > ?1 AND (?2 = '' OR endpoint = ?2) ORDER BY id LIMIT ?3");
  Statement selectFields(_db, "SELECT name, value FROM form_fields WHERE form_id = ?1 ORDER BY position");
  if (!selectForms || !selectFields) {
    std::fprintf(stderr, "tulvi-devserver: could not read the forms: %s\n", sqlite3_errmsg(_db));
    return forms;
  }
  sqlite3_bind_int64(selectForms.get(), 1, query.afterId);
  BindText(selectForms.get(), 2, query.endpoint);
  sqlite3_bind_int64(selectForms.get(), 3, query.limit);
  while (sqlite3_step(selectForms.get()) == SQLITE_ROW) {
    RecordedForm form;
    form.id = sqlite3_column_int64(selectForms.get(), 0);
    form.endpoint = ColumnText(selectForms.get(), 1);
    form.receivedMs = sqlite3_column_int64(selectForms.get(), 2);
    form.body = ColumnText(selectForms.get(), 3);
    sqlite3_reset(selectFields.get());
    sqlite3_bind_int64(selectFields.get(), 1, form.id);
    while (sqlite3_step(selectFields.get()) == SQLITE_ROW) {
      form.fields.push_back({ColumnText(selectFields.get(), 0), ColumnText(selectFields.get(), 1)});
    }
    forms.push_back(std::move(form));
  }
  return forms;
}

nlohmann::ordered_json FormStore::ToJson(const std::vector<RecordedForm>& forms) {
  // Starts as an explicit array so that no forms gives [] and not null; the same holds for the
  // fields below.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RecordedForm& form : forms) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (const FormField& field : form.fields)
      fields.push_back({{"name", field.name}, {"value", field.value}});
    list.push_back({{"id", form.id},
                    {"endpoint", form.endpoint},
                    {"received_ms", form.receivedMs},
                    {"received_at", IsoTime(form.receivedMs)},
                    {"body", form.body},
                    {"fields", std::move(fields)}});
  }
  return {{"forms", std::move(list)}};
}

}  // namespace tulvi::devserver
