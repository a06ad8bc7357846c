#pragma once
// The record of every form the game posted: one SQLite file, safe to use from the server's worker threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/form_codec.h"

struct sqlite3;

namespace tulvi::devserver {

struct RecordedForm {
  int64_t id = 0;
  std::string endpoint;
  int64_t receivedMs = 0;  // Unix time in milliseconds
  std::string body;        // the body as it arrived
  std::vector<FormField> fields;
};

struct FormQuery {
  std::string endpoint;  // empty: every endpoint
  int64_t afterId = 0;   // only forms with a larger id
  int64_t limit = 10000;
};

class FormStore {
 public:
  // Opens (creating when needed) the file; ":memory:" keeps the forms in memory. Nothing, with the reason
  // in *error, when the file cannot be opened or is not a form store.
  static std::unique_ptr<FormStore> OpenOrNull(const std::filesystem::path& file, std::string* error);
  ~FormStore();
  FormStore(const FormStore&) = delete;
  FormStore& operator=(const FormStore&) = delete;

  // Stores one form with its fields in order; yields its id, or nothing (logged) when the write failed.
  std::optional<int64_t> Record(const std::string& endpoint, int64_t receivedMs, const std::string& body,
                                const std::vector<FormField>& fields);
  std::vector<RecordedForm> Query(const FormQuery& query);

  // {"forms":[{"id","endpoint","received_ms","received_at","body","fields":[{"name","value"}]}]}
  static nlohmann::ordered_json ToJson(const std::vector<RecordedForm>& forms);

 private:
  explicit FormStore(sqlite3* db) : _db(db) {}
  bool Execute(const char* sql);

  sqlite3* _db;
  std::mutex _mutex;
};

}  // namespace tulvi::devserver
