#pragma once
// DeveloperOptions: whether this run offers the developer tools (the console, its commands and the
// test key binds). Off for players; the command line's --dev switches it on before start-up.

namespace Vog::Managers {

class DeveloperOptions {
public:
    static bool Enabled() { return enabled; }
    static void SetEnabled(bool on) { enabled = on; }

private:
    static inline bool enabled = false;
};

} // namespace Vog::Managers
