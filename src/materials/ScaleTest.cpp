/*
 * Builds the scale test label as one ZPL text and splits the scale's serial output into whole
 * lines; ScaleLineCollector keeps the unfinished tail in received_ between calls, so pieces must
 * be passed in the order they arrive.
 */
#include "materials/ScaleTest.h"

#include "documents/Labels.h"

namespace oe {

QString ScaleTestLabel()
{
    const QString text = ZplValue(QStringLiteral("PRINTPRINT"));
    return QStringLiteral("~SD29.9^XA^MD30.0^PRA,A,A^FO220,200^BY3,3.0,100^B3N,N,140,N,N^FD") + text +
           QStringLiteral("^FS^FO350,350^A0N,25,25^FD") + text + QStringLiteral("^FS^XZ");
}

QStringList ScaleLineCollector::add(const QString& arrived)
{
    received_ += arrived;
    QStringList lines;
    for (;;) {
        qsizetype start = 0;
        // Line feeds after a carriage return come to the front here and are dropped, so a CR LF
        // pair ends one line, not two.
        while (start < received_.size() && (received_[start] == u'\r' || received_[start] == u'\n'))
            ++start;
        received_.remove(0, start);
        const qsizetype cr = received_.indexOf(u'\r');
        if (cr < 0)
            break;
        const QString line = received_.left(cr).trimmed();
        received_.remove(0, cr + 1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace oe
