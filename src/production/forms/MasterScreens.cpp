/*
 * Builds the MasterSpec for each of the five list screens and hands it to the MasterEntryForm
 * constructor. The helpers text() and inActive() fill fields in brace order: kind, control,
 * caption, column, maxLength, choices. spec() sets the captions, the save permission and the
 * default name message that every list shares. lines() serves both line screens, which differ only
 * in table and title. The order of each fields list is the order of layout and tabbing, and each
 * list starts with a field whose column is "Name", which New and Save depend on.
 */
#include "production/forms/MasterScreens.h"

namespace oe {

namespace {

using Kind = MasterField::Kind;

// A maxLength of 0 leaves the box without a limit.
MasterField text(const char* control, const QString& caption, const QString& column, int maxLength = 0)
{
    return {Kind::Text, control, caption, column, maxLength, nullptr};
}

MasterField inActive()
{
    // The InActive flag ends every list except issue categories.
    return {Kind::Check, "chkInactive", QStringLiteral("InActive"), QStringLiteral("InActive"), 0, nullptr};
}

// The parts every list sets; the fields follow.
MasterSpec spec(const MasterTable& table, const QString& caption, const QString& selectCaption,
                const QString& frameCaption, const QString& idCaption, const QString& savePermission)
{
    // selectorName stays "cmbItem" and newRefills stays true unless a caller changes them
    // afterwards.
    MasterSpec s;
    s.table = &table;
    s.caption = caption;
    s.selectCaption = selectCaption;
    s.frameCaption = frameCaption;
    s.idCaption = idCaption;
    s.savePermission = savePermission;
    s.nameRequired = QStringLiteral("Name is Required.");
    return s;
}

// A list of lines: cut teams or frame lines.
MasterSpec lines(const MasterTable& table, const QString& caption)
{
    // Both line screens ask for "Line Entry" on Save, and their Desc. box takes at most 250
    // characters.
    MasterSpec s = spec(table, caption, QStringLiteral("Select Line:"), QStringLiteral("Line Information"),
                        QStringLiteral("ID"), QStringLiteral("Line Entry"));
    s.fields = {text("txtName", QStringLiteral("Name"), QStringLiteral("Name")),
                text("txtDesc", QStringLiteral("Desc."), QStringLiteral("Description"), 250), inActive()};
    return s;
}

MasterSpec plants()
{
    // Plants also ask for "Line Entry" on Save, and their captions end in colons.
    MasterSpec s = spec(PlantTable(), QStringLiteral("Plant Entry/Edit"), QStringLiteral("Select Plant:"),
                        QStringLiteral("Plant Information"), QStringLiteral("ID:"), QStringLiteral("Line Entry"));
    s.fields = {text("txtName", QStringLiteral("Name:"), QStringLiteral("Name")),
                text("txtAddress1", QStringLiteral("Address 1:"), QStringLiteral("Address1"), 250),
                text("txtAddress2", QStringLiteral("Address 2:"), QStringLiteral("Address2"), 250),
                text("txtAddress3", QStringLiteral("Address 3:"), QStringLiteral("Address3"), 250),
                text("txtAddress4", QStringLiteral("Address 4:"), QStringLiteral("Address4"), 250), inActive()};
    return s;
}

MasterSpec issueCategories()
{
    MasterSpec s = spec(IssueCategoryTable(), QStringLiteral("EOL Issue Category Entry"),
                        QStringLiteral("Select Category:"), QStringLiteral("Category Information"),
                        QStringLiteral("ID"), QStringLiteral("Category Entry"));
    // The selector gets a different object name on this screen only.
    s.selectorName = "cmbCategory";
    s.fields = {text("txtName", QStringLiteral("Name"), QStringLiteral("Name"))};
    s.nameRequired = QStringLiteral("Category Name is Required.");
    // New empties the screen without reading the category list again.
    s.newRefills = false;
    return s;
}

// Save asks for no permission.
MasterSpec employees()
{
    // The empty permission makes btnSave_Click skip its check.
    MasterSpec s = spec(LineEmployeeTable(), QStringLiteral("Line Employee Entry/Edit"), QStringLiteral("Select:"),
                        QStringLiteral("Line Information"), QStringLiteral("ID"), QString());
    // Builds a Check field with no length limit and no choices.
    auto check = [](const char* control, const QString& caption, const QString& column) {
        return MasterField{Kind::Check, control, caption, column, 0, nullptr};
    };
    // Line is the only Choice field, and EmployeeLineChoices is called again each time
    // BindSelector runs.
    s.fields = {
        text("txtName", QStringLiteral("Name"), QStringLiteral("Name")),
        text("txtNotes", QStringLiteral("Notes"), QStringLiteral("Notes"), 250),
        {Kind::Choice, "cmbLine", QStringLiteral("Line"), QStringLiteral("Line"), 0, EmployeeLineChoices},
        text("txtDepartment", QStringLiteral("Department"), QStringLiteral("Department"), 250),
        {Kind::Date, "dtHireDate", QStringLiteral("Hire Date"), QStringLiteral("HireDate"), 0, nullptr},
        text("txtSupervisor", QStringLiteral("Supervisor"), QStringLiteral("Supervisor"), 250),
        text("txtJobTitle", QStringLiteral("Job Title"), QStringLiteral("JobTitle"), 250),
        text("txtEmployeeID", QStringLiteral("Emp. ID"), QStringLiteral("EmployeeID"), 250),
        check("chkLineEmployee", QStringLiteral("Line Employee"), QStringLiteral("LineEmployee")),
        check("chkFrameEmployee", QStringLiteral("Frame Employee"), QStringLiteral("FrameEmployee")),
        check("chkPointTracking", QStringLiteral("Point Tracking"), QStringLiteral("PointTracking")),
        inActive(),
    };
    return s;
}

} // namespace

// The cut-team screen is the shared line spec over the cut-team table.
frmLineCutEntry::frmLineCutEntry(QWidget* parent)
    : MasterEntryForm(lines(CutTeamTable(), QStringLiteral("Cut Line Entry/Edit")), parent)
{
}

frmLineFrameEntry::frmLineFrameEntry(QWidget* parent)
    : MasterEntryForm(lines(FrameLineTable(), QStringLiteral("Frame Line Entry/Edit")), parent)
{
}

frmPlantEntry::frmPlantEntry(QWidget* parent) : MasterEntryForm(plants(), parent) {}

// Issue categories have only a Name field, and use a message naming the category.
frmEOLIssueCategoryEntry::frmEOLIssueCategoryEntry(QWidget* parent) : MasterEntryForm(issueCategories(), parent) {}

frmLineEmployeeEntry::frmLineEmployeeEntry(QWidget* parent) : MasterEntryForm(employees(), parent) {}

} // namespace oe
