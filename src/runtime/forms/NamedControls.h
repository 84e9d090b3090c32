#pragma once
// A control made with its object name, the name tests and handlers find it
// by.
#include "runtime/forms/Controls.h"

namespace oe {

template <class W> W* NamedControl(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline CheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* c = new CheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace oe
