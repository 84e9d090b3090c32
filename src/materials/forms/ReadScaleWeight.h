#pragma once
// A weigh button: reads the roll scale into a box while the screen stays
// live. The button is disabled while the request waits and enabled again
// when it ends; the box takes the weight text, or the screen's failure runs
// (the box untouched). A screen holds one ScaleRequest for all its weigh
// buttons, so a second press while one waits is refused (the failure runs).
#include "materials/ScaleWeight.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <functional>

namespace oe {

// The port is MainMod::ScaleComPort. `after` runs once the request has
// ended either way, after the box or the failure (the check-in's yards).
void ReadScaleWeight(ScaleRequest& request, QAbstractButton* button, QLineEdit* box, int timeoutMs,
                     std::function<void()> failure, std::function<void()> after = {});

} // namespace oe
