#pragma once
// Loads the built library the way a host does: dlopen by path, dlsym by name, no link-time tie.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace hosttest {

inline const char* libraryPath() {
    const char* fromEnvironment = std::getenv("VUV_LIBRARY_PATH");
    return fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : VUV_LIBRARY_PATH;
}

class Library {
  public:
    // A fresh copy loads as a separate object with its globals at their load-time values, so each
    // lifecycle test starts from "no instance installed" whatever ran before it in this process.
    enum class Load { Shared, FreshCopy };

    explicit Library(Load load = Load::Shared) {
        std::string path = libraryPath();
        if (load == Load::FreshCopy) {
            char dir[] = "/tmp/vuv_host_XXXXXX";
            if (mkdtemp(dir) == nullptr)
                throw std::runtime_error("mkdtemp failed");
            copyDir_ = dir;
            copyPath_ = copyDir_ + "/vuvO1233di.so";
            std::ifstream in(path, std::ios::binary);
            std::ofstream out(copyPath_, std::ios::binary);
            out << in.rdbuf();
            if (!in || !out)
                throw std::runtime_error("cannot copy " + path);
            out.close();
            path = copyPath_;
        }
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr)
            throw std::runtime_error(std::string("dlopen failed: ") + dlerror());
    }
    ~Library() {
        if (handle_ != nullptr)
            dlclose(handle_);
        if (!copyPath_.empty()) {
            std::remove(copyPath_.c_str());
            rmdir(copyDir_.c_str());
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* address(const char* name) const { return dlsym(handle_, name); }

    // The function `name` as type Fn, or null when the library does not export it.
    template <class Fn> Fn function(const char* name) const {
        void* symbol = address(name);
        Fn fn = nullptr;
        std::memcpy(&fn, &symbol, sizeof(fn));
        return fn;
    }

    template <class Fn> Fn need(const char* name) const {
        Fn fn = function<Fn>(name);
        if (fn == nullptr)
            throw std::runtime_error(std::string("the library does not export ") + name);
        return fn;
    }

    template <class T> T* data(const char* name) const { return static_cast<T*>(address(name)); }

  private:
    void* handle_ = nullptr;
    std::string copyDir_;
    std::string copyPath_;
};

using VoidFn = void (*)();
using CreateFn = void* (*)();
using FreeFn = void (*)(void*);
using ScalarFn = double (*)(double*, double*);
using ConstantFn = double (*)();
using TextFn = void (*)(char*);
using CountFn = int (*)();
using Unit1Fn = double (*)(double*);
using Unit2Fn = double (*)(double*, double*);
using VersionFn = void (*)(char*, char*, char*, char*, char*, char*, char*);
// A record export with n pointer arguments, called through a pointer type of exactly that arity.
template <std::size_t> using AnyPointer = void*;
template <class Sequence> struct PointerFunction;
template <std::size_t... I> struct PointerFunction<std::index_sequence<I...>> {
    using type = void (*)(AnyPointer<I>...);
    static void call(void* symbol, void* const* args) {
        type fn;
        std::memcpy(&fn, &symbol, sizeof(fn));
        fn(args[I]...);
    }
};

inline void callRecordExport(void* symbol, int count, void* const* args) {
    switch (count) {
    case 4: PointerFunction<std::make_index_sequence<4>>::call(symbol, args); break;
    case 8: PointerFunction<std::make_index_sequence<8>>::call(symbol, args); break;
    case 9: PointerFunction<std::make_index_sequence<9>>::call(symbol, args); break;
    case 10: PointerFunction<std::make_index_sequence<10>>::call(symbol, args); break;
    case 15: PointerFunction<std::make_index_sequence<15>>::call(symbol, args); break;
    case 16: PointerFunction<std::make_index_sequence<16>>::call(symbol, args); break;
    case 18: PointerFunction<std::make_index_sequence<18>>::call(symbol, args); break;
    default: throw std::logic_error("no record export has this many arguments");
    }
}

} // namespace hosttest
