#pragma once
// Small pieces the style screens are built from.
#include <QBoxLayout>
#include <QPushButton>

namespace oe {

// A button named as its control, with its caption, added to a row.
inline QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

} // namespace oe
