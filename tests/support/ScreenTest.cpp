#include "support/ScreenTest.h"

#include "runtime/forms/Form.h"
#include "app/forms/RegisterActions.h"
#include "support/Widgets.h"

namespace oe::test {

void ScreenTest::SetUp()
{
    DbTest::SetUp();
    main_ = new MainWindow();
    setMainWindow(main_);
    RegisterAllActions();
    main_->show();
}

void ScreenTest::TearDown()
{
    FormRegistry::instance().closeAll(true);
    settle();
    delete main_;
    DbTest::TearDown();
}

QAction* ScreenTest::action(const QString& name) { return main_->findChild<QAction*>(name); }

} // namespace oe::test
