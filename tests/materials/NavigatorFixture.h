#pragma once
// The raw-material navigators on the world of NeedsFixture.h: signed in as
// the administrator, the highlight colours set, foam twice on the SKU's
// bill; with the controls found by name and screens opened by their menu
// targets.
#include "app/MainMod.h"
#include "NeedsFixture.h"
#include "runtime/Actions.h"
#include "runtime/Grid.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

namespace oe::test {

class NavigatorWorld : public NeedsWorld<ScreenTest> {
protected:
    void SetUp() override
    {
        NeedsWorld<ScreenTest>::SetUp();
        main_->setSignedIn(true);
        signInAs("Admin");
        MainMod::HighlightRed = "&HC0C0FF";
        MainMod::HighlightGreen = "&HC0FFC0";
        MainMod::HighlightYellow = "&HC0FFFF";
        detail(foam, 2);
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, name); }
    Grid* grid(QObject* f, const char* name) { return c<GridView>(f, name)->grid(); }
    void press(QObject* f, const char* button) { click(c<QPushButton>(f, button)); }
    template <class F> F* open()
    {
        EXPECT_TRUE(Actions::run(FormName(F::staticMetaObject)));
        return FormRegistry::instance().find<F>();
    }
};

} // namespace oe::test
