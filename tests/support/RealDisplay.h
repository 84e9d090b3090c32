#pragma once
// A test of screens on a real X display with a window manager
// (scripts/with-display): real focus changes and real message boxes,
// answered as a user would. Skipped on any other platform.
#include "app/forms/Gui.h"
#include "runtime/Messages.h"
#include "support/Widgets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

namespace oe::test {

template <class Base> class RealDisplayOf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display: scripts/with-display";
        recorder_ = SetMessagePresenter({});
        InstallMessageBoxes();
        // A window mapped while the window manager is still busy is now and
        // then never exposed: it is shown again, as a user would restore it.
        bool exposed = false;
        for (int attempt = 0; attempt < 4 && !exposed; ++attempt) {
            if (attempt > 0) {
                this->main_->hide();
                QCoreApplication::processEvents();
            }
            this->main_->showMaximized();
            exposed = QTest::qWaitForWindowExposed(this->main_, 5000);
        }
        ASSERT_TRUE(exposed);
        // On a busy machine the window manager may take its time, or pass
        // over a first request.
        QElapsedTimer asked;
        ASSERT_TRUE(waitFor(
            [&] {
                if (!this->main_->isActiveWindow() && (!asked.isValid() || asked.elapsed() > 500)) {
                    this->main_->activateWindow();
                    asked.start();
                }
                return this->main_->isActiveWindow();
            },
            15000));
    }
    void TearDown() override
    {
        if (recorder_)
            SetMessagePresenter(recorder_);
        Base::TearDown();
    }
    MessagePresenter recorder_;
};

} // namespace oe::test
