// core/library_loader.h: LibraryLoader holds one loaded system library and looks up its functions
// by name, for the system functions that older Windows versions lack (every caller has a fallback).
// A loader held for the whole process sits at namespace scope: as a function's static it would get
// a first-use guard for its destructor.
#ifndef CORE_LIBRARY_LOADER_H
#define CORE_LIBRARY_LOADER_H

class LibraryLoader {
 public:
  constexpr LibraryLoader() : module(nullptr) {}
  ~LibraryLoader() { Release(); }
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;

  // Releases the library held before and loads `name`; false when it cannot be loaded (the system's
  // last error says why).
  bool Load(const char* name);
  // Releases the library (safe when none is held).
  void Release();
  bool IsLoaded() const { return module != nullptr; }

  // Sets `function` to the entry point `name` of the held library (null when absent or when no
  // library is held) and returns whether it was found. `Function` is a function pointer type.
  template <typename Function>
  bool Lookup(const char* name, Function& function) const {
    function = reinterpret_cast<Function>(Find(name));
    return function != nullptr;
  }

 private:
  typedef void (*AnyFunction)();
  AnyFunction Find(const char* name) const;

  void* module;
};

#endif
