#pragma once
// A control given its name as it is created, so screens and tests find it
// by that name.
#include <QString>

namespace oe {

template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

} // namespace oe
