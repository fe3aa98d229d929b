/*
 * Tracks the current settings store: a new store remembers the one it displaces, and when the
 * current one is destroyed it puts that one back.
 */
#include "framework/saves/SettingsSaveAbstract.h"

namespace Vog::Saves {
namespace {

SettingsSaveAbstract*& CurrentStore() {
    static SettingsSaveAbstract* current = nullptr;
    return current;
}

} // namespace

SettingsSaveAbstract::SettingsSaveAbstract() : previous(CurrentStore()) {
    CurrentStore() = this;
}

SettingsSaveAbstract::~SettingsSaveAbstract() {
    // A store that is no longer current must not displace the newer one.
    if (CurrentStore() == this) {
        CurrentStore() = previous;
    }
}

SettingsSaveAbstract* SettingsSaveAbstract::Current() {
    return CurrentStore();
}

} // namespace Vog::Saves
