// The bare side of bench_startup: Qt Widgets alone, a window like the
// program's at its sign-in. A maximized main window with a menu bar of the
// program's titles and a workspace, and in it a small form: two labelled
// boxes (the second a password box) and two buttons.
#include "StartupProbe.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Order Entry"));
    for (const char* title : {"File", "Sales Orders", "Shipments", "Inventory", "Accounts Receivable", "Reports",
                              "Administrative", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);

    auto* form = new QWidget;
    form->setWindowTitle(QStringLiteral("Login"));
    auto* user = new QLineEdit(form);
    auto* password = new QLineEdit(form);
    password->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QStringLiteral("Login"), form);
    ok->setDefault(true);
    auto* g = new QGridLayout(form);
    g->addWidget(new QLabel(QStringLiteral("Username"), form), 0, 0);
    g->addWidget(user, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Password"), form), 1, 0);
    g->addWidget(password, 1, 1, 1, 2);
    g->addWidget(ok, 2, 1);
    g->addWidget(new QPushButton(QStringLiteral("Close"), form), 2, 2);
    QMdiSubWindow* sub = area->addSubWindow(form);
    window.showMaximized();
    sub->show();
    user->setFocus();

    oe::bench::ReportWhenShown([form] { return form->isVisible(); });
    return app.exec();
}
