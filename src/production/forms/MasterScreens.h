#pragma once
// The screens of the plant floor's name lists.
#include "production/forms/MasterEntryForm.h"

namespace oe {

// Cut teams: the quantity columns of cut entry.
class frmLineCutEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmLineCutEntry(QWidget* parent = nullptr);
};

// Frame lines: the quantity columns of frame entry.
class frmLineFrameEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmLineFrameEntry(QWidget* parent = nullptr);
};

// Plants, with the four lines of their ship-to address. Opened under
// "Plant Entry/Edit"; Save asks for "Line Entry".
class frmPlantEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmPlantEntry(QWidget* parent = nullptr);
};

// The categories of end-of-line downtime issues, with who entered and who
// last edited each.
class frmEOLIssueCategoryEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmEOLIssueCategoryEntry(QWidget* parent = nullptr);
};

// The production employees. Save asks for no permission beyond the one
// that opens the screen.
class frmLineEmployeeEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmLineEmployeeEntry(QWidget* parent = nullptr);
};

} // namespace oe
