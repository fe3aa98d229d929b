#pragma once
// PreparableWrapper: a component that is made ready once, by Prepare, before its first use.

#include "framework/managers/ComponentWrapper.h"

namespace Vog::Managers {

class PreparableWrapper : public ComponentWrapper {
public:
    virtual void Prepare() {}
    // For a component found before its own creation ran; preparing it then is all it needs.
    virtual void PrepareEarly() { Prepare(); }
};

} // namespace Vog::Managers
