/*
 * Runs the sign-in window. The constructor builds a three-row grid and sends Enter in either box,
 * as well as the Login button, to the same handler. Form_Load places the window and then follows
 * the main window's resizes to place it again. btnLogin_Click passes the typed name and password
 * to SignIn and reacts to each of its results. Only Ok marks the main window signed in and closes
 * the form; Close calls CloseAndEnd.
 */
#include "app/forms/frmLogin.h"

#include "runtime/Format.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "app/forms/MainWindow.h"

#include <QGridLayout>

namespace oe {

frmLogin::frmLogin(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Login"));
    // The window gets no minimize or maximize buttons.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    lblUsername = new QLabel(QStringLiteral("Username"), this);
    lblUsername->setObjectName(QStringLiteral("lblUsername"));
    txtUsername = new TextBox(this);
    txtUsername->setSelectAllOnFocus(true);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    Label1 = new QLabel(QStringLiteral("Password"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPassword = new TextBox(this);
    txtPassword->setSelectAllOnFocus(true);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    btnLogin = new QPushButton(QStringLiteral("Login"), this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Close"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* g = new QGridLayout(this);
    g->addWidget(lblUsername, 0, 0);
    g->addWidget(txtUsername, 0, 1, 1, 2);
    g->addWidget(Label1, 1, 0);
    g->addWidget(txtPassword, 1, 1, 1, 2);
    g->addWidget(btnLogin, 2, 1);
    g->addWidget(btnCancel, 2, 2);
    setTabOrder(txtUsername, txtPassword);
    setTabOrder(txtPassword, btnLogin);
    setTabOrder(btnLogin, btnCancel);
    // The window is at least 300 by 120 pixels, or larger where the layout's hint asks for more.
    setFixedSize(sizeHint().expandedTo(QSize(300, 120)));

    // Enter in either box presses the default button.
    auto login = [this] { RunAction([this] { btnLogin_Click(); }); };
    connect(txtUsername, &QLineEdit::returnPressed, this, login);
    connect(txtPassword, &QLineEdit::returnPressed, this, login);
    connect(btnLogin, &QPushButton::clicked, this, login);
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunAction([this] { btnCancel_Click(); }); });
    txtUsername->setFocus();
}

void frmLogin::place()
{
    // The method returns without doing anything until the form has a frame and a main window
    // exists.
    QMdiSubWindow* f = frame();
    MainWindow* m = mainWindow();
    if (!f || !m)
        return;
    fixedFrame();
    // From the main window's outer size, title bar and frame included.
    const QSize host = m->frameGeometry().size();
    // For example, with a 1024x768 main window, a 300x150 frame and TwipsToPixels(600) giving 40,
    // this gives x = 512 - 150 = 362 and y = (768 - 40) / 2 - 75 = 289.
    moveFrame(host.width() / 2 - f->width() / 2, (host.height() - TwipsToPixels(600)) / 2 - f->height() / 2);
}

void frmLogin::Form_Load()
{
    place();
    // At start-up the window manager gives the main window its final size
    // only after this window has loaded; it is placed again at each change.
    if (MainWindow* m = mainWindow())
        m->installEventFilter(this);
}

bool frmLogin::eventFilter(QObject* o, QEvent* e)
{
    // Only resize events from the main window trigger placement; every event is then handed to
    // Form::eventFilter for the result.
    if (o == mainWindow() && e->type() == QEvent::Resize)
        place();
    return Form::eventFilter(o, e);
}

void frmLogin::btnLogin_Click()
{
    const SignInResult r = SignIn(db(), txtUsername->text(), txtPassword->text());
    switch (r) {
    case SignInResult::EmptyUsername:
        MsgExclamation(QStringLiteral("You must enter a username"), QStringLiteral("Invalid Username"));
        txtUsername->setFocus();
        return;
    case SignInResult::EmptyPassword:
        MsgExclamation(QStringLiteral("You must enter a password"), QStringLiteral("Invalid Password"));
        txtPassword->setFocus();
        return;
    case SignInResult::Invalid:
        MsgExclamation(QStringLiteral("Your username and/or password is invalid."),
                       QStringLiteral("Invalid Username/Password"));
        // After a refused sign-in, both boxes are emptied and the user starts again from the name.
        txtUsername->clear();
        txtPassword->clear();
        txtUsername->setFocus();
        return;
    case SignInResult::Ok:
        // The form unloads even when there is no main window to mark as signed in.
        if (MainWindow* m = mainWindow())
            m->setSignedIn(true);
        unload();
        return;
    }
}

void frmLogin::btnCancel_Click() { CloseAndEnd(); }

} // namespace oe
