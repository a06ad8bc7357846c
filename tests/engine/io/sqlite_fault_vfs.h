#pragma once
// SqliteFaultVfs: while alive, SQLite's default file system is a thin layer over the real one that can fail
// like a sick device: reads or writes answer an I/O error, files open read-only, and the busy handler's
// sleeps return at once (so a store waiting out a lock held by another connection costs no real time).
// Everything else goes through to the real files.
#include <sqlite3.h>

namespace tulvi::engine::testing {

class SqliteFaultVfs {
 public:
  SqliteFaultVfs();
  ~SqliteFaultVfs();
  SqliteFaultVfs(const SqliteFaultVfs&) = delete;
  SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

  // SQLITE_OK: no fault; else the result code reads or writes of database files answer.
  int failReads = SQLITE_OK;
  int failWrites = SQLITE_OK;
  // Main database files open read-only (as SQLite does with a file it may not write).
  bool readOnly = false;

 private:
  sqlite3_vfs _vfs{};
  sqlite3_vfs* _real = nullptr;
};

}  // namespace tulvi::engine::testing
