#pragma once
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// The About box: the program's version and build date and its maker.
class frmAbout : public Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // There is no System Information tool on this platform; the button
    // tells so.
    void StartSysInfo();
    void Form_Load() override;

private:
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

// "Version " + the version in its shortest form + the build-date text.
QString AboutVersionText(double programVersion, const QString& buildDate);

} // namespace oe
