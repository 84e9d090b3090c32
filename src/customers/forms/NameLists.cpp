/*
 * Builds the settings of the four plain name lists and hands them to the shared list form. One
 * helper fills the table, column, texts, connection and save permission. Payment methods add a
 * delete question and states a length limit; zones and territories use the helper's settings
 * unchanged.
 */
#include "customers/forms/NameLists.h"

#include "app/MainMod.h"
#include "app/SignIn.h"

namespace oe {

namespace {

// A list of this program: its connection, and Save and Delete under the
// permission with the usual refusal.
NameListSpec listSpec(const char* table, const char* column, const char* caption, const char* combo, const char* label,
                  const char* required, const char* permission)
{
    NameListSpec s;
    s.table = {QString::fromLatin1(table), QStringLiteral("ID"), QString::fromLatin1(column)};
    s.caption = QString::fromLatin1(caption);
    s.comboName = QString::fromLatin1(combo);
    s.label = QString::fromLatin1(label);
    s.requiredText = QString::fromLatin1(required);
    // Each list works on the program's shared connection, fetched when the form asks for it.
    s.database = []() -> Db& { return db(); };
    // The permission name is captured by value and checked at each save, with the standard save
    // refusal shown when it is denied.
    s.maySave = [p = QString::fromLatin1(permission)] { return CheckPermission(db(), p, Refusal::SaveRecord); };
    return s;
}

NameListSpec paymentMethods()
{
    NameListSpec s = listSpec("PaymentType", "PaymentType", "Payment Method  Entry", "cmbName", "Payment Name:",
                          "Payment Name is Required.", "Payment Method Entry");
    // Only this list sets a delete question.
    s.deleteQuestion = QStringLiteral("Are you sure you want to delete this Payment Method?");
    return s;
}

NameListSpec states()
{
    NameListSpec s = listSpec("State", "State", "State Entry", "cmbState", "State Name", "State Name is Required.",
                          "State Entry");
    // The length check uses the 20-character limit, with its own message and title when a name is
    // too long.
    s.maxLength = 20;
    s.tooLongText = QStringLiteral("State Name cannot be longer than 20 characters. Please Re-Enter.");
    s.tooLongTitle = QStringLiteral("Invalid State Name");
    return s;
}

} // namespace

frmPaymentMethodEntry::frmPaymentMethodEntry(QWidget* parent) : NameListForm(paymentMethods(), parent) {}

frmStateEntry::frmStateEntry(QWidget* parent) : NameListForm(states(), parent) {}

// Zones and territories store their names in a column called Name, unlike the other two lists.
frmZoneEntry::frmZoneEntry(QWidget* parent)
    : NameListForm(listSpec("Zone", "Name", "Shipping Zone  Entry", "cmbName", "Zone Name", "Zone Name is Required.",
                        "Zone Entry"),
                   parent)
{
}

frmTerritoryEntry::frmTerritoryEntry(QWidget* parent)
    : NameListForm(listSpec("Territory", "Name", "Territory  Entry", "cmbName", "Territory Name",
                        "Territory Name is Required.", "Territory Entry"),
                   parent)
{
}

} // namespace oe
