#pragma once
// Screens of the ticket generators: signed in, labels to a loopback
// printer, screens opened through their menu items, scans typed into the
// scan box.
#include "app/MainMod.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "support/SocketPrinter.h"
#include "support/Widgets.h"

#include <QAction>

namespace oe::test {

template <class Base> class GeneratorScreens : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->main_->setSignedIn(true);
        MainMod::LabelPrinterName = printer_.name();
    }
    template <class F> F* open(const char* menuItem)
    {
        this->action(menuItem)->trigger();
        settle();
        return FormRegistry::instance().find<F>();
    }
    template <class C = TextBox> C* in(QWidget* form, const char* name) { return control<C>(form, name); }
    void scan(QWidget* form, const QString& text)
    {
        auto* box = in(form, "txtScan");
        typeInto(box, text);
        pressEnter(box);
        settle();
    }
    SocketPrinter printer_;
};

} // namespace oe::test
