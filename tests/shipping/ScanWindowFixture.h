#pragma once
// A scanner window whose units go to a script, and what its result box
// shows: each unit handed on is recorded and answered with the next of
// `answers` (1 when none is left).
#include "shipping/forms/ScanWindow.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace oe::test {

template <class Base> class ScanWindowTestOf : public Base {
protected:
    // The window's settings with the scripted scan and the given rules.
    ScanWindowSettings scripted(ScanWindowSettings s, bool badge, bool label, bool cs)
    {
        s.Scan = [this](const QString& code, const QString& employee, const QString& customerLabel) {
            calls << QStringList{code, employee, customerLabel};
            return answers.empty() ? qint16(1) : answers.takeFirst();
        };
        s.BadgeRequired = badge;
        s.LabelRequired = label;
        s.CustomerService = cs;
        s.BadgeHeader = MainMod::EmployeeBadgeHeader;
        s.UnitPrefixes = {"SN", "CS"};
        s.HeldCustomerLabel = &heldLabel;
        return s;
    }
    void scan(ScanWindow* w, const QString& text)
    {
        auto* box = control<QLineEdit>(w, "txtBC");
        typeInto(box, text);
        pressEnter(box);
    }
    QString result(ScanWindow* w) { return control<QPlainTextEdit>(w, "txtResult")->toPlainText(); }
    int size(ScanWindow* w) { return control<QPlainTextEdit>(w, "txtResult")->font().pointSize(); }
    bool colour(ScanWindow* w, const QColor& c)
    {
        return control<QPlainTextEdit>(w, "txtResult")
            ->styleSheet()
            .contains(QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()));
    }

    QList<qint16> answers;
    QList<QStringList> calls;
    QString heldLabel;
};

} // namespace oe::test
