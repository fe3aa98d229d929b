#pragma once
// DefaultBinds: the key binds. `binds` run every frame their key goes down; `testBinds` are the
// developer's (the back-quote console toggle and the console's command binds) and run only in runs
// with developer options. Several actions on one test key all run, in the order they were added.

#include "platform/input/Input.h"

#include <functional>
#include <map>
#include <optional>

namespace Vog::Input {

class DefaultBinds {
public:
    using Action = std::function<void()>;
    using BindMap = std::map<Platform::Key, Action>;

    virtual ~DefaultBinds() = default;

    // With both maps present, adds the back-quote console toggle; else starts from empty maps.
    virtual void PrepareBinds();
    virtual void RemoveTestBind(Platform::Key keycode);
    virtual void AddTestBind(Platform::Key keycode, Action action);
    void ReloadBinds();

    void TriggerBinds(const Platform::Input& input) const;
    void TriggerTestBinds(const Platform::Input& input) const;

    const std::optional<BindMap>& Binds() const { return binds; }
    const std::optional<BindMap>& TestBinds() const { return testBinds; }
    void AddBind(Platform::Key keycode, Action action);

private:
    static void Trigger(const std::optional<BindMap>& map, const Platform::Input& input);

    std::optional<BindMap> testBinds;
    std::optional<BindMap> binds;
};

} // namespace Vog::Input
