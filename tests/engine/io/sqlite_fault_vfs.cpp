/*
 * Slips a layer between SQLite and its default VFS that turns chosen file calls into faults. The
 * constructor makes the layer the default, so connections opened without a VFS name reach Open,
 * which opens the real file in the tail of the same allocation and gives SQLite the METHODS table.
 * Later calls cross to the real file through Real, while Read, Write and Open first consult the
 * live instance through g_faults. The instance must outlive the connections opened through it.
 */
#include "tests/engine/io/sqlite_fault_vfs.h"

#include <cstdlib>

namespace tulvi::engine::testing {
namespace {

// The file functions receive no instance, so they find the switches here; null means no faults.
SqliteFaultVfs* g_faults = nullptr;

// A file of the layer: the real file lives right behind it, in the space SQLite allocates per file.
struct FaultFile {
  // Must stay the first member: SQLite holds a pointer to it, and AsFault casts that pointer back.
  sqlite3_file base;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* AsFault(sqlite3_file* f) {
  return reinterpret_cast<FaultFile*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
  return AsFault(f)->real();
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  if (g_faults && g_faults->failReads != SQLITE_OK) return g_faults->failReads;
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// The fault answers before the real file is touched, so nothing is written; Truncate and Sync
// still go through.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (g_faults && g_faults->failWrites != SQLITE_OK) return g_faults->failWrites;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// No memory mapping: every page goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
  return SQLITE_OK;
}

// The entries follow the order of the SQLite struct; version 3 is what makes SQLite look at Fetch
// and Unfetch.
const sqlite3_io_methods METHODS = {
    3,        Close,       Read,       Write,      Truncate,    Sync,          FileSize,
    Lock,     Unlock,      CheckReservedLock,      FileControl, SectorSize,    DeviceCharacteristics,
    ShmMap,   ShmLock,     ShmBarrier, ShmUnmap,   Fetch,       Unfetch,
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
  return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  // Journals and temporary files keep their flags. The create flag goes together with read-write,
  // as SQLite does not combine it with a read-only open.
  if (g_faults && g_faults->readOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  FaultFile* fault = AsFault(file);
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
  // real file has methods; that is why the check below looks at them and not at rc.
  fault->base.pMethods = nullptr;
  const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, fault->real(), flags, outFlags);
  if (fault->real()->pMethods) fault->base.pMethods = &METHODS;
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
// Claims the whole wait was slept, so busy retries follow one another at once.
int Sleep(sqlite3_vfs*, int microseconds) {
  return microseconds;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}

}  // namespace

// The lookup must come before registering, or the layer would find itself as the default.
SqliteFaultVfs::SqliteFaultVfs() : _real(sqlite3_vfs_find(nullptr)) {
  _vfs.iVersion = 2;
  // Room for both files in one block, the real one starting right after the FaultFile.
  _vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + _real->szOsFile;
  _vfs.mxPathname = _real->mxPathname;
  _vfs.zName = "tulvi-faults";
  _vfs.pAppData = _real;
  _vfs.xOpen = Open;
  _vfs.xDelete = Delete;
  _vfs.xAccess = Access;
  _vfs.xFullPathname = FullPathname;
  _vfs.xRandomness = Randomness;
  _vfs.xSleep = Sleep;
  _vfs.xCurrentTime = CurrentTime;
  _vfs.xGetLastError = GetLastError;
  _vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  g_faults = this;
  sqlite3_vfs_register(&_vfs, 1);
}

SqliteFaultVfs::~SqliteFaultVfs() {
  sqlite3_vfs_unregister(&_vfs);
  // Registering the real one again makes it the default, whichever VFS SQLite picked after the
  // removal.
  sqlite3_vfs_register(_real, 1);
  g_faults = nullptr;
}

}  // namespace tulvi::engine::testing
