/*
 * Starts one scale read on the screen's shared request; a request already waiting fails at once
 * and leaves the button as it was.
 */
#include "materials/forms/ReadScaleWeight.h"

#include "app/MainMod.h"

#include <QPointer>

namespace oe {

void ReadScaleWeight(ScaleRequest& request, QAbstractButton* button, QLineEdit* box, int timeoutMs,
                     std::function<void()> failure, std::function<void()> after)
{
    if (request.waiting()) {
        // Another weighing of this screen is still waiting on the port.
        if (failure)
            failure();
        if (after)
            after();
        return;
    }
    // QPointer guards both widgets, so a reply that arrives after either is destroyed leaves it
    // alone.
    QPointer<QAbstractButton> weigh(button);
    QPointer<QLineEdit> target(box);
    if (weigh)
        weigh->setEnabled(false);
    request.start(MainMod::ScaleComPort, timeoutMs, [=](const ScaleReading& r) {
        if (r.ok) {
            if (target)
                target->setText(r.weight);
        } else if (failure) {
            failure();
        }
        if (after)
            after();
        if (weigh)
            weigh->setEnabled(true);
    });
}

} // namespace oe
