#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// The sign-in window.
class frmLogin : public Form {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    // Centres the window across the main window, somewhat above the middle;
    // again whenever the main window changes its size while signed out.
    void place();
    void Form_Load() override;
    void btnLogin_Click();
    void btnCancel_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* lblUsername;
    TextBox* txtUsername;
    QLabel* Label1;
    TextBox* txtPassword;
    QPushButton* btnLogin;
    QPushButton* btnCancel;
};

} // namespace oe
