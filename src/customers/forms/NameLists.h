#pragma once
// The four lists of plain names the customers folder keeps: payment
// methods (with Delete), states (at most 20 characters), zones and
// territories.
#include "runtime/forms/NameListForm.h"

namespace oe {

class frmPaymentMethodEntry : public NameListForm {
    Q_OBJECT
public:
    explicit frmPaymentMethodEntry(QWidget* parent = nullptr);
};

class frmStateEntry : public NameListForm {
    Q_OBJECT
public:
    explicit frmStateEntry(QWidget* parent = nullptr);
};

class frmZoneEntry : public NameListForm {
    Q_OBJECT
public:
    explicit frmZoneEntry(QWidget* parent = nullptr);
};

class frmTerritoryEntry : public NameListForm {
    Q_OBJECT
public:
    explicit frmTerritoryEntry(QWidget* parent = nullptr);
};

} // namespace oe
