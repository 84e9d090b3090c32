#include "app/forms/MainWindow.h"

#include "runtime/Actions.h"
#include "db/Database.h"
#include "app/MenuCommands.h"
#include "runtime/Messages.h"
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "runtime/forms/Form.h"
#include "app/forms/Gui.h"
#include "app/forms/frmCompanyInfo.h"
#include "app/forms/frmLogin.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <optional>

namespace oe {

namespace {
QPointer<MainWindow> g_main;

struct TitleSpec {
    const char* name;
    const char* caption;
    bool itemless;  // a title that acts when clicked
};

// Left to right, as the menu bar shows them.
const TitleSpec kTitles[] = {
    {"File", "File", false},
    {"Orders", "Sales Orders", false},
    {"mnuProduction", "Production", false},
    {"Shipments", "Shipments", false},
    {"PurchaseOrders", "Purchase Orders", false},
    {"AR", "Accounts Receivable", false},
    {"Schedule", "Schedule", false},
    {"Inventory", "Inventory", false},
    {"mnuBOM2", "Raw Material", false},
    {"mnuFabricRolls1", "Fabric Rolls", false},
    {"mnuHR", "HR", false},
    {"mnuStyleCosting", "Style Costing", false},
    {"Administrative", "Administrative", true},
    {"Reports", "Reports", false},
    {"About", "About", true},
};

QPixmap backgroundPicture()
{
    QPixmap pm(400, 192);
    pm.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawRoundedRect(QRectF(4, 4, 392, 184), 12, 12);
    QFont f = p.font();
    f.setPointSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.drawText(QRect(0, 0, 400, 192), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromLatin1(MainWindowTitle));
    return pm;
}
} // namespace

MainWindow* mainWindow() { return g_main; }
void setMainWindow(MainWindow* w) { g_main = w; }

MainWindow::MainWindow(QWidget* parent, MenuItems items) : QMainWindow(parent), itemTiming_(items)
{
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setBackground(QColor(0xE0, 0xE0, 0xE0));
    setCentralWidget(area_);
    FormRegistry::instance().setArea(area_);

    background_ = new QLabel(area_->viewport());
    background_->setObjectName(QStringLiteral("frmMDIBackgroundImage"));
    background_->setPixmap(backgroundPicture());
    background_->setFixedSize(400, 192);
    background_->lower();
    area_->viewport()->installEventFilter(this);

    for (const TitleSpec& t : kTitles) {
        if (t.itemless) {
            auto* a = menuBar()->addAction(QString::fromLatin1(t.caption));
            a->setObjectName(QString::fromLatin1(t.name));
            continue;
        }
        auto* m = menuBar()->addMenu(QString::fromLatin1(t.caption));
        m->setObjectName(QString::fromLatin1(t.name));
        m->menuAction()->setObjectName(QString::fromLatin1(t.name) + QStringLiteral("_title"));
    }
    if (items == MenuItems::WithTheWindow)
        buildMenuItems();
    // A menu opened before its items are made gets them first.
    for (QMenu* m : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        connect(m, &QMenu::aboutToShow, this, &MainWindow::buildMenuItems);
    // The titles without items open their screen when clicked.
    for (std::size_t i = 0; i < kTitleScreenCount; ++i) {
        const QString target = QString::fromUtf8(kTitleScreens[i].target);
        QAction* a = menuBar()->findChild<QAction*>(QString::fromUtf8(kTitleScreens[i].title));
        connect(a, &QAction::triggered, this, [target] { RunAction([target] { Actions::run(target); }); });
    }
    Actions::onChange(this, [this] {
        if (signedIn_)
            setSignedIn(true);
    });

    QMenu* file = menuTitle(QStringLiteral("File"));
    const char* fileItems[] = {"Setup", "Log Off", "Exit"};
    for (int i = 0; i < 3; ++i) {
        auto* a = file->addAction(QString::fromLatin1(fileItems[i]));
        a->setObjectName(QStringLiteral("mnuFile_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuFile_Click(i); });
    }
    setWindowState(Qt::WindowMaximized);
}

QMenu* MainWindow::menuTitle(const QString& objectName) const
{
    return menuBar()->findChild<QMenu*>(objectName);
}

void MainWindow::buildMenuItems()
{
    if (itemsBuilt_)
        return;
    itemsBuilt_ = true;
    // Each item is made in the window's state before it joins its menu, so
    // no menu hears of a change: enabled until the first setSignedIn, then
    // enabled when signed in and its target is registered.
    const auto enabled = [this](const char* target) {
        return !stateSet_ || (signedIn_ && (!target || Actions::has(QString::fromUtf8(target))));
    };
    // The Reports submenus, then every item of every menu, from the table.
    QMenu* reports = menuTitle(QStringLiteral("Reports"));
    for (std::size_t i = 0; i < kReportSubmenuCount; ++i) {
        auto* sub = new QMenu(QString::fromUtf8(kReportSubmenus[i].caption), reports);
        sub->setObjectName(QString::fromUtf8(kReportSubmenus[i].control));
        sub->menuAction()->setObjectName(QString::fromUtf8(kReportSubmenus[i].control) + QStringLiteral("_title"));
        sub->menuAction()->setEnabled(enabled(nullptr));
        reports->addMenu(sub);
    }
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        const MenuItemSpec& spec = kMenuItems[i];
        QMenu* parent = menuBar()->findChild<QMenu*>(QString::fromUtf8(spec.menu));
        Q_ASSERT(parent);
        auto* a = new QAction(QString::fromUtf8(spec.caption), parent);
        a->setObjectName(QString::fromUtf8(spec.control));
        a->setEnabled(enabled(spec.target));
        parent->addAction(a);
        items_.push_back({a, &spec});
        connect(a, &QAction::triggered, this, [&spec] { RunMenuItem(spec); });
    }
}

void MainWindow::setSignedIn(bool signedIn)
{
    if (signedIn)
        buildMenuItems();
    signedIn_ = signedIn;
    stateSet_ = true;
    for (QAction* title : menuBar()->actions()) {
        title->setEnabled(signedIn);
        if (QMenu* m = title->menu()) {
            for (QAction* item : m->findChildren<QAction*>())
                item->setEnabled(signedIn);
        }
    }
    if (signedIn) {
        // An item whose screen, report or procedure is not there yet stays
        // disabled until its action is registered.
        for (const auto& [action, spec] : items_)
            action->setEnabled(Actions::has(QString::fromUtf8(spec->target)));
        for (std::size_t i = 0; i < kTitleScreenCount; ++i)
            menuBar()->findChild<QAction*>(QString::fromUtf8(kTitleScreens[i].title))
                ->setEnabled(Actions::has(QString::fromUtf8(kTitleScreens[i].target)));
    }
    if (!signedIn) {
        menuTitle(QStringLiteral("File"))->menuAction()->setEnabled(true);
        findChild<QAction*>(QStringLiteral("mnuFile_0"))->setEnabled(true);
        findChild<QAction*>(QStringLiteral("mnuFile_2"))->setEnabled(true);
    }
}

void MainWindow::mnuFile_Click(int index)
{
    switch (index) {
    case 0:
        FormRegistry::instance().load<frmCompanyInfo>();
        break;
    case 1:
        logOff();
        break;
    case 2:
        CloseAndEnd();
        break;
    }
}

void MainWindow::logOff()
{
    // Log Off ends the user's access: the user is forgotten and every open
    // screen is closed, unsaved input included, before sign-in shows again.
    SignOut();
    FormRegistry::instance().closeAll(true);
    setSignedIn(false);
    ShowSignIn();
}

bool MainWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == area_->viewport() && e->type() == QEvent::Resize)
        centreBackground();
    // The first frame is painted: the items follow once it is on the screen.
    if (o == area_->viewport() && e->type() == QEvent::Paint && !itemsBuilt_ && !itemsScheduled_ &&
        itemTiming_ == MenuItems::AfterFirstFrame) {
        itemsScheduled_ = true;
        QTimer::singleShot(0, this, &MainWindow::buildMenuItems);
    }
    return QMainWindow::eventFilter(o, e);
}

void MainWindow::centreBackground()
{
    const QSize client = area_->viewport()->size();
    background_->move(client.width() / 2 - background_->width() / 2,
                      client.height() / 2 - background_->height() / 2);
}

int MainWindow::disabledItemCount()
{
    buildMenuItems();
    int n = 0;
    for (const auto& [action, spec] : items_)
        n += Actions::has(QString::fromUtf8(spec->target)) ? 0 : 1;
    return n;
}

void RunMenuItem(const MenuItemSpec& item)
{
    RunAction([&item] {
        if (!MenuItemAllowed(db(), item)) {
            MsgExclamation(QString::fromUtf8(RefusalText(item.refusal)), QString::fromUtf8(Refusal::Title));
            return;
        }
        std::optional<WaitCursor> wait;
        if (item.hourglass)
            wait.emplace();
        Actions::run(QString::fromUtf8(item.target), Actions::parseArgs(QString::fromUtf8(item.args)));
    });
}

void CloseAndEnd()
{
    FormRegistry::instance().closeAll(true);
    if (MainMod::DbConnection) {
        delete MainMod::DbConnection;
        MainMod::DbConnection = nullptr;
    }
    if (g_main)
        g_main->hide();
    QCoreApplication::exit(0);
}

void ShowSignIn()
{
    frmLogin* f = FormRegistry::instance().load<frmLogin>();
    f->activateWindow();
}

} // namespace oe
