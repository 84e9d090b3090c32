/*
 * Opens shared libraries with dlopen and finds their functions with dlsym, turning each failure
 * into a Failure that names the file, the function and what needed it. A lock-guarded table lets
 * tests swap a library file for another; LibraryFile answers the swap or the file itself.
 */
#include "db/OnDemand.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>

namespace oe {

namespace {

// Function-local statics, built on first call, so the table and its lock exist before any use.
std::mutex& replacementsLock()
{
    static std::mutex m;
    return m;
}

QHash<QString, QString>& replacements()
{
    static QHash<QString, QString> r;
    return r;
}

} // namespace

OpenedLibrary::OpenedLibrary(const QString& file, const QString& purpose) : file_(file), purpose_(purpose)
{
    // RTLD_NOW binds every symbol at load, so a library with unmet dependencies fails here rather
    // than at a later call.
    handle_ = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        throw Failure(QStringLiteral("%1 needs the library %2, which could not be loaded: %3")
                          .arg(purpose, file, QString::fromLocal8Bit(why ? why : "unknown error")));
    }
}

void* OpenedLibrary::address(const char* name) const
{
    ::dlerror();
    void* f = ::dlsym(handle_, name);
    if (!f)
        throw Failure(QStringLiteral("%1 needs the function %2 of the library %3, which it does not have.")
                          .arg(purpose_, QString::fromLatin1(name), file_));
    return f;
}

QString LibraryFile(const QString& file)
{
    std::lock_guard lock(replacementsLock());
    return replacements().value(file, file);
}

void SetLibraryFile(const QString& file, const QString& replacement)
{
    std::lock_guard lock(replacementsLock());
    // An empty replacement erases the entry, so LibraryFile answers the file itself again.
    if (replacement.isEmpty())
        replacements().remove(file);
    else
        replacements().insert(file, replacement);
}

// Reads the executable's folder from /proc/self/exe.
QString ProgramFolder()
{
    // Without a QCoreApplication too (services tests and benchmarks).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace oe
