#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstddef>
#include <string>

// A disk between SQLite and the real one, installed as SQLite's default while it lives: it
// counts the writes and syncs every connection makes, and can make writes that grow a file
// fail as a full disk does, make existing files read-only (and the folder too), or kill the
// process at its n-th write or sync. Only one lives at a time; connections opened under it
// must be closed before it goes.
class FaultyDisk {
 public:
  FaultyDisk() {
    Real() = sqlite3_vfs_find(nullptr);
    vfs_ = *Real();
    vfs_.zName = "furrow-faulty-disk";
    vfs_.szOsFile = static_cast<int>(kRealOffset) + Real()->szOsFile;
    vfs_.xOpen = &Open;
    State() = {};
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Writes past a file's end, and a log index that would grow, fail with `code` (SQLITE_FULL for
  // a full disk); 0 heals.
  void FailGrowingWrites(int code) { State().growFailure = code; }
  // Existing files open read-only, as another user's 0444 file does; with `folderToo` no file
  // can be created beside them either, as on a read-only mount.
  void MakeReadOnly(bool folderToo) {
    State().readOnlyFiles = true;
    State().readOnlyFolder = folderToo;
  }
  // SIGKILL just before the n-th write or sync (counted from 1). Syncs are skipped meanwhile:
  // a killed process loses nothing the kernel already holds, so they only cost time.
  void KillAt(long operation) { State().killAt = operation; }

  long writes() const { return State().writes; }
  long syncs() const { return State().syncs; }

 private:
  struct Faults {
    int growFailure = 0;
    bool readOnlyFiles = false;
    bool readOnlyFolder = false;
    long killAt = LONG_MAX;
    long operations = 0;
    long writes = 0;
    long syncs = 0;
  };
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* shmPath;
  };
  static constexpr std::size_t kRealOffset = (sizeof(File) + 15) / 16 * 16;

  static Faults& State() {
    static Faults faults;
    return faults;
  }
  static sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
  }
  static sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
  static bool Exists(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0;
  }
  static void CountOperation() {
    if (++State().operations >= State().killAt) raise(SIGKILL);
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    f->shmPath = nullptr;
    const bool exists = Exists(name);
    if (State().readOnlyFolder && !exists && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
    if (State().readOnlyFiles && exists && (flags & SQLITE_OPEN_READWRITE)) {
      flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      flags |= SQLITE_OPEN_READONLY;
    }
    int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
    if (!f->real->pMethods) return rc;
    if ((flags & SQLITE_OPEN_MAIN_DB) && name)
      f->shmPath = new std::string(std::string(name) + "-shm");
    static const sqlite3_io_methods methods = {
        3,        &Close,      &Read,          &Write,   &Truncate,   &Sync,   &Size,
        &Lock,    &Unlock,     &CheckReserved, &Control, &SectorSize, &Device, &ShmMap,
        &ShmLock, &ShmBarrier, &ShmUnmap,      &Fetch,   &Unfetch,
    };
    f->base.pMethods = &methods;
    return rc;
  }

  static int Close(sqlite3_file* file) {
    File* f = reinterpret_cast<File*>(file);
    delete f->shmPath;
    f->shmPath = nullptr;
    return f->real->pMethods->xClose(f->real);
  }
  static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = RealOf(file);
    CountOperation();
    ++State().writes;
    if (State().growFailure) {
      sqlite3_int64 size = 0;
      if (real->pMethods->xFileSize(real, &size) == SQLITE_OK && offset + amount > size)
        return State().growFailure;
    }
    return real->pMethods->xWrite(real, data, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
  }
  static int Sync(sqlite3_file* file, int flags) {
    CountOperation();
    ++State().syncs;
    if (State().killAt != LONG_MAX) return SQLITE_OK;
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
  }
  static int Size(sqlite3_file* file, sqlite3_int64* size) {
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
  }
  static int Lock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
  }
  static int CheckReserved(sqlite3_file* file, int* out) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
  }
  static int Control(sqlite3_file* file, int op, void* arg) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, arg);
  }
  static int SectorSize(sqlite3_file* file) {
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
  }
  static int Device(sqlite3_file* file) {
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
  }
  // A read-only folder cannot hold a new index file for the log, and a full disk cannot grow
  // one, as SQLite's own disk reports them.
  static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    File* f = reinterpret_cast<File*>(file);
    if (State().readOnlyFolder && f->shmPath && !Exists(f->shmPath->c_str()))
      return SQLITE_READONLY;
    if (State().growFailure && extend && f->shmPath) {
      struct stat info;
      const bool large = stat(f->shmPath->c_str(), &info) == 0 &&
                         info.st_size >= static_cast<off_t>(page + 1) * size;
      if (!large) return SQLITE_IOERR_SHMSIZE;
    }
    return f->real->pMethods->xShmMap(f->real, page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
  }
  static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, out);
  }
  static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, page);
  }

  sqlite3_vfs vfs_;
};
