#pragma once
// The main window: the frame of every screen, its menu bar and the
// signed-in and signed-out states of the menus.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <vector>

#include "app/MenuTable.h"

namespace oe {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // When the items of the menu table are made: with the window, or once
    // its first frame is painted (start-up: the sign-in window shows without
    // waiting for some two hundred items nobody can open before signing
    // in). Either way they are there when needed first: at sign-in, when a
    // menu opens, when counted.
    enum class MenuItems { WithTheWindow, AfterFirstFrame };
    explicit MainWindow(QWidget* parent = nullptr, MenuItems items = MenuItems::WithTheWindow);
    QMdiArea* area() const { return area_; }
    // Every menu title and item enabled, or only File > Setup and Exit.
    void setSignedIn(bool signedIn);
    // Makes the items of the menu table, once; each in the state the
    // window is in.
    void buildMenuItems();
    bool menuItemsBuilt() const { return itemsBuilt_; }
    // Menu title by object name ("File", "Orders", ...).
    QMenu* menuTitle(const QString& objectName) const;
    // The background picture, kept centred in the client area.
    QLabel* background() const { return background_; }

    void mnuFile_Click(int index);
    // Items whose action is not registered yet.
    int disabledItemCount();
    void logOff();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void centreBackground();
    QMdiArea* area_;
    QLabel* background_;
    bool signedIn_ = false;
    bool stateSet_ = false;  // setSignedIn has run: items are made in its state
    bool itemsBuilt_ = false, itemsScheduled_ = false;
    MenuItems itemTiming_;
    std::vector<std::pair<QAction*, const MenuItemSpec*>> items_;
};

// The window title: the manufacturer's name, fixed.
inline const char* const MainWindowTitle = "Upholstered Furniture Manufacturing";

MainWindow* mainWindow();
void setMainWindow(MainWindow* w);

// Closes the connection and ends the program.
void CloseAndEnd();
// Runs a menu item: its permission check and refusal, then its action.
void RunMenuItem(const MenuItemSpec& item);
// Shows the sign-in window (signed-out state).
void ShowSignIn();

} // namespace oe
