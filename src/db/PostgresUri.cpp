#include "db/PostgresUri.h"

#include "db/Database.h"

#include <QRegularExpression>
#include <QSet>

namespace oe {

namespace {

[[noreturn]] void refuse(const QString& why)
{
    throw DbError(QStringLiteral("The PostgreSQL connection string cannot be used: %1").arg(why));
}

const QString kNoPassword = QStringLiteral(
    "it holds a password. Give the password in ~/.pgpass or PGPASSWORD instead, never in config.txt.");

QString decoded(const QString& part, const QString& what)
{
    // Percent-decoding that refuses a broken escape instead of keeping it.
    static const QRegularExpression badEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (badEscape.match(part).hasMatch())
        refuse(QStringLiteral("the %1 has a broken %-escape.").arg(what));
    const QByteArray bytes = QByteArray::fromPercentEncoding(part.toUtf8());
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        refuse(QStringLiteral("the %1 is not valid UTF-8.").arg(what));
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            refuse(QStringLiteral("the %1 holds a control character.").arg(what));
    return text;
}

bool digitsOnly(const QString& v, int maxLen = 9)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return v.size() <= maxLen && re.match(v).hasMatch();
}

// The options a connection string may set, each with a check of its value.
bool optionValueOk(const QString& key, const QString& v)
{
    static const QSet<QString> sslModes{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
    static const QSet<QString> sessionAttrs{"any", "read-write", "read-only", "primary", "standby", "prefer-standby"};
    if (key == QLatin1String("connect_timeout") || key.startsWith(QLatin1String("keepalives")))
        return digitsOnly(v);
    if (key == QLatin1String("sslmode"))
        return sslModes.contains(v);
    if (key == QLatin1String("target_session_attrs"))
        return sessionAttrs.contains(v);
    // Names and file paths: any printable text.
    return !v.isEmpty();
}

const QSet<QString>& allowedOptions()
{
    static const QSet<QString> s{"user",           "connect_timeout", "sslmode",          "sslrootcert",
                                 "sslcert",        "sslkey",          "sslcrl",           "application_name",
                                 "target_session_attrs", "keepalives", "keepalives_idle", "keepalives_interval",
                                 "keepalives_count"};
    return s;
}

} // namespace

PgConnectParams parsePostgresUri(const QString& uriIn)
{
    const QString uri = uriIn.trimmed();
    QString rest;
    for (const char* scheme : {"postgresql://", "postgres://"})
        if (uri.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            rest = uri.mid(int(qstrlen(scheme)));
    if (rest.isNull())
        refuse(QStringLiteral("it must start with \"postgresql://\"."));
    if (rest.contains(u'#'))
        refuse(QStringLiteral("it holds a \"#\"."));
    for (QChar c : rest)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            refuse(QStringLiteral("it holds a blank or a control character; write them %-escaped."));

    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest = rest.left(q);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash + 1);
        rest = rest.left(slash);
    }

    PgConnectParams out;
    QSet<QString> seen;
    auto add = [&](const QString& key, const QString& value) {
        if (seen.contains(key))
            refuse(QStringLiteral("it gives %1 twice.").arg(key));
        seen.insert(key);
        out.emplace_back(key.toUtf8(), value.toUtf8());
    };

    // [user@]host[:port]
    QString authority = rest;
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        if (userInfo.contains(u':'))
            refuse(kNoPassword);
        const QString user = decoded(userInfo, QStringLiteral("user name"));
        if (user.isEmpty())
            refuse(QStringLiteral("the user name is empty."));
        add(QStringLiteral("user"), user);
    }
    if (authority.contains(u','))
        refuse(QStringLiteral("it names more than one server."));
    QString host, port;
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        if (close < 0)
            refuse(QStringLiteral("the server address is not valid."));
        host = authority.mid(1, close - 1);
        const QString after = authority.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':'))
                refuse(QStringLiteral("the server address is not valid."));
            port = after.mid(1);
        }
        static const QRegularExpression v6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
        if (!v6.match(host).hasMatch())
            refuse(QStringLiteral("the server address is not valid."));
    } else {
        const qsizetype colon = authority.indexOf(u':');
        host = colon >= 0 ? authority.left(colon) : authority;
        if (colon >= 0)
            port = authority.mid(colon + 1);
        host = decoded(host, QStringLiteral("server name"));
        // A host name, an IPv4 address or a socket folder (written %2F...).
        static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
        if (!host.isEmpty() && !host.startsWith(u'/') && !name.match(host).hasMatch())
            refuse(QStringLiteral("the server name is not valid."));
    }
    add(QStringLiteral("host"), host.isEmpty() ? QStringLiteral("localhost") : host);
    if (!port.isEmpty()) {
        if (!digitsOnly(port, 5) || port.toInt() < 1 || port.toInt() > 65535)
            refuse(QStringLiteral("the port is not a number from 1 to 65535."));
        add(QStringLiteral("port"), port);
    }
    if (path.contains(u'/'))
        refuse(QStringLiteral("the database name holds a \"/\"."));
    const QString dbname = decoded(path, QStringLiteral("database name"));
    if (!dbname.isEmpty())
        add(QStringLiteral("dbname"), dbname);

    if (!query.isEmpty()) {
        for (const QString& item : query.split(u'&')) {
            if (item.isEmpty())
                continue;
            const qsizetype eq = item.indexOf(u'=');
            if (eq <= 0)
                refuse(QStringLiteral("an option is not written key=value."));
            const QString key = decoded(item.left(eq), QStringLiteral("option name"));
            if (key == QLatin1String("password"))
                refuse(kNoPassword);
            if (!allowedOptions().contains(key))
                refuse(QStringLiteral("the option %1 is not accepted.").arg(key.left(40)));
            const QString value = decoded(item.mid(eq + 1), QStringLiteral("value of %1").arg(key));
            if (!optionValueOk(key, value))
                refuse(QStringLiteral("the value of %1 is not valid.").arg(key));
            add(key, value);
        }
    }
    return out;
}

} // namespace oe
