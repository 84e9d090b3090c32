#pragma once
// The hourglass for the life of the guard: the one way long work shows the
// wait cursor, from a screen or from a command the menus run.

namespace oe {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace oe
