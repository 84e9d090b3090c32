#pragma once
// Libraries that only a few actions need (the mail, SFTP, raw printing and
// PostgreSQL client libraries, the program's own sound and chart modules)
// are opened the first time one of their functions is wanted, not when the
// program starts: loading them all cost more than the rest of start-up.
// A library or function that cannot be found gives a Failure naming it and
// what needed it, at that point; everything else keeps working.
#include "db/Failure.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

namespace oe {

// One opened library. It stays loaded for the rest of the run.
class OpenedLibrary {
public:
    // file: a library name the system looks up ("libcurl.so.4") or a path.
    // purpose: what needs it, for the error text ("Sending mail").
    OpenedLibrary(const QString& file, const QString& purpose);
    // Sets f to the library's function of that name.
    template <class F>
    void resolve(F*& f, const char* name) const
    {
        f = reinterpret_cast<F*>(address(name));
    }

private:
    void* address(const char* name) const;
    void* handle_ = nullptr;
    QString file_, purpose_;
};

// The functions one caller uses from a library, as a struct: a member per
// function, named and typed as the library declares it, and a constructor
// that resolves them all. LIST(F) names the functions: F(fn1) F(fn2) ...
#define OE_LIBRARY_FUNCTIONS(Name, LIST)                                                                               \
    struct Name {                                                                                                      \
        LIST(OE_FUNCTION_MEMBER_)                                                                                      \
        explicit Name(const ::oe::OpenedLibrary& lib) { LIST(OE_FUNCTION_RESOLVE_) }                                   \
    };
#define OE_FUNCTION_MEMBER_(f) decltype(&::f) f;
#define OE_FUNCTION_RESOLVE_(f) lib.resolve(f, #f);

// Which file is opened for a library: the file itself unless a test put
// another one in its place (an empty replacement takes it back).
QString LibraryFile(const QString& file);
void SetLibraryFile(const QString& file, const QString& replacement);

// The folder of the running executable, where the program's modules are.
QString ProgramFolder();

// The functions one caller uses from a library, resolved once: Api's
// constructor (OE_LIBRARY_FUNCTIONS makes one) takes the OpenedLibrary and
// resolves its members. A failure
// is not kept, so a later use tries again.
template <class Api>
const Api& LoadFunctions(const QString& file, const QString& purpose)
{
    static std::mutex m;
    static std::map<QString, std::unique_ptr<const Api>> loaded;
    const QString path = LibraryFile(file);
    std::lock_guard lock(m);
    std::unique_ptr<const Api>& api = loaded[path];
    if (!api)
        api = std::make_unique<const Api>(OpenedLibrary(path, purpose));
    return *api;
}

} // namespace oe
