#include "app/forms/Gui.h"

#include "app/CompanySettings.h"
#include "app/Config.h"
#include "db/Database.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "runtime/forms/Form.h"
#include "app/Startup.h"
#include "app/forms/MainWindow.h"
#include "app/forms/RegisterActions.h"
#include "app/forms/frmCompanyInfo.h"
#include "report/forms/ReportScreens.h"
#include "schema/Catalogue.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QProxyStyle>
#include <QPushButton>

namespace oe {

void InstallMessageBoxes()
{
    SetMessagePresenter([](const Message& m) {
        QMessageBox box(mainWindow());
        box.setWindowTitle(m.title);
        box.setText(m.text);
        switch (m.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QAbstractButton* first = nullptr;
        QAbstractButton* second = nullptr;
        switch (m.buttons) {
        case MsgButtons::OK:
            first = box.addButton(QMessageBox::Ok);
            break;
        case MsgButtons::OKCancel:
            first = box.addButton(QMessageBox::Ok);
            second = box.addButton(QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            first = box.addButton(QMessageBox::Yes);
            second = box.addButton(QMessageBox::No);
            break;
        }
        box.setDefaultButton(qobject_cast<QPushButton*>(m.defaultButton == 1 && second ? second : first));
        if (second)
            box.setEscapeButton(second);
        // The box takes its width from its layout: a strut across the whole
        // of it keeps the title whole.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            const QMargins margins = grid->contentsMargins();
            const int strut = WidthForTitle(m.title) - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
        box.exec();
        const bool pressedSecond = second && box.clickedButton() == second;
        switch (m.buttons) {
        case MsgButtons::OK: return MsgResult::OK;
        case MsgButtons::OKCancel: return pressedSecond ? MsgResult::Cancel : MsgResult::OK;
        case MsgButtons::YesNo: return pressedSecond ? MsgResult::No : MsgResult::Yes;
        }
        return MsgResult::OK;
    });
}

namespace {
template <class F> bool showFailures(F&& f)
{
    QString text;
    QString title = QStringLiteral("Error");
    try {
        f();
        return true;
    } catch (const DbError& err) {
        text = err.text();
        title = QStringLiteral("Database Error");
    } catch (const Failure& err) {
        text = err.text();
    } catch (const std::exception& err) {
        text = QString::fromUtf8(err.what());
    }
    // No hourglass outlives the failed action.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    MsgCritical(text, title);
    return false;
}
} // namespace

void RunAction(const std::function<void()>& action) { showFailures(action); }

namespace {
// Password boxes show each character as "*", as the screens have it, not
// as the style's dot.
class ScreenStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { setStyle(new ScreenStyle); }

bool Application::notify(QObject* receiver, QEvent* e)
{
    bool result = false;
    showFailures([&] { result = QApplication::notify(receiver, e); });
    return result;
}

int Main(const QString& programFolder)
{
    SetStartupValues(programFolder);
    report::InstallReportScreens();
    try {
        const Config c = ReadConfig(programFolder);
        MainMod::ConnectionString = c.ConnectionString;
        MainMod::PictureFolder = c.PictureFolder;
        MainMod::LabelPrinterName = c.LabelPrinterName;
        MainMod::StationLineName = c.StationLineName;
        MainMod::ShipByScanOnly = c.ShipByScanOnly;
        MainMod::AutoSaveShipmentOnScan = c.AutoSaveShipmentOnScan;
        MainMod::ScaleComPort = c.ScaleComPort;
        MainMod::ExportFolder = c.ExportFolder;
    } catch (const ConfigError& e) {
        MsgCritical(e.text(), QStringLiteral("Configuration Error"));
        return 1;
    }

    // The main window exists (hidden) before the company settings load, so
    // the company settings window has a place to open in.
    auto* main = new MainWindow(nullptr, MainWindow::MenuItems::AfterFirstFrame);
    main->setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(main);

    try {
        MainMod::DbConnection = Db::open(MainMod::ConnectionString, programFolder).release();
        schema::PrepareDatabase(*MainMod::DbConnection);
        QStringList unreadable;
        if (!LoadCompanySettings(*MainMod::DbConnection, &unreadable)) {
            // No company yet: the settings window opens with empty boxes and
            // start-up goes on without waiting for it.
            FormRegistry::instance().load<frmCompanyInfo>();
        }
        // A bad stored value must not lock everyone out, the administrator
        // who would correct it in File > Setup included.
        if (!unreadable.isEmpty())
            MsgExclamation(UnreadableSettingsMessage(unreadable), QStringLiteral("Company Settings"));
    } catch (const Failure& e) {
        MsgCritical(e.text(), QStringLiteral("Database Error"));
        return 1;
    }
    MainMod::OrderCopyMode = false;

    static SingleCopy single;
    if (!single.acquired()) {
        MsgBox(QStringLiteral("This application is already running."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Application Already Running"));
        return 0;
    }
    if (VersionGateRefuses(MainMod::MinVersionNumber, MainMod::ProgramVersion)) {
        MsgBox(QStringLiteral("This application must be updated to newer version."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Application Must Be Updated"));
        return 0;
    }

    WaitCursor wait;
    RegisterAllActions();
    // Signed out before it shows: a visible menu bar lays its titles out
    // again with each one disabled.
    main->setSignedIn(false);
    main->showMaximized();
    ShowSignIn();
    return -1;
}

} // namespace oe
