#include "app/Passwords.h"

#include "db/OnDemand.h"

#include <QByteArray>
#include <QUuid>
#include <sodium.h>
#include <atomic>
#include <stdexcept>

namespace oe::Passwords {

namespace {
std::atomic<Strength> g_default{Strength::Interactive};

#define SODIUM_FUNCTIONS(F) F(sodium_init) F(crypto_pwhash_str) F(crypto_pwhash_str_verify) F(sodium_memzero)
OE_LIBRARY_FUNCTIONS(Sodium, SODIUM_FUNCTIONS)

// libsodium is opened with the first password hashed or checked, not at
// start-up.
const Sodium& sodium()
{
    const Sodium& api = LoadFunctions<Sodium>(QStringLiteral("libsodium.so.23"), QStringLiteral("Checking a password"));
    static const bool ok = api.sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
    return api;
}
} // namespace

Strength DefaultStrength() { return g_default.load(); }

void SetDefaultStrengthForTests(Strength s) { g_default.store(s); }

QString Hash(const QString& password, Strength s)
{
    const Sodium& api = sodium();
    QByteArray pw = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops =
        s == Strength::Minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = s == Strength::Minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const int rc = api.crypto_pwhash_str(out, pw.constData(), size_t(pw.size()), ops, mem);
    api.sodium_memzero(pw.data(), size_t(pw.size()));
    if (rc != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

namespace {
// The hash of no one's password, of the strength real ones have: a check
// against a stored value that is no hash (or against no row at all) does
// the same work as a real check, so its time tells nothing.
const QByteArray& dummyHash()
{
    if (DefaultStrength() == Strength::Minimal) {
        static const QByteArray minimal = Hash(QUuid::createUuid().toString(), Strength::Minimal).toLatin1();
        return minimal;
    }
    static const QByteArray interactive = Hash(QUuid::createUuid().toString(), Strength::Interactive).toLatin1();
    return interactive;
}
} // namespace

bool Verify(const QString& password, const QString& storedHash)
{
    const Sodium& api = sodium();
    const bool isHash = storedHash.startsWith(QLatin1String("$argon2"));
    QByteArray pw = password.trimmed().toUtf8();
    const QByteArray h = isHash ? storedHash.toLatin1() : dummyHash();
    const bool ok = api.crypto_pwhash_str_verify(h.constData(), pw.constData(), size_t(pw.size())) == 0;
    api.sodium_memzero(pw.data(), size_t(pw.size()));
    return isHash && ok;
}

} // namespace oe::Passwords
